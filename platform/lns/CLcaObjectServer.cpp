/*
 * Carries the object at the root of the model. One ServerState holds the open flag and is shared
 * with the networks collections handed out, so Open and Close act on state that those collections
 * hold too. Open must come before get_Networks and Close, while the settings members and
 * get_NetworkInterfaces also work on a closed server. Event clients take another path:
 * QueryInterface leads to the connection point container, and FindConnectionPoint there hands out
 * m_events.
 */
#include "CLcaObjectServer.h"

#include "CallCountFolder.h"
#include "CLcaNetworkInterfaces.h"
#include "CLcaNetworks.h"
#include "LcaModelAccess.h"

#include <olectl.h>

namespace lnscom {

CLcaObjectServer::CLcaObjectServer()
    : m_server(std::make_shared<ServerState>()), m_events(this)
{
}

// IUnknown arrives through three base interfaces, so this override and the two below send all of
// them to the single reference count in CLcaObject.
HRESULT STDMETHODCALLTYPE CLcaObjectServer::QueryInterface(REFIID iid, void** out)
{
    return CLcaObject::QueryInterface(iid, out);
}

ULONG STDMETHODCALLTYPE CLcaObjectServer::AddRef()
{
    return CLcaObject::AddRef();
}

ULONG STDMETHODCALLTYPE CLcaObjectServer::Release()
{
    return CLcaObject::Release();
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::SetOpenMode(long mode)
{
    return Run("LcaObjectServer::SetOpenMode", [&] { m_openMode = mode; });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::get_Remote(VARIANT_BOOL* remote)
{
    return Run("LcaObjectServer::get_Remote", [&] { Require(remote); *remote = m_remote; });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::put_Remote(VARIANT_BOOL remote)
{
    return Run("LcaObjectServer::put_Remote", [&] {
        // Any nonzero input becomes VARIANT_TRUE (-1), so a caller passing 1 while m_remote is
        // already -1 counts as no change and is accepted even when the server is open.
        VARIANT_BOOL value = remote ? VARIANT_TRUE : VARIANT_FALSE;
        if (m_server->open && value != m_remote)
            throw LnsError(LNS_E_INVALID_VALUE, "Remote cannot be changed while the object server is open");
        m_remote = value;
    });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::SetOpenFlag(long flag)
{
    return Run("LcaObjectServer::SetOpenFlag", [&] { m_openFlag = flag; });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::Open()
{
    return Run("LcaObjectServer::Open", [&] {
        // Runs before the flag is set: when no databases folder is configured, DatabaseFolder
        // throws and the server stays as it was.
        lnsdb::RemoveLeftovers(lnsdb::DatabaseFolder());
        m_server->open = true;
    });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::Close()
{
    return Run("LcaObjectServer::Close", [&] {
        if (!m_server->open)
            NotOpen("object server");
        // Cleared before the counts are saved, so the server is closed whatever happens to them.
        m_server->open = false;
        SaveCounts();
    });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::get_IsOpen(VARIANT_BOOL* open)
{
    return Run("LcaObjectServer::get_IsOpen", [&] { Require(open); *open = m_server->open ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::get_Networks(LcaNetworks** networks)
{
    return Run("LcaObjectServer::get_Networks", [&] {
        Require(networks);
        if (!m_server->open)
            NotOpen("object server");
        *networks = new CLcaNetworks(m_server);
    });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::get_NetworkInterfaces(LcaNetworkInterfaces** interfaces)
{
    return Run("LcaObjectServer::get_NetworkInterfaces", [&] {
        Require(interfaces);
        *interfaces = new CLcaNetworkInterfaces();
    });
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::GetClassInfo(ITypeInfo** info)
{
    return comserver::ThisModule().CopyTypeInfo(CLSID_ObjectServer, info);
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::GetGUID(DWORD kind, GUID* guid)
{
    if (!guid)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *guid = DIID__DLcaObjectServerEvents;
    return S_OK;
}

// A client finds the event source by asking FindConnectionPoint for the IID that GetGUID reports,
// not by enumeration.
HRESULT STDMETHODCALLTYPE CLcaObjectServer::EnumConnectionPoints(IEnumConnectionPoints**)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CLcaObjectServer::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != DIID__DLcaObjectServerEvents)
        return CONNECT_E_NOCONNECTION;
    // The pointer handed out carries its own reference, which the caller must release.
    m_events.AddRef();
    *point = &m_events;
    return S_OK;
}

void CLcaObjectServer::SaveCounts()
{
    try {
        // DatabaseFolder is called inside the try as well, so an unset LonWorks path does not make
        // Close fail either.
        lnsdb::SaveCallCounts(lnsdb::DatabaseFolder());
    } catch (const lnsdb::LnsError&) {
    }
}

void* CLcaObjectServer::ExtraInterface(REFIID iid)
{
    // The casts matter because the result is a void pointer: each interface has its own base
    // subobject, and a plain this would give the wrong vtable.
    if (iid == IID_IConnectionPointContainer)
        return static_cast<IConnectionPointContainer*>(this);
    // IProvideClassInfo2 derives from IProvideClassInfo, so one pointer serves both requests.
    if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
        return static_cast<IProvideClassInfo2*>(this);
    return nullptr;
}

} // namespace lnscom
