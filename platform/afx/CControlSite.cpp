/*
 * Hosts a COM control in an existing child window and carries traffic both ways. CreateControl
 * creates the object, loads a stored design if given, activates it in place and then connects the
 * event sink; the destructor cuts the events first and closes the control after. An event arrives
 * at the sink's Invoke and goes through FireEvent to OnEvent of the window's parent, which finds
 * the handler by control id and dispatch id. The sink and site structs are members with fixed
 * reference counts, so references held by the control don't extend their life beyond the
 * CControlSite.
 */
#include "afx/CControlSite.h"

#include "afx/AfxComError.h"
#include "afx/AfxEventSink.h"
#include "afx/COleDialogScope.h"
#include "afx/CWnd.h"

#include <ole2.h>
#include <windowsx.h>

#include <cstring>

CControlSite::CControlSite(CWnd* pWndCtrl, UINT nCtlID) : m_pWndCtrl(pWndCtrl), m_nCtlID(nCtlID)
{
    // The structs reach the site only through these back pointers, so they are set before a
    // control can receive any of them.
    m_xEventSink.m_pSite = this;
    m_xClientSite.m_pSite = this;
    m_xInPlaceSite.m_pSite = this;
}

CControlSite::CControlSite(HWND hWndSite, UINT nCtlID) : m_hWndSite(hWndSite), m_nCtlID(nCtlID)
{
    m_xEventSink.m_pSite = this;
    m_xClientSite.m_pSite = this;
    m_xInPlaceSite.m_pSite = this;
}

HWND CControlSite::SiteWindow() const
{
    return m_pWndCtrl ? m_pWndCtrl->m_hWnd : m_hWndSite;
}

CControlSite::~CControlSite()
{
    // Events are cut first, so closing the control can't reach a handler in the parent through
    // this connection.
    if (m_pConnection) {
        m_pConnection->Unadvise(m_dwCookie);
        m_pConnection->Release();
    }
    if (m_pUnk) {
        IOleInPlaceObject* pInPlace = nullptr;
        if (SUCCEEDED(m_pUnk->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace)))) {
            pInPlace->InPlaceDeactivate();
            pInPlace->Release();
        }
        IOleObject* pOle = nullptr;
        if (SUCCEEDED(m_pUnk->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&pOle)))) {
            pOle->Close(OLECLOSE_NOSAVE);
            // Makes the control drop its pointer to m_xClientSite, a member that goes away with
            // this site.
            pOle->SetClientSite(nullptr);
            pOle->Release();
        }
        m_pUnk->Release();
    }
}

HRESULT CControlSite::CreateControl(REFCLSID clsid, const void* pDesign, UINT nDesign)
{
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                  reinterpret_cast<void**>(&m_pUnk));
    if (FAILED(hr))
        return hr;
    // A failed load leaves m_pUnk null, so the destructor finds nothing to close.
    if (pDesign && FAILED(hr = LoadDesign(pDesign, nDesign))) {
        m_pUnk->Release();
        m_pUnk = nullptr;
        return hr;
    }
    ActivateInPlace();
    // A control without events is still a control.
    ConnectEvents();
    return S_OK;
}

HRESULT CControlSite::LoadDesign(const void* pDesign, UINT nDesign)
{
    IPersistStreamInit* pPersist = nullptr;
    HRESULT hr = m_pUnk->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pPersist));
    if (FAILED(hr))
        return hr;
    IStream* pStream = nullptr;
    // A movable block of zero bytes would be a discarded one without memory, hence at least 1.
    HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, nDesign ? nDesign : 1);
    if (hData) {
        std::memcpy(::GlobalLock(hData), pDesign, nDesign);
        ::GlobalUnlock(hData);
        // With TRUE the stream owns the block and frees it at its last Release; only if creation
        // fails is it freed here. SetSize then cuts the stream to nDesign, as the block may have
        // been rounded up.
        if (FAILED(::CreateStreamOnHGlobal(hData, TRUE, &pStream)))
            ::GlobalFree(hData);
        else
            pStream->SetSize(ULARGE_INTEGER{ { nDesign, 0 } });
    }
    hr = pStream ? pPersist->Load(pStream) : E_OUTOFMEMORY;
    if (pStream)
        pStream->Release();
    pPersist->Release();
    return hr;
}

RECT CControlSite::SiteRect() const
{
    RECT r = {};
    ::GetClientRect(SiteWindow(), &r);
    return r;
}

void CControlSite::ActivateInPlace()
{
    // A control without IOleObject (the LNS object server) is only held.
    IOleObject* pOle = nullptr;
    if (FAILED(m_pUnk->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&pOle))))
        return;
    // During the verb the control asks its client site for the in-place site, so the client site
    // must be set first.
    pOle->SetClientSite(&m_xClientSite);
    RECT r = SiteRect();
    pOle->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, &m_xClientSite, 0, SiteWindow(), &r);
    pOle->Release();
}

void CControlSite::OnSiteSize()
{
    IOleInPlaceObject* pInPlace = nullptr;
    if (!m_pUnk || FAILED(m_pUnk->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace))))
        return;
    RECT r = SiteRect();
    pInPlace->SetObjectRects(&r, &r);
    pInPlace->Release();
}

BOOL CControlSite::ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The range ends before the wheel messages, whose coordinates are relative to the screen
    // rather than the window.
    if (message < WM_MOUSEFIRST || message > WM_MBUTTONDBLCLK || !m_pUnk)
        return FALSE;
    IOleInPlaceObject* pInPlace = nullptr;
    HWND hControl = nullptr;
    if (SUCCEEDED(m_pUnk->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace)))) {
        pInPlace->GetWindow(&hControl);
        pInPlace->Release();
    }
    if (!hControl)
        return FALSE;
    // The macros keep the sign, needed when a captured mouse is left of or above the window. If
    // the control's client area starts at (10, 20) in the site, point (15, 25) arrives as (5, 5).
    POINT pt = { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    ::MapWindowPoints(SiteWindow(), hControl, &pt, 1);
    *pResult = ::SendMessageA(hControl, message, wParam, MAKELPARAM(pt.x, pt.y));
    return TRUE;
}

HRESULT STDMETHODCALLTYPE CControlSite::XClientSite::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // No AddRef is made on success: the counts are fixed and the CControlSite alone decides the
    // lifetime.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite) {
        *ppv = static_cast<IOleClientSite*>(this);
        return S_OK;
    }
    if (iid == IID_IOleInPlaceSite || iid == IID_IOleWindow) {
        *ppv = static_cast<IOleInPlaceSite*>(&m_pSite->m_xInPlaceSite);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CControlSite::XInPlaceSite::QueryInterface(REFIID iid, void** ppv)
{
    // Asking either struct for IUnknown must give the same pointer, as COM identity requires.
    return m_pSite->m_xClientSite.QueryInterface(iid, ppv);
}

HRESULT STDMETHODCALLTYPE CControlSite::XInPlaceSite::GetWindow(HWND* phwnd)
{
    if (!phwnd)
        return E_POINTER;
    *phwnd = m_pSite->SiteWindow();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CControlSite::XInPlaceSite::GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc,
                                                                     LPRECT lprcPosRect, LPRECT lprcClipRect,
                                                                     LPOLEINPLACEFRAMEINFO lpFrameInfo)
{
    // No frame or document windows: the control lives in the site's window alone.
    if (ppFrame)
        *ppFrame = nullptr;
    if (ppDoc)
        *ppDoc = nullptr;
    const RECT r = m_pSite->SiteRect();
    if (lprcPosRect)
        *lprcPosRect = r;
    if (lprcClipRect)
        *lprcClipRect = r;
    if (lpFrameInfo) {
        lpFrameInfo->fMDIApp = FALSE;
        // The top-level window above the site stands in as the frame.
        lpFrameInfo->hwndFrame = ::GetAncestor(m_pSite->SiteWindow(), GA_ROOT);
        lpFrameInfo->haccel = nullptr;
        lpFrameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

HRESULT CControlSite::ConnectEvents()
{
    IConnectionPointContainer* pContainer = nullptr;
    HRESULT hr = m_pUnk->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pContainer));
    if (FAILED(hr))
        return hr;
    // The default source interface, or else the first connection point offered.
    IProvideClassInfo2* pInfo = nullptr;
    if (SUCCEEDED(m_pUnk->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&pInfo)))) {
        // m_iidEvents must be known before Advise, because the control then asks the sink for that
        // interface.
        if (SUCCEEDED(pInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &m_iidEvents)))
            pContainer->FindConnectionPoint(m_iidEvents, &m_pConnection);
        pInfo->Release();
    }
    if (!m_pConnection) {
        IEnumConnectionPoints* pEnum = nullptr;
        if (SUCCEEDED(pContainer->EnumConnectionPoints(&pEnum))) {
            if (pEnum->Next(1, &m_pConnection, nullptr) != S_OK)
                m_pConnection = nullptr;
            pEnum->Release();
        }
        if (m_pConnection)
            m_pConnection->GetConnectionInterface(&m_iidEvents);
    }
    pContainer->Release();
    if (!m_pConnection)
        return E_NOINTERFACE;
    hr = m_pConnection->Advise(&m_xEventSink, &m_dwCookie);
    // Dropping the connection keeps the destructor from calling Unadvise with a cookie that was
    // never issued.
    if (FAILED(hr)) {
        m_pConnection->Release();
        m_pConnection = nullptr;
    }
    return hr;
}

BOOL CControlSite::FireEvent(DISPID dispid, DISPPARAMS* pParams)
{
    const HWND hWnd = SiteWindow();
    // Only a parent already attached to a CWnd can handle the event; for others the result is
    // FALSE.
    CWnd* pParent = hWnd ? CWnd::FromHandlePermanent(::GetParent(hWnd)) : nullptr;
    return pParent && pParent->OnEvent(m_nCtlID, dispid, pParams);
}

HRESULT STDMETHODCALLTYPE CControlSite::XEventSink::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == m_pSite->m_iidEvents) {
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE CControlSite::XEventSink::GetTypeInfoCount(UINT* pctinfo)
{
    *pctinfo = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CControlSite::XEventSink::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo)
{
    *ppTInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CControlSite::XEventSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CControlSite::XEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* pParams,
                                                           VARIANT* pResult, EXCEPINFO* pExcepInfo, UINT*)
{
    if (pResult)
        VariantInit(pResult);
    try {
        // The result is dropped: an event nobody handles still returns S_OK to the control.
        m_pSite->FireEvent(dispid, pParams);
    } catch (const _com_error& e) {
        // A handler's COM error ends at the event call, as a dispatch exception: the control goes on.
        if (pExcepInfo) {
            std::memset(pExcepInfo, 0, sizeof *pExcepInfo);
            pExcepInfo->scode = e.Error();
            // copy() allocates a new string, which the receiver of the EXCEPINFO frees.
            pExcepInfo->bstrDescription = e.Description().copy();
        }
        return DISP_E_EXCEPTION;
    }
    return S_OK;
}

BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID)
{
    // The window comes first because the site activates the control inside it.
    if (m_hWnd || !pParentWnd || !CreateEx(0, nullptr, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    m_pCtrlSite = std::make_unique<CControlSite>(this, nID);
    if (FAILED(m_pCtrlSite->CreateControl(clsid))) {
        // The site goes before the window, so the control is deactivated while its window still
        // exists.
        m_pCtrlSite.reset();
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

IUnknown* CWnd::GetControlUnknown() const
{
    // The pointer is borrowed on both paths: no AddRef is made for the caller.
    if (m_pCtrlSite)
        return m_pCtrlSite->GetUnknown();
    // A control of a dialog template: its site belongs to the window.
    CControlSite* pDialogSite = m_hWnd ? COleDialogScope::SiteOf(m_hWnd) : nullptr;
    return pDialogSite ? pDialogSite->GetUnknown() : nullptr;
}

BOOL CWnd::OnEvent(UINT nCtlID, DISPID dispid, DISPPARAMS* pParams)
{
    // Maps run from the derived class to its bases, so a derived entry hides a base one for the
    // same control and event.
    for (const AFX_EVENTSINKMAP* pMap = GetEventSinkMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_EVENTSINKMAP_ENTRY* e = pMap->lpEntries; e->pfn; ++e) {
            if (e->nCtlID != nCtlID || e->dispid != dispid)
                continue;
            CDispArgs args;
            // Arguments that don't convert end the search; base maps aren't tried.
            if (FAILED(args.Coerce(pParams, e->lpszParams, nullptr)))
                return FALSE;
            // The converted arguments are cleared once the handler has returned, so it must copy
            // what it keeps.
            e->pfn(this, args.Data());
            return TRUE;
        }
    }
    return FALSE;
}
