// The chart DLL's entry points: class object, self-registration (class id, control category,
// type library) and the unload check.
#include "CChart2DControl.h"
#include "ChartModule.h"

#include <olectl.h>

#include <new>
#include <string>

namespace {

const char kClassId[] = "{92D71E93-25A8-11CF-A640-9986B64D9618}";
const char kProgId[] = "Chart2D.Chart";

class CClassFactory : public IClassFactory
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        chart::CChart2DControl* control = nullptr;
        try {
            control = new chart::CChart2DControl();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        const HRESULT hr = control->QueryInterface(iid, out);
        control->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        lock ? chart::LockModule() : chart::UnlockModule();
        return S_OK;
    }
};

CClassFactory g_factory;

bool SetKey(const std::string& key, const char* name, const std::string& value)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG status = RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       DWORD(value.size() + 1));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        chart::SetChartModule(instance);
        DisableThreadLibraryCalls(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        chart::CChart2DControl::UnregisterWindowClass();
    }
    return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_Chart2D)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

HRESULT WINAPI DllCanUnloadNow()
{
    return chart::ModuleLocks() == 0 ? S_OK : S_FALSE;
}

HRESULT WINAPI DllRegisterServer()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(chart::ChartModule(), path, MAX_PATH);
    const std::string classKey = std::string("CLSID\\") + kClassId;
    const bool ok = SetKey(classKey, nullptr, "2-D chart control") &&
                    SetKey(classKey + "\\InprocServer32", nullptr, path) &&
                    SetKey(classKey + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                    SetKey(classKey + "\\ProgID", nullptr, kProgId) && SetKey(classKey + "\\Control", nullptr, "") &&
                    SetKey(classKey + "\\TypeLib", nullptr, "{4F2C8A01-7B3D-4E55-9A61-C0D1E2F30400}") &&
                    SetKey(std::string(kProgId) + "\\CLSID", nullptr, kClassId);
    if (!ok)
        return SELFREG_E_CLASS;
    wchar_t widePath[MAX_PATH];
    GetModuleFileNameW(chart::ChartModule(), widePath, MAX_PATH);
    ITypeLib* library = nullptr;
    HRESULT hr = LoadTypeLibEx(widePath, REGKIND_NONE, &library);
    if (SUCCEEDED(hr)) {
        hr = RegisterTypeLib(library, widePath, nullptr);
        library->Release();
    }
    return SUCCEEDED(hr) ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT WINAPI DllUnregisterServer()
{
    RegDeleteTreeA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + kClassId).c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kProgId);
    UnRegisterTypeLib(LIBID_Chart2DLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN64);
    return S_OK;
}

} // extern "C"
