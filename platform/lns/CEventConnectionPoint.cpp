/*
 * Stores the event sinks that clients register and holds a reference to each until it is unadvised
 * or the point is destroyed. A cookie is the sink's position in m_sinks plus one, so Unadvise
 * empties a slot instead of erasing it, which keeps the other cookies right. The point has no
 * reference count of its own: AddRef and Release go to the container, so a client that holds the
 * point keeps the container alive.
 */
#include "CEventConnectionPoint.h"

#include <olectl.h>

namespace lnscom {

CEventConnectionPoint::CEventConnectionPoint(IConnectionPointContainer* container)
    : m_container(container)
{
}

CEventConnectionPoint::~CEventConnectionPoint()
{
    for (IUnknown* sink : m_sinks)
        if (sink)
            sink->Release();
}

HRESULT STDMETHODCALLTYPE CEventConnectionPoint::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = (iid == IID_IUnknown || iid == IID_IConnectionPoint) ? this : nullptr;
    if (!*out)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE CEventConnectionPoint::AddRef()
{
    return m_container->AddRef();
}

ULONG STDMETHODCALLTYPE CEventConnectionPoint::Release()
{
    return m_container->Release();
}

HRESULT STDMETHODCALLTYPE CEventConnectionPoint::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = DIID__DLcaObjectServerEvents;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    // COM hands out interface pointers with a reference that the caller must release.
    m_container->AddRef();
    *container = m_container;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    sink->AddRef();
    m_sinks.push_back(sink);
    *cookie = static_cast<DWORD>(m_sinks.size());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEventConnectionPoint::Unadvise(DWORD cookie)
{
    // Cookies start at 1; an emptied slot means this one was unadvised before.
    if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    m_sinks[cookie - 1]->Release();
    m_sinks[cookie - 1] = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CEventConnectionPoint::EnumConnections(IEnumConnections**)
{
    return E_NOTIMPL;
}

} // namespace lnscom
