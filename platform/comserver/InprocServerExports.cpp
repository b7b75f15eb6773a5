// The standard entry points of an in-process server DLL (compiled into each server DLL): class object,
// unload check and self-registration of what the DLL's ThisServer() names.
#include "CComModule.h"
#include "InprocServer.h"

extern "C" {

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid != comserver::ThisServer().clsid)
        return CLASS_E_CLASSNOTAVAILABLE;
    return comserver::ThisServer().factory.QueryInterface(iid, out);
}

HRESULT WINAPI DllCanUnloadNow()
{
    return comserver::ThisModule().Locks() == 0 ? S_OK : S_FALSE;
}

HRESULT WINAPI DllRegisterServer()
{
    return comserver::RegisterInprocServer(comserver::ThisServer().keys);
}

HRESULT WINAPI DllUnregisterServer()
{
    return comserver::UnregisterInprocServer(comserver::ThisServer().keys, comserver::ThisServer().typeLib);
}

} // extern "C"
