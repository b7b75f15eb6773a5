// CCmdTarget: the base of everything that receives commands (message maps) or automation calls
// (dispatch maps, served as IDispatch with the COM identity of the object).
#pragma once

#include "afx/AfxDispMap.h"
#include "afx/AfxMsgMap.h"
#include "afx/CObject.h"

#include <oaidl.h>

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Routes a WM_COMMAND or WM_NOTIFY (pMsg->message) with its code and id through the map.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, AFX_MSG* pMsg);

    // Automation: makes the object answer IDispatch from its dispatch map.
    void EnableAutomation() { m_bAutomation = true; }
    BOOL IsAutomationEnabled() const { return m_bAutomation; }
    LPDISPATCH GetIDispatch(BOOL bAddRef);
    static CCmdTarget* FromIDispatch(LPDISPATCH lpDispatch);

    // Reference counting: the object starts with one reference of its creator.
    // When the last outside reference goes, OnFinalRelease runs.
    ULONG ExternalAddRef();
    ULONG ExternalRelease();
    HRESULT ExternalQueryInterface(REFIID iid, void** ppv);
    ULONG InternalAddRef();
    ULONG InternalRelease();
    virtual void OnFinalRelease();
    LONG m_dwRef = 1;

    // The dispatch entry with this id, or NULL.
    const AFX_DISPMAP_ENTRY* FindDispEntry(DISPID dispid) const;
    const AFX_DISPMAP_ENTRY* FindDispEntry(const char* lpszName) const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    static const AFX_DISPMAP* GetThisDispatchMap();
    virtual const AFX_DISPMAP* GetDispatchMap() const;
    static const AFX_INTERFACEMAP* GetThisInterfaceMap();
    virtual const AFX_INTERFACEMAP* GetInterfaceMap() const;

    // Runs one dispatch entry: coerces the arguments, calls, turns exceptions into EXCEPINFO.
    HRESULT InvokeEntry(const AFX_DISPMAP_ENTRY* pEntry, WORD wFlags, DISPPARAMS* pParams,
                        VARIANT* pResult, EXCEPINFO* pExcepInfo, UINT* puArgErr);

private:
    friend class CCmdTargetDispatch;
    // The IDispatch (and IUnknown) of the object.
    struct XDispatch : IDispatch
    {
        CCmdTarget* m_pThis;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
        HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
        HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid,
                                                DISPID* rgDispId) override;
        HRESULT STDMETHODCALLTYPE Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pParams,
                                         VARIANT* pResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
    } m_xDispatch;

    bool m_bAutomation = false;
    bool m_bDestroying = false;
    ITypeInfo* m_pTypeInfo = nullptr;
};
