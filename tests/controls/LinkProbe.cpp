// Started by the shell in place of a browser: writes "<own path>.opened".
#include <windows.h>

#include <string>

int main()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string mark = std::string(path) + ".opened";
    HANDLE h = ::CreateFileA(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        ::CloseHandle(h);
    return 0;
}
