/*
 * Base of objects that receive messages through tables and can be automation objects with a
 * reference count. Message, dispatch and interface lookups each start at the most derived class's
 * table, obtained from a virtual getter, and follow pfnGetBaseMap until the empty root tables
 * defined here. COM clients are given the embedded m_xDispatch, whose back pointer leads to the
 * object. Its lifetime ends in OnFinalRelease when the count falls to zero.
 */
#include "afx/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
// The root tables hold just their end marker, so searches need no special case for the last class.
const AFX_MSGMAP_ENTRY kNoMessages[] = { { 0, 0, 0, 0, nullptr } };
const AFX_DISPMAP_ENTRY kNoDispatch[] = { { nullptr, 0, VT_EMPTY, nullptr, afxDispMethod, nullptr, nullptr } };
const IID* const kNoInterfaces[] = { nullptr };
}

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID)
{
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e) {
            // The first match wins, so a derived class's entry hides its base's. The id range
            // includes both ends; window messages use code 0 and id 0.
            if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

CCmdTarget::CCmdTarget()
{
    m_xDispatch.m_pThis = this;
}

CCmdTarget::~CCmdTarget()
{
    // Callers that still hold the object get RPC_E_DISCONNECTED from now on.
    m_bDestroying = true;
    // Disconnecting can release outside references and bring the count to zero. The flag set
    // beforehand stops InternalRelease from deleting the object a second time.
    if (m_bAutomation)
        CoDisconnectObject(&m_xDispatch, 0);
    if (m_pTypeInfo)
        m_pTypeInfo->Release();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP messageMap = { nullptr, kNoMessages };
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_DISPMAP* CCmdTarget::GetThisDispatchMap()
{
    static const AFX_DISPMAP dispatchMap = { nullptr, kNoDispatch };
    return &dispatchMap;
}

const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const
{
    return GetThisDispatchMap();
}

const AFX_INTERFACEMAP* CCmdTarget::GetThisInterfaceMap()
{
    static const AFX_INTERFACEMAP interfaceMap = { nullptr, kNoInterfaces };
    return &interfaceMap;
}

const AFX_INTERFACEMAP* CCmdTarget::GetInterfaceMap() const
{
    return GetThisInterfaceMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, AFX_MSG* pMsg)
{
    // Without a message in hand it is a command (menu item or code called directly).
    AFX_MSG command = { WM_COMMAND, WPARAM(nID), 0, 0 };
    AFX_MSG& msg = pMsg ? *pMsg : command;
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), msg.message, UINT(nCode), nID);
    // The handler's own return value decides, so a reflection handler that declines makes the
    // command count as unhandled.
    return e && e->pfn(this, msg);
}

LPDISPATCH CCmdTarget::GetIDispatch(BOOL bAddRef)
{
    if (!m_bAutomation)
        return nullptr;
    if (bAddRef)
        ExternalAddRef();
    return &m_xDispatch;
}

CCmdTarget* CCmdTarget::FromIDispatch(LPDISPATCH lpDispatch)
{
    // Only our own dispatch parts carry the back pointer; compare the vtable to be sure.
    static XDispatch probe;
    // A foreign object or a proxy has a different vtable and yields null, which avoids reading a
    // back pointer it does not have.
    if (!lpDispatch || *reinterpret_cast<void**>(lpDispatch) != *reinterpret_cast<void**>(&probe))
        return nullptr;
    return static_cast<XDispatch*>(lpDispatch)->m_pThis;
}

ULONG CCmdTarget::InternalAddRef()
{
    return ULONG(InterlockedIncrement(&m_dwRef));
}

ULONG CCmdTarget::InternalRelease()
{
    LONG n = InterlockedDecrement(&m_dwRef);
    if (n == 0 && !m_bDestroying)
        OnFinalRelease();
    // Uses the local n because the object may already be deleted here.
    return ULONG(n);
}

ULONG CCmdTarget::ExternalAddRef()
{
    return InternalAddRef();
}

ULONG CCmdTarget::ExternalRelease()
{
    return InternalRelease();
}

HRESULT CCmdTarget::ExternalQueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // Without automation enabled, even IUnknown is refused.
    bool found = m_bAutomation && (iid == IID_IUnknown || iid == IID_IDispatch);
    for (const AFX_INTERFACEMAP* pMap = GetInterfaceMap(); m_bAutomation && !found && pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const IID* const* p = pMap->pEntries; *p && !found; ++p)
            found = **p == iid;
    }
    if (!found)
        return E_NOINTERFACE;
    *ppv = &m_xDispatch;
    // The reference added here belongs to the caller, who must release it.
    ExternalAddRef();
    return S_OK;
}

void CCmdTarget::OnFinalRelease()
{
    // Requires an object created with new; a class with another lifetime must override this.
    delete this;
}

// Searches derived tables first, so a derived member replaces a base member with the same id.
const AFX_DISPMAP_ENTRY* CCmdTarget::FindDispEntry(DISPID dispid) const
{
    for (const AFX_DISPMAP* pMap = GetDispatchMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* e = pMap->lpEntries; e->lpszName; ++e) {
            if (e->lDispID == dispid)
                return e;
        }
    }
    return nullptr;
}

const AFX_DISPMAP_ENTRY* CCmdTarget::FindDispEntry(const char* lpszName) const
{
    for (const AFX_DISPMAP* pMap = GetDispatchMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* e = pMap->lpEntries; e->lpszName; ++e) {
            // Names are compared without regard to case, so "open" finds "Open".
            if (lstrcmpiA(e->lpszName, lpszName) == 0)
                return e;
        }
    }
    return nullptr;
}
