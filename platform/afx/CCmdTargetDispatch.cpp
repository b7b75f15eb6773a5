// The IDispatch of CCmdTarget: names, type information and calls from the dispatch map.
#include "afx/CCmdTarget.h"
#include "afx/COleDispatchException.h"
#include "afx/CWinApp.h"

#include <comdef.h>

#include <memory>
#include <string>
#include <vector>

// The InvokeEntry handler turns this exception into the caller's EXCEPINFO, so code running under
// a dispatch entry can report an error from any depth.
void AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID)
{
    throw COleDispatchException(lpszDescription, nHelpID, wCode);
}

AfxArg<const char*>::AfxArg(const VARIANT& v)
{
    if (V_VT(&v) == VT_BSTR && V_BSTR(&v)) {
        // The first call measures, the second fills. The length is passed explicitly, so n doesn't
        // count a terminator.
        const int n = WideCharToMultiByte(CP_ACP, 0, V_BSTR(&v), int(SysStringLen(V_BSTR(&v))), nullptr, 0, nullptr, nullptr);
        WideCharToMultiByte(CP_ACP, 0, V_BSTR(&v), int(SysStringLen(V_BSTR(&v))), text.GetBuffer(n), n, nullptr, nullptr);
        text.ReleaseBuffer(n);
    }
    value = text;
}

// Converts through VT_I8 to the member's declared type. A value that doesn't fit, such as 70000
// for VT_I2, raises a COM error, which InvokeEntry reports as an exception.
void AfxSetResult(VARIANT* pResult, VARTYPE vt, LONGLONG value)
{
    VARIANT v;
    V_VT(&v) = VT_I8;
    V_I8(&v) = value;
    if (vt == VT_BOOL) {
        // Automation's true is -1, so every nonzero value is mapped to VARIANT_TRUE instead of
        // being converted.
        V_VT(pResult) = VT_BOOL;
        V_BOOL(pResult) = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (FAILED(VariantChangeType(pResult, &v, 0, vt))) {
        _com_raise_error(DISP_E_TYPEMISMATCH);
    }
}

void AfxSetResult(VARIANT* pResult, VARTYPE vt, double value)
{
    VARIANT v;
    V_VT(&v) = VT_R8;
    V_R8(&v) = value;
    if (FAILED(VariantChangeType(pResult, &v, 0, vt)))
        _com_raise_error(DISP_E_TYPEMISMATCH);
}

void AfxSetResult(VARIANT* pResult, VARTYPE vt, BSTR value)
{
    // The member hands over a new string: the result owns it.
    V_VT(pResult) = VT_BSTR;
    V_BSTR(pResult) = value;
    // A successful conversion in place frees the string it replaces. If it fails, the string stays
    // in pResult, and InvokeEntry clears it in its handler.
    if (vt != VT_BSTR && vt != VT_VARIANT && FAILED(VariantChangeType(pResult, pResult, 0, vt)))
        _com_raise_error(DISP_E_TYPEMISMATCH);
}

void AfxSetResult(VARIANT* pResult, VARTYPE vt, IDispatch* value)
{
    V_VT(pResult) = VT_DISPATCH;
    // No AddRef: the reference the member returned passes to the result, and clearing the result
    // releases it.
    V_DISPATCH(pResult) = value;
}

void AfxSetResult(VARIANT* pResult, VARTYPE vt, const VARIANT& value)
{
    VariantCopy(pResult, const_cast<VARIANT*>(&value));
}

CDispArgs::~CDispArgs()
{
    // Coerce counts a slot only after its conversion succeeds, so just the filled slots are
    // cleared.
    for (UINT i = 0; i < m_count; ++i)
        VariantClear(&m_args[i]);
}

// Needs an object whose m_count is still zero, and exactly as many arguments as type codes; none
// are optional. Each byte of lpszTypes is a VARTYPE: for "\x03\x08" (VT_I4, VT_BSTR), slot 0 is
// read from rgvarg[1] and slot 1 from rgvarg[0].
HRESULT CDispArgs::Coerce(const DISPPARAMS* pParams, const char* lpszTypes, UINT* puArgErr)
{
    const UINT cTypes = UINT(lpszTypes ? lstrlenA(lpszTypes) : 0);
    const UINT cArgs = pParams ? pParams->cArgs : 0;
    if (cArgs != cTypes || cTypes > UINT(kMaxArgs))
        return DISP_E_BADPARAMCOUNT;
    for (; m_count < cTypes; ++m_count) {
        VARIANT& out = m_args[m_count];
        VariantInit(&out);
        // rgvarg holds the arguments last first; by-reference ones are read through.
        const UINT from = cArgs - 1 - m_count;
        VARIANT* in = &pParams->rgvarg[from];
        const VARTYPE vt = VARTYPE(BYTE(lpszTypes[m_count]));
        HRESULT hr = vt == VT_VARIANT ? VariantCopyInd(&out, in) : VariantChangeType(&out, in, 0, vt);
        if (FAILED(hr)) {
            if (puArgErr)
                *puArgErr = from;
            return DISP_E_TYPEMISMATCH;
        }
    }
    return S_OK;
}

namespace {

// Replaces the whole EXCEPINFO. The strings are detached because the receiver of the structure
// frees them.
void FillException(EXCEPINFO* pInfo, WORD wCode, SCODE scode, const CString& description)
{
    if (!pInfo)
        return;
    *pInfo = EXCEPINFO();
    pInfo->wCode = wCode;
    // COM allows only one of wCode and scode to be set, so a nonzero wCode suppresses scode.
    pInfo->scode = wCode ? 0 : scode;
    pInfo->bstrSource = _bstr_t(AfxGetAppName()).Detach();
    pInfo->bstrDescription = _bstr_t(description.GetString()).Detach();
}

} // namespace

HRESULT CCmdTarget::InvokeEntry(const AFX_DISPMAP_ENTRY* pEntry, WORD wFlags, DISPPARAMS* pParams,
                                VARIANT* pResult, EXCEPINFO* pExcepInfo, UINT* puArgErr)
{
    const bool put = (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    if (put && pEntry->nKind != afxDispProperty)
        return DISP_E_MEMBERNOTFOUND;
    // Method and property-get flags are treated alike, since clients often send both at once for
    // an expression such as x = obj.Name.
    if (!put && !(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)))
        return DISP_E_MEMBERNOTFOUND;

    const char putType[2] = { char(pEntry->vt), '\0' };
    const UINT cNamed = pParams ? pParams->cNamedArgs : 0;
    // COM passes the new value of a put as the single named argument DISPID_PROPERTYPUT; on other
    // calls no named argument is accepted.
    if (put ? (cNamed != 1 || pParams->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) : cNamed != 0)
        return put ? DISP_E_PARAMNOTOPTIONAL : DISP_E_NONAMEDARGS;
    CDispArgs args;
    HRESULT hr = args.Coerce(pParams, put ? putType : pEntry->lpszParams, puArgErr);
    if (FAILED(hr))
        return hr;

    // The entry writes to a local variant, so pResult gets a value only after success and may be
    // null.
    VARIANT result;
    VariantInit(&result);
    try {
        if (put)
            pEntry->pfnSet(this, args.Data(), &result);
        else
            pEntry->pfnInvoke(this, args.Data(), &result);
    } catch (const COleDispatchException& e) {
        VariantClear(&result);
        FillException(pExcepInfo, e.m_wCode, e.m_scError, e.m_strDescription);
        return DISP_E_EXCEPTION;
    } catch (const _com_error& e) {
        VariantClear(&result);
        // A missing description may convert to a null pointer, so the length is tested first.
        const CString description = e.Description().length() ? CString(static_cast<const char*>(e.Description())) : CString();
        FillException(pExcepInfo, 0, e.Error(), description);
        return DISP_E_EXCEPTION;
    }
    // The plain assignment moves the strings or references the variant owns to the caller, so
    // result must not be cleared on this path.
    if (pResult && !put)
        *pResult = result;
    else
        VariantClear(&result);
    return S_OK;
}

// The interface has no count of its own: QueryInterface, AddRef and Release all act on the owning
// object.
HRESULT STDMETHODCALLTYPE CCmdTarget::XDispatch::QueryInterface(REFIID iid, void** ppv)
{
    return m_pThis->ExternalQueryInterface(iid, ppv);
}

ULONG STDMETHODCALLTYPE CCmdTarget::XDispatch::AddRef()
{
    return m_pThis->ExternalAddRef();
}

ULONG STDMETHODCALLTYPE CCmdTarget::XDispatch::Release()
{
    return m_pThis->ExternalRelease();
}

HRESULT STDMETHODCALLTYPE CCmdTarget::XDispatch::GetTypeInfoCount(UINT* pctinfo)
{
    if (!pctinfo)
        return E_POINTER;
    *pctinfo = 1;
    return S_OK;
}

namespace {

// Type information built from the dispatch map: one interface with a function per entry
// (a property gives a get and a put).
HRESULT BuildTypeInfo(const AFX_DISPMAP* pMap, ITypeInfo** ppInfo)
{
    // The METHODDATA records point into these containers. Strings and lists sit behind unique_ptr
    // so that their addresses stay fixed while the outer vectors grow, and all must live until
    // CreateDispTypeInfo returns.
    std::vector<std::unique_ptr<std::wstring>> names;
    std::vector<std::unique_ptr<std::vector<PARAMDATA>>> params;
    std::vector<METHODDATA> methods;
    auto name = [&names](const char* s) {
        names.push_back(std::make_unique<std::wstring>(static_cast<const wchar_t*>(_bstr_t(s))));
        return const_cast<OLECHAR*>(names.back()->c_str());
    };
    for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_DISPMAP_ENTRY* e = pMap->lpEntries; e->lpszName; ++e) {
            auto list = std::make_unique<std::vector<PARAMDATA>>();
            if (e->nKind == afxDispMethod) {
                for (const char* t = e->lpszParams; t && *t; ++t)
                    list->push_back(PARAMDATA{ name("arg"), VARTYPE(*t) });
            }
            METHODDATA md = {};
            md.szName = name(e->lpszName);
            md.dispid = e->lDispID;
            md.cc = CC_STDCALL;
            // iMeth is the position in methods. A property takes two: after a method at 0, its get
            // is 1 and its put 2, both with the same dispid.
            md.iMeth = UINT(methods.size());
            if (e->nKind == afxDispMethod) {
                md.wFlags = DISPATCH_METHOD;
                md.vtReturn = e->vt;
                md.cArgs = UINT(list->size());
                md.ppdata = list->data();
                methods.push_back(md);
            } else {
                md.wFlags = DISPATCH_PROPERTYGET;
                md.vtReturn = e->vt;
                methods.push_back(md);
                // Added after the get was stored, whose cArgs stays 0. The data pointer is taken
                // only after push_back, which may move the buffer.
                list->push_back(PARAMDATA{ name("value"), e->vt });
                md.wFlags = DISPATCH_PROPERTYPUT;
                md.vtReturn = VT_EMPTY;
                md.iMeth = UINT(methods.size());
                md.cArgs = 1;
                md.ppdata = list->data();
                methods.push_back(md);
            }
            params.push_back(std::move(list));
        }
    }
    INTERFACEDATA data = { methods.data(), UINT(methods.size()) };
    ITypeInfo* pClass = nullptr;
    HRESULT hr = CreateDispTypeInfo(&data, LOCALE_SYSTEM_DEFAULT, &pClass);
    if (FAILED(hr))
        return hr;
    // The result describes a class; callers want the interface it implements.
    HREFTYPE ref = 0;
    hr = pClass->GetRefTypeOfImplType(0, &ref);
    if (SUCCEEDED(hr))
        hr = pClass->GetRefTypeInfo(ref, ppInfo);
    // If the interface can't be reached, the class description is handed out instead; the AddRef
    // balances the Release below.
    if (FAILED(hr)) {
        *ppInfo = pClass;
        pClass->AddRef();
        hr = S_OK;
    }
    pClass->Release();
    return hr;
}

} // namespace

HRESULT STDMETHODCALLTYPE CCmdTarget::XDispatch::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo)
{
    if (!ppTInfo)
        return E_POINTER;
    *ppTInfo = nullptr;
    if (iTInfo != 0)
        return DISP_E_BADINDEX;
    // Built at the first request and cached; each caller gets its own reference.
    if (!m_pThis->m_pTypeInfo) {
        HRESULT hr = BuildTypeInfo(m_pThis->GetDispatchMap(), &m_pThis->m_pTypeInfo);
        if (FAILED(hr))
            return hr;
    }
    *ppTInfo = m_pThis->m_pTypeInfo;
    (*ppTInfo)->AddRef();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CCmdTarget::XDispatch::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                                                               LCID lcid, DISPID* rgDispId)
{
    if (!rgszNames || !rgDispId || cNames == 0)
        return E_POINTER;
    const AFX_DISPMAP_ENTRY* e = m_pThis->FindDispEntry(static_cast<const char*>(_bstr_t(rgszNames[0])));
    // Only the member name can be resolved. With three names, the first gets its id, the others
    // DISPID_UNKNOWN, and the call returns DISP_E_UNKNOWNNAME, in line with InvokeEntry refusing
    // named parameters.
    rgDispId[0] = e ? e->lDispID : DISPID_UNKNOWN;
    for (UINT i = 1; i < cNames; ++i)
        rgDispId[i] = DISPID_UNKNOWN;
    return e && cNames == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE CCmdTarget::XDispatch::Invoke(DISPID dispid, REFIID riid, LCID lcid, WORD wFlags,
                                                        DISPPARAMS* pParams, VARIANT* pResult, EXCEPINFO* pExcepInfo,
                                                        UINT* puArgErr)
{
    if (riid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    const AFX_DISPMAP_ENTRY* e = m_pThis->FindDispEntry(dispid);
    if (!e)
        return DISP_E_MEMBERNOTFOUND;
    if (pResult)
        VariantInit(pResult);
    // The call may end the object's last reference from inside; keep it alive until we return.
    m_pThis->InternalAddRef();
    // Held on the stack because the final InternalRelease may destroy the object, and this struct
    // with it.
    CCmdTarget* pThis = m_pThis;
    HRESULT hr = pThis->InvokeEntry(e, wFlags, pParams, pResult, pExcepInfo, puArgErr);
    pThis->InternalRelease();
    return hr;
}
