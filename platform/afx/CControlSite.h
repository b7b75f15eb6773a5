// CControlSite: a COM control held by a child window: the control's IUnknown and its event
// connection, whose events go to the parent window's event sink map.
#pragma once

#include <ocidl.h>
#include <oaidl.h>

class CWnd;

class CControlSite
{
public:
    CControlSite(CWnd* pWndCtrl, UINT nCtlID);
    ~CControlSite();
    CControlSite(const CControlSite&) = delete;
    CControlSite& operator=(const CControlSite&) = delete;

    // Creates the control and subscribes to its default event interface when it has one.
    HRESULT CreateControl(REFCLSID clsid);
    IUnknown* GetUnknown() const { return m_pUnk; }

private:
    HRESULT ConnectEvents();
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

    CWnd* m_pWndCtrl;
    UINT m_nCtlID;
    IUnknown* m_pUnk = nullptr;
    IConnectionPoint* m_pConnection = nullptr;
    DWORD m_dwCookie = 0;
    IID m_iidEvents = IID_NULL;
};
