/*
 * Serves type information from the type library inside the module's own binary. TypeInfo loads the
 * library on first request and keeps each ITypeInfo in a map under one mutex; the map holds the
 * reference, and CopyTypeInfo adds another for its caller.
 */
#include "CComModule.h"

namespace comserver {

ITypeInfo* CComModule::TypeInfo(REFGUID guid)
{
    std::lock_guard<std::mutex> lock(m_typeMutex);
    auto found = m_typeInfos.find(guid);
    if (found != m_typeInfos.end())
        return found->second;
    if (!m_typeLib) {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(m_handle, path, MAX_PATH);
        if (FAILED(LoadTypeLibEx(path, REGKIND_NONE, &m_typeLib)))
            return nullptr;
    }
    ITypeInfo* info = nullptr;
    if (FAILED(m_typeLib->GetTypeInfoOfGuid(guid, &info)))
        return nullptr;
    m_typeInfos[guid] = info;
    return info;
}

HRESULT CComModule::CopyTypeInfo(REFGUID guid, ITypeInfo** info)
{
    if (!info)
        return E_POINTER;
    *info = TypeInfo(guid);
    if (!*info)
        return E_UNEXPECTED;
    (*info)->AddRef();
    return S_OK;
}

CComModule& ThisModule()
{
    static CComModule module;
    return module;
}

} // namespace comserver
