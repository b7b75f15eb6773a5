// unmanaged_windows: for as long as the prefix's Wine server runs, Wine hands no window of its
// programs to a window manager (the X11 driver's "Managed" = N, in a volatile key). Under Xvfb
// there is none, and hiding a managed window waits for its answer. The stored setting is deleted,
// so the prefix is managed again once the server ends, however the run ended. Run it on a new
// server before any program with windows: each reads the setting when it starts.
#include "VolatileKey.h"

#include <cstdio>

int main()
{
    testsupport::VolatileKey key(HKEY_CURRENT_USER, "Software\\Wine\\X11 Driver");
    const LONG status = key.SetString("Managed", "N");
    if (status != ERROR_SUCCESS) {
        std::fprintf(stderr, "unmanaged_windows: the X11 driver's key could not be set (error %ld)\n", status);
        return 1;
    }
    return 0;
}
