/*
 * Hands objects of the program to COM clients. A factory enters a shared list as it is
 * constructed; RegisterAll walks that list, gives the class objects to COM and switches on
 * serving. A client's request then arrives at XClassFactory::CreateInstance, passes through
 * m_pThis to the factory, which makes the object with OnCreateObject and asks it for the wanted
 * interface. UpdateRegistry and Unregister keep the keys under HKEY_CLASSES_ROOT by which COM
 * finds and starts the program. COM must be initialized on the thread before Register runs.
 */
#include "afx/COleObjectFactory.h"

#include "afx/CWinApp.h"

#include <objbase.h>

#include <algorithm>
#include <vector>

namespace {

// The factories of the program, in order of construction.
std::vector<COleObjectFactory*>& Factories()
{
    // Being local, the list is built by the first factory's constructor, whatever the order of
    // static initialization, and so outlives factories that are static objects.
    static std::vector<COleObjectFactory*> factories;
    return factories;
}

CString ClsidText(REFCLSID clsid)
{
    LPOLESTR text = nullptr;
    if (FAILED(StringFromCLSID(clsid, &text)))
        return CString();
    char buffer[64] = {};
    WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof(buffer), nullptr, nullptr);
    // StringFromCLSID allocates the text with COM's task allocator, so it has to go back there.
    CoTaskMemFree(text);
    return CString(buffer);
}

BOOL SetKeyValue(const CString& key, LPCSTR lpszName, const CString& value)
{
    HKEY h = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) != ERROR_SUCCESS)
        return FALSE;
    // The length counts the terminating null, which REG_SZ data should include: "abc" is written
    // as 4 bytes. A null lpszName sets the key's default value.
    LONG rc = RegSetValueExA(h, lpszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.GetString()), DWORD(value.GetLength() + 1));
    RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

} // namespace

COleObjectFactory::COleObjectFactory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                                     LPCSTR lpszProgID)
    : m_clsid(clsid), m_pRuntimeClass(pRuntimeClass), m_bMultiInstance(bMultiInstance), m_strProgID(lpszProgID)
{
    m_xClassFactory.m_pThis = this;
    Factories().push_back(this);
}

COleObjectFactory::~COleObjectFactory()
{
    // COM must let go of m_xClassFactory before the memory holding it disappears.
    Revoke();
    auto& all = Factories();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

BOOL COleObjectFactory::Register()
{
    // A second registration would overwrite the cookie in m_dwRegister, and the first could then
    // no longer be revoked.
    if (m_dwRegister)
        return TRUE;
    const DWORD flags = m_bMultiInstance ? REGCLS_SINGLEUSE : REGCLS_MULTIPLEUSE;
    return SUCCEEDED(CoRegisterClassObject(m_clsid, &m_xClassFactory, CLSCTX_LOCAL_SERVER, flags, &m_dwRegister));
}

void COleObjectFactory::Revoke()
{
    if (m_dwRegister) {
        CoRevokeClassObject(m_dwRegister);
        m_dwRegister = 0;
    }
}

BOOL COleObjectFactory::RegisterAll()
{
    BOOL ok = TRUE;
    // Register stands before "&& ok" so that one failure does not keep the later factories from
    // being tried.
    for (COleObjectFactory* p : Factories())
        ok = p->Register() && ok;
    AfxOleSetServing(TRUE);
    return ok;
}

void COleObjectFactory::RevokeAll()
{
    for (COleObjectFactory* p : Factories())
        p->Revoke();
}

BOOL COleObjectFactory::UpdateRegistry(LPCSTR lpszProgID)
{
    if (lpszProgID)
        m_strProgID = lpszProgID;
    const CString clsid = ClsidText(m_clsid);
    const CString name = m_strTypeName.IsEmpty() ? m_strProgID : m_strTypeName;
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const CString classKey = "CLSID\\" + clsid;
    BOOL ok = SetKeyValue(classKey, nullptr, name) && SetKeyValue(classKey + "\\LocalServer32", nullptr, path);
    // Without a ProgID just the class id keys are written. With one, the links go both ways: class
    // id to ProgID and ProgID to class id. The && chain stops at the first failed write.
    if (!m_strProgID.IsEmpty()) {
        ok = ok && SetKeyValue(classKey + "\\ProgID", nullptr, m_strProgID) && SetKeyValue(m_strProgID, nullptr, name) &&
             SetKeyValue(m_strProgID + "\\CLSID", nullptr, clsid);
    }
    return ok;
}

BOOL COleObjectFactory::Unregister()
{
    const CString classKey = "CLSID\\" + ClsidText(m_clsid);
    BOOL ok = RegDeleteTreeA(HKEY_CLASSES_ROOT, classKey) == ERROR_SUCCESS;
    RegDeleteKeyA(HKEY_CLASSES_ROOT, classKey);
    if (!m_strProgID.IsEmpty()) {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, m_strProgID);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, m_strProgID);
    }
    return ok;
}

CCmdTarget* COleObjectFactory::OnCreateObject()
{
    CObject* pObject = m_pRuntimeClass ? m_pRuntimeClass->CreateObject() : nullptr;
    if (pObject && pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)))
        return static_cast<CCmdTarget*>(pObject);
    // An object that is no CCmdTarget cannot serve interfaces, so it is destroyed here; deleting
    // null does nothing.
    delete pObject;
    return nullptr;
}

HRESULT COleObjectFactory::CreateInstance(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    CCmdTarget* pTarget = OnCreateObject();
    if (!pTarget)
        return E_OUTOFMEMORY;
    // The client's reference replaces the creator's.
    HRESULT hr = pTarget->ExternalQueryInterface(riid, ppv);
    // Runs after a failed query too, so the creator's reference never keeps an unwanted object
    // alive.
    pTarget->InternalRelease();
    return hr;
}

HRESULT STDMETHODCALLTYPE COleObjectFactory::XClassFactory::QueryInterface(REFIID iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    // No AddRef is needed for the returned pointer, because the counts here are constants.
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

// The factory lives as long as its owner (the application); COM's references do not own it.
ULONG STDMETHODCALLTYPE COleObjectFactory::XClassFactory::AddRef() { return 2; }
ULONG STDMETHODCALLTYPE COleObjectFactory::XClassFactory::Release() { return 1; }

HRESULT STDMETHODCALLTYPE COleObjectFactory::XClassFactory::CreateInstance(IUnknown* pOuter, REFIID riid, void** ppv)
{
    if (pOuter)
        return CLASS_E_NOAGGREGATION;
    return m_pThis->CreateInstance(riid, ppv);
}

HRESULT STDMETHODCALLTYPE COleObjectFactory::XClassFactory::LockServer(BOOL fLock)
{
    // Locks share one count with AfxOleLockApp's other callers, so releasing the last one can end
    // a serving program.
    if (fLock)
        AfxOleLockApp();
    else
        AfxOleUnlockApp();
    return S_OK;
}
