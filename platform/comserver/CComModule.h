// The server DLL's module object: its handle, its lock count and the type information of the type
// library embedded in it. Each DLL linking this library has its own.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <map>
#include <mutex>

namespace comserver {

class CComModule
{
public:
    HMODULE Handle() const { return m_handle; }
    void SetHandle(HMODULE handle) { m_handle = handle; }
    void Lock() { InterlockedIncrement(&m_locks); }
    void Unlock() { InterlockedDecrement(&m_locks); }
    long Locks() const { return m_locks; }
    // Type information of one interface or class from the embedded type library (cached; not AddRef'd).
    ITypeInfo* TypeInfo(REFGUID guid);
    // The same, AddRef'd into an out argument (E_POINTER, E_UNEXPECTED when it is missing).
    HRESULT CopyTypeInfo(REFGUID guid, ITypeInfo** info);

private:
    static bool Less(const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) < 0; }

    HMODULE m_handle = nullptr;
    LONG m_locks = 0;
    std::mutex m_typeMutex;
    ITypeLib* m_typeLib = nullptr;
    std::map<GUID, ITypeInfo*, bool (*)(const GUID&, const GUID&)> m_typeInfos{&Less};
};

// The module object of the DLL this code is linked into.
CComModule& ThisModule();

} // namespace comserver
