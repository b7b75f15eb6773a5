// plugin_window_tool: the demo's hands on a running OmbrelPlugIn.
//   plugin_window_tool shots FOLDER   shows every page in turn and writes a picture of each
//                                     (FOLDER\<n>-<page>.bmp), printing the paths
//   plugin_window_tool close          closes the main window as the user does
// Both wait up to 20 s for the window; exit code 1 when there is none.
#include "PlugInWindow.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if ((command != "shots" || argc < 3) && command != "close") {
        std::fprintf(stderr, "usage: plugin_window_tool shots FOLDER | close\n");
        return 2;
    }
    HWND hFrame = nullptr;
    for (int waited = 0; !hFrame && waited < 20000; waited += 100) {
        for (DWORD pid : plugwin::ProcessesNamed("OmbrelPlugIn.exe")) {
            if ((hFrame = plugwin::MainFrameOf(pid)) != nullptr)
                break;
        }
        if (!hFrame)
            Sleep(100);
    }
    if (!hFrame) {
        std::fprintf(stderr, "no OmbrelPlugIn window\n");
        return 1;
    }
    if (command == "close") {
        PostMessageA(hFrame, WM_CLOSE, 0, 0);
        return 0;
    }
    SetForegroundWindow(hFrame);
    for (const plugwin::Page& page : plugwin::kPages) {
        plugwin::ShowPage(hFrame, page);
        Sleep(400);
        const std::string path = std::string(argv[2]) + "\\" + page.pszFile + ".bmp";
        if (!plugwin::SaveWindowPicture(hFrame, path))
            return 1;
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
