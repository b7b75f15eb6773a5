/*
 * Turns failed HRESULTs into _com_error exceptions and converts text between the ANSI code page
 * and BSTR. ComCall reaches AfxThrowComError, which hands over to _com_issue_errorex to collect
 * the callee's error object and throw.
 */
#include "afx/AfxComError.h"

void AfxThrowComError(HRESULT hr, IUnknown* pSource, REFIID iid)
{
    _com_issue_errorex(hr, pSource, iid);
    // Not reached, since the call above throws; it keeps the noreturn promise plain to the
    // compiler.
    throw _com_error(hr);
}

CString AfxComErrorDescription(const _com_error& e)
{
    _bstr_t description = e.Description();
    return description.length() ? CString(static_cast<const char*>(description)) : CString();
}

// The COM support routines that comdef.h and comutil.h declare and mingw-w64 does not ship.
void WINAPI _com_issue_errorex(HRESULT hr, IUnknown* pUnk, REFIID riid)
{
    IErrorInfo* pInfo = nullptr;
    ISupportErrorInfo* pSupport = nullptr;
    if (pUnk && SUCCEEDED(pUnk->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&pSupport)))) {
        // The error object belongs to the thread, so it is taken only if the source vouches for
        // this interface; otherwise it could stem from another call.
        if (pSupport->InterfaceSupportsErrorInfo(riid) == S_OK && GetErrorInfo(0, &pInfo) != S_OK)
            pInfo = nullptr;
        pSupport->Release();
    }
    // With false the exception takes over the reference to pInfo without adding one, so it is not
    // released here.
    throw _com_error(hr, pInfo, false);
}

namespace _com_util {

BSTR WINAPI ConvertStringToBSTR(const char* pSrc)
{
    if (!pSrc)
        return nullptr;
    // The length -1 makes the count include the terminator: "abc" gives 4, and 3 characters are
    // allocated because SysAllocStringLen adds room for the terminator itself.
    const int n = MultiByteToWideChar(CP_ACP, 0, pSrc, -1, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, UINT(n > 0 ? n - 1 : 0));
    if (b && n > 0)
        MultiByteToWideChar(CP_ACP, 0, pSrc, -1, b, n);
    return b;
}

char* WINAPI ConvertBSTRToString(BSTR pSrc)
{
    if (!pSrc)
        return nullptr;
    const int len = int(SysStringLen(pSrc));
    const int n = WideCharToMultiByte(CP_ACP, 0, pSrc, len, nullptr, 0, nullptr, nullptr);
    // The caller frees this with delete[]. An empty BSTR gives n = 0 and so a single terminator
    // byte.
    char* s = new char[size_t(n) + 1];
    WideCharToMultiByte(CP_ACP, 0, pSrc, len, s, n, nullptr, nullptr);
    s[n] = '\0';
    return s;
}

} // namespace _com_util
