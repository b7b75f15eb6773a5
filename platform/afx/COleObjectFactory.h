// COleObjectFactory: the class factory of an automation class, registered with COM while the
// program serves, and the class's COM registration (ProgID, class id, local server) in the registry.
#pragma once

#include "afx/CCmdTarget.h"
#include "afx/CString.h"

#include <unknwn.h>

class COleObjectFactory : public CCmdTarget
{
public:
    // bMultiInstance: each client gets a process of its own (REGCLS_SINGLEUSE).
    COleObjectFactory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, LPCSTR lpszProgID);
    ~COleObjectFactory() override;

    BOOL Register();
    void Revoke();
    BOOL IsRegistered() const { return m_dwRegister != 0; }
    // Every factory of the program; serving makes the last object's end end the program.
    static BOOL RegisterAll();
    static void RevokeAll();

    // Writes (or removes) the class's COM registration; the ProgID defaults to the factory's.
    virtual BOOL UpdateRegistry(LPCSTR lpszProgID = nullptr);
    BOOL Unregister();
    REFCLSID GetClassID() const { return m_clsid; }
    const CString& GetProgID() const { return m_strProgID; }

    // The object a client asks for, holding one reference of its creator; NULL on failure.
    virtual CCmdTarget* OnCreateObject();
    // IClassFactory::CreateInstance without the COM plumbing (for the factory and for tests).
    HRESULT CreateInstance(REFIID riid, void** ppv);

protected:
    CLSID m_clsid;
    const CRuntimeClass* m_pRuntimeClass;
    BOOL m_bMultiInstance;
    CString m_strProgID;
    CString m_strTypeName;

private:
    struct XClassFactory : IClassFactory
    {
        COleObjectFactory* m_pThis;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override;
        ULONG STDMETHODCALLTYPE AddRef() override;
        ULONG STDMETHODCALLTYPE Release() override;
        HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv) override;
        HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) override;
    } m_xClassFactory;

    DWORD m_dwRegister = 0;
};
