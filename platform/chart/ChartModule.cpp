/*
 * Keeps the DLL's own state: its module handle, its lock count and the type information that
 * ChartTypeInfo loads from the module's file on first use. SetChartModule must run before the
 * first lookup, since the path comes from that handle.
 */
#include "ChartModule.h"

#include <map>

namespace chart {

namespace {

HMODULE g_module = nullptr;
LONG g_locks = 0;
// The control is apartment-threaded: type information is used on its thread only.
ITypeLib* g_typeLib = nullptr;
std::map<GUID, ITypeInfo*, bool (*)(const GUID&, const GUID&)> g_typeInfos(
    [](const GUID& a, const GUID& b) { return memcmp(&a, &b, sizeof(GUID)) < 0; });

} // namespace

HMODULE ChartModule() { return g_module; }
void SetChartModule(HMODULE module) { g_module = module; }
void LockModule() { InterlockedIncrement(&g_locks); }
void UnlockModule() { InterlockedDecrement(&g_locks); }
long ModuleLocks() { return g_locks; }

ITypeInfo* ChartTypeInfo(REFIID iid)
{
    auto found = g_typeInfos.find(iid);
    if (found != g_typeInfos.end())
        return found->second;
    if (!g_typeLib) {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(g_module, path, MAX_PATH);
        if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &g_typeLib)))
            return nullptr;
    }
    ITypeInfo* info = nullptr;
    if (FAILED(g_typeLib->GetTypeInfoOfGuid(iid, &info)))
        return nullptr;
    // The map keeps the reference from GetTypeInfoOfGuid, so callers must not release it. A failed
    // lookup is not remembered and is tried again.
    g_typeInfos[iid] = info;
    return info;
}

} // namespace chart
