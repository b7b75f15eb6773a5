// The chart DLL's module entry and what its entry points serve: the control's class, its
// self-registration (class id, control category, type library).
#include "CChart2DControl.h"

#include "CClassFactory.h"
#include "InprocServer.h"

namespace {

comserver::CClassFactory<chart::CChart2DControl> g_factory;

} // namespace

const comserver::InprocServer& comserver::ThisServer()
{
    static const InprocServer server = {CLSID_Chart2D, g_factory,
                                        {"{92D71E93-25A8-11CF-A640-9986B64D9618}", "2-D chart control",
                                         "Chart2D.Chart", true, "{4F2C8A01-7B3D-4E55-9A61-C0D1E2F30400}"},
                                        LIBID_Chart2DLib};
    return server;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        comserver::ThisModule().SetHandle(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        chart::CChart2DControl::UnregisterWindowClass();
    }
    return TRUE;
}
