// The chart showcase as a program: the showcase dialog until it is closed.
#include "ChartShowcase.h"

#include <objbase.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CoInitialize(nullptr);
    {
        CChartShowcase showcase;
        showcase.DoModal();
    }
    CoUninitialize();
    return 0;
}
