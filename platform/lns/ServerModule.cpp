/*
 * Holds the module handle, the lock count and a mutex-guarded cache of interface type information;
 * SetServerModule has to come before the first TypeInfoOf, which loads the type library from that
 * module's file.
 */
#include "ServerModule.h"

#include <map>
#include <mutex>

namespace lnscom {

namespace {

HMODULE g_module = nullptr;
LONG g_locks = 0;
std::mutex g_typeMutex;
ITypeLib* g_typeLib = nullptr;
std::map<GUID, ITypeInfo*, bool (*)(const GUID&, const GUID&)> g_typeInfos(
    [](const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) < 0; });

} // namespace

HMODULE ServerModule() { return g_module; }
void SetServerModule(HMODULE module) { g_module = module; }
void LockServer() { InterlockedIncrement(&g_locks); }
void UnlockServer() { InterlockedDecrement(&g_locks); }
long ServerLocks() { return g_locks; }

ITypeInfo* TypeInfoOf(REFIID iid)
{
    std::lock_guard<std::mutex> lock(g_typeMutex);
    auto found = g_typeInfos.find(iid);
    if (found != g_typeInfos.end())
        return found->second;
    if (!g_typeLib) {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(g_module, path, MAX_PATH);
        // REGKIND_NONE loads the library without registering it.
        if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &g_typeLib)))
            return nullptr;
    }
    ITypeInfo* info = nullptr;
    if (FAILED(g_typeLib->GetTypeInfoOfGuid(iid, &info)))
        return nullptr;
    // The map keeps the reference that GetTypeInfoOfGuid gave, so a caller must not release it;
    // failed lookups are not cached.
    g_typeInfos[iid] = info;
    return info;
}

} // namespace lnscom
