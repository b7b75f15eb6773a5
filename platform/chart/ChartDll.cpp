// The chart DLL's entry points: class object, self-registration (class id, control category,
// type library) and the unload check.
#include "CChart2DControl.h"

#include "CClassFactory.h"
#include "InprocServerRegistration.h"

namespace {

const comserver::InprocServerKeys kKeys = {"{92D71E93-25A8-11CF-A640-9986B64D9618}", "2-D chart control",
                                           "Chart2D.Chart", true, "{4F2C8A01-7B3D-4E55-9A61-C0D1E2F30400}"};

comserver::CClassFactory<chart::CChart2DControl> g_factory(CLSID_Chart2D);

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        comserver::ThisModule().SetHandle(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        chart::CChart2DControl::UnregisterWindowClass();
    }
    return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    return g_factory.GetClassObject(clsid, iid, out);
}

HRESULT WINAPI DllCanUnloadNow()
{
    return comserver::ThisModule().Locks() == 0 ? S_OK : S_FALSE;
}

HRESULT WINAPI DllRegisterServer()
{
    return comserver::RegisterInprocServer(kKeys);
}

HRESULT WINAPI DllUnregisterServer()
{
    return comserver::UnregisterInprocServer(kKeys, LIBID_Chart2DLib);
}

} // extern "C"
