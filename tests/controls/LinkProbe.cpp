// Started by the shell in place of a browser: writes "<own path>.opened". A program without a
// console, as a browser is: the shell gives a console program a console window of its own, which
// shows up as late as its host process starts, over whatever test dialog is up by then, and takes
// the mouse input meant for that dialog.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string mark = std::string(path) + ".opened";
    HANDLE h = ::CreateFileA(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    return 0;
}
