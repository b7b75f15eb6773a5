// Another process's message box for the tests: shows its command line in a box captioned
// "Plug-In" and ends when the box is closed.
#include <windows.h>

int main()
{
    const char* pszArgs = ::GetCommandLineA();
    // Past the program name, quoted or not.
    const bool bQuoted = *pszArgs == '"';
    for (++pszArgs; *pszArgs && *pszArgs != (bQuoted ? '"' : ' '); ++pszArgs) {
    }
    while (*pszArgs == '"' || *pszArgs == ' ')
        ++pszArgs;
    ::MessageBoxA(nullptr, pszArgs, "Plug-In", MB_OK | MB_ICONERROR);
    return 0;
}
