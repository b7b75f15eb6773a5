// Test helper: adds a folder to a catalogue in a process of its own, so the test can start it with the
// catalogue library switched off. Usage: catalog_probe <catalogue folder> <folder>; ends with 0 on success.
#include "DeviceFiles.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    return AddCatalogDirectory(argv[1], argv[2]) ? 0 : 1;
}
