// CControlSite: a COM control held by a child window: the control's IUnknown and its event
// connection, whose events go to the parent window's event sink map.
#pragma once

#include <oaidl.h>
#include <ocidl.h>
#include <oleidl.h>

class CWnd;

class CControlSite
{
public:
    CControlSite(CWnd* pWndCtrl, UINT nCtlID);
    // A site whose window no CWnd owns (a control of a dialog template).
    CControlSite(HWND hWndSite, UINT nCtlID);
    ~CControlSite();
    CControlSite(const CControlSite&) = delete;
    CControlSite& operator=(const CControlSite&) = delete;

    // Creates the control, activates it in place in the site's window when it is an OLE object,
    // and subscribes to its default event interface when it has one.
    // A stored design, when given, is loaded through IPersistStreamInit before activation; a control
    // that refuses it is not created.
    HRESULT CreateControl(REFCLSID clsid, const void* pDesign = nullptr, UINT nDesign = 0);
    IUnknown* GetUnknown() const { return m_pUnk; }
    // The site's window changed size: so does an in-place control.
    void OnSiteSize();
    // A mouse message the site's window received, handed on to the in-place control's window
    // (a control that leaves hit-testing to its site); FALSE when it is not a mouse message or
    // there is no such window.
    BOOL ForwardMouse(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

private:
    HRESULT ConnectEvents();
    HRESULT LoadDesign(const void* pDesign, UINT nDesign);
    HWND SiteWindow() const;
    void ActivateInPlace();
    RECT SiteRect() const;
    BOOL FireEvent(DISPID dispid, DISPPARAMS* pParams);

    // The event sink: an IDispatch living as long as the site.
    struct XEventSink : IDispatch
    {
        CControlSite* m_pSite;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override;
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
        HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pParams,
                                         VARIANT* pResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    } m_xEventSink;

    // The container side of an OLE control: client site and in-place site of the site's window.
    struct XClientSite : IOleClientSite
    {
        CControlSite* m_pSite;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE SaveObject() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** pp) override { *pp = nullptr; return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** pp) override { *pp = nullptr; return E_NOINTERFACE; }
        HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
    } m_xClientSite;

    struct XInPlaceSite : IOleInPlaceSite
    {
        CControlSite* m_pSite;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        HRESULT STDMETHODCALLTYPE GetWindow(HWND* phwnd) override;
        HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnUIActivate() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** ppFrame, IOleInPlaceUIWindow** ppDoc, LPRECT lprcPosRect,
                                                   LPRECT lprcClipRect, LPOLEINPLACEFRAMEINFO lpFrameInfo) override;
        HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
        HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { return S_OK; }
    } m_xInPlaceSite;

    CWnd* m_pWndCtrl = nullptr;
    HWND m_hWndSite = nullptr;
    UINT m_nCtlID;
    IUnknown* m_pUnk = nullptr;
    IConnectionPoint* m_pConnection = nullptr;
    DWORD m_dwCookie = 0;
    IID m_iidEvents = IID_NULL;
};
