// xif32bin.exe: converts an interface file into its binary form (XfbLayout.h).
//   xif32bin <input .xif> <output .xfb>
// Ends with 0 when the output is written; otherwise with 1 (missing or malformed input), 2 (usage) or
// 3 (the output cannot be written), and says why on standard error. The output is written whole or not at all.
#include "XfbLayout.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

bool WriteWhole(const std::string& path, const std::string& bytes)
{
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), std::streamsize(bytes.size()));
        if (!file.flush())
        {
            DeleteFileA(temp.c_str());
            return false;
        }
    }
    if (MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileA(temp.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: xif32bin <interface file> <binary file>\n");
        return 2;
    }
    std::string bytes;
    try
    {
        bytes = xfb::Encode(devfile::LoadDeviceInterface(argv[1]));
    }
    catch (const devfile::FormatError& e)
    {
        std::fprintf(stderr, "xif32bin: %s\n", e.what());
        return 1;
    }
    if (!WriteWhole(argv[2], bytes))
    {
        std::fprintf(stderr, "xif32bin: cannot write %s\n", argv[2]);
        return 3;
    }
    return 0;
}
