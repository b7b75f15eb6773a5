#include "Display.h"

#include <windows.h>

namespace lnshost {

// A hidden top-level window is made and destroyed at once: without a display its creation fails.
bool DisplayAvailable()
{
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        return false;
    DestroyWindow(window);
    return true;
}

} // namespace lnshost
