/*
 * Writes and removes the registry entries through which COM finds the DLL's class. Registration
 * sets the class keys and then registers the type library found in the same binary. The path comes
 * from ThisModule(), so SetHandle must run first: a null handle would give the path of the host
 * program.
 */
#include "InprocServerRegistration.h"

#include "CComModule.h"

#include <oleauto.h>
#include <olectl.h>

#include <string>

namespace comserver {

namespace {

// A null name sets the key's default value. The length passed includes the terminating null, as
// REG_SZ data requires.
bool SetKey(const std::string& key, const char* name, const std::string& value)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG status = RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
    return status == ERROR_SUCCESS;
}

bool SetClassKeys(const InprocServerKeys& keys)
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(ThisModule().Handle(), path, MAX_PATH);
    const std::string classKey = std::string("CLSID\\") + keys.classId;
    // The chain stops at the first key that cannot be written.
    bool ok = SetKey(classKey, nullptr, keys.description) && SetKey(classKey + "\\InprocServer32", nullptr, path) &&
              SetKey(classKey + "\\InprocServer32", "ThreadingModel", "Apartment") &&
              SetKey(classKey + "\\ProgID", nullptr, keys.progId);
    if (ok && keys.control)
        ok = SetKey(classKey + "\\Control", nullptr, "") && SetKey(classKey + "\\TypeLib", nullptr, keys.typeLibId);
    return ok && SetKey(std::string(keys.progId) + "\\CLSID", nullptr, keys.classId);
}

} // namespace

HRESULT RegisterInprocServer(const InprocServerKeys& keys)
{
    if (!SetClassKeys(keys))
        return SELFREG_E_CLASS;
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(ThisModule().Handle(), path, MAX_PATH);
    ITypeLib* library = nullptr;
    // REGKIND_NONE only loads the library; RegisterTypeLib below does the registering.
    HRESULT hr = LoadTypeLibEx(path, REGKIND_NONE, &library);
    if (SUCCEEDED(hr)) {
        hr = RegisterTypeLib(library, path, nullptr);
        library->Release();
    }
    return SUCCEEDED(hr) ? S_OK : SELFREG_E_TYPELIB;
}

HRESULT UnregisterInprocServer(const InprocServerKeys& keys, REFGUID typeLib)
{
    // The results are not examined, so removing a server that was never registered also ends in
    // S_OK.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + keys.classId).c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, keys.progId);
    UnRegisterTypeLib(typeLib, 1, 0, LOCALE_NEUTRAL, SYS_WIN64);
    return S_OK;
}

} // namespace comserver
