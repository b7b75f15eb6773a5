// The DLL's entry points: class object, self-registration, unload check, and the exported counters.
#include "CallCounters.h"
#include "ComText.h"
#include "CLcaObjectServer.h"
#include "ServerModule.h"

#include <olectl.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

const char* const kClassKey = "CLSID\\{104B7F00-06EE-11CF-9AE0-0020AFD34749}";
const char* const kProgId = "LcaObjectServer.ObjectServer";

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
        LcaObjectServer* server = nullptr;
        try {
            server = new lnscom::CLcaObjectServer();
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        HRESULT hr = server->QueryInterface(iid, out);
        server->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        lock ? lnscom::LockServer() : lnscom::UnlockServer();
        return S_OK;
    }
};

CClassFactory g_factory;

bool SetKey(const std::string& key, const char* name, const std::string& value)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    LONG status = RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                 static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

std::string ModulePath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(lnscom::ServerModule(), path, MAX_PATH);
    return path;
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        lnscom::SetServerModule(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_ObjectServer)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(iid, out);
}

HRESULT WINAPI DllCanUnloadNow()
{
    return lnscom::ServerLocks() == 0 ? S_OK : S_FALSE;
}

HRESULT WINAPI DllRegisterServer()
{
    std::string classKey = kClassKey;
    bool ok = SetKey(classKey, nullptr, "LNS object server") &&
              SetKey(classKey + "\\InprocServer32", nullptr, ModulePath()) &&
              SetKey(classKey + "\\InprocServer32", "ThreadingModel", "Apartment") &&
              SetKey(classKey + "\\ProgID", nullptr, kProgId) &&
              SetKey(std::string(kProgId) + "\\CLSID", nullptr, "{104B7F00-06EE-11CF-9AE0-0020AFD34749}");
    if (!ok)
        return SELFREG_E_CLASS;
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(lnscom::ServerModule(), path, MAX_PATH);
    ITypeLib* library = nullptr;
    HRESULT hr = LoadTypeLibEx(path, REGKIND_REGISTER, &library);
    if (library)
        library->Release();
    return SUCCEEDED(hr) ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT WINAPI DllUnregisterServer()
{
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kClassKey);
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kProgId);
    UnRegisterTypeLib(LIBID_LcaObjectServerLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN64);
    return S_OK;
}

// Calls of one member ("LcaConfigProperty::get_RawValue") in this process.
long WINAPI LnsCallCount(const char* call)
{
    return call ? lnsdb::CallCount(call) : 0;
}

// All counts as "call=count" lines; returns the length needed (with the terminating zero).
int WINAPI LnsCallCounts(char* buffer, int size)
{
    std::string text;
    for (const auto& [call, count] : lnsdb::CallCounts())
        text += call + "=" + std::to_string(count) + "\n";
    if (buffer && size > 0) {
        std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size() + 1);
}

void WINAPI LnsResetCallCounts()
{
    lnsdb::ResetCallCounts();
}

// Object-server objects alive in this process.
long WINAPI LnsLiveObjects()
{
    return lnsdb::LiveObjects();
}

} // extern "C"
