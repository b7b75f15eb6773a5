// COM errors in the _com_error model: a failing call raises _com_error with the HRESULT and the
// callee's IErrorInfo, so callers catch it where their operation starts.
#pragma once

#include <comdef.h>

#include "afx/CString.h"

// Raises the error of a failed call on pSource through interface iid.
[[noreturn]] void AfxThrowComError(HRESULT hr, IUnknown* pSource, REFIID iid);

// Calls a method of an interface and raises the COM error when it fails.
template <class T, class I, class... P, class... A>
void ComCall(T* p, HRESULT (STDMETHODCALLTYPE I::*pfn)(P...), A&&... args)
{
    if (!p)
        AfxThrowComError(E_POINTER, nullptr, IID_NULL);
    HRESULT hr = (static_cast<I*>(p)->*pfn)(std::forward<A>(args)...);
    if (FAILED(hr))
        AfxThrowComError(hr, static_cast<I*>(p), __uuidof(I));
}

template <class T, class I, class... P, class... A>
void ComCall(const _com_ptr_t<T>& p, HRESULT (STDMETHODCALLTYPE I::*pfn)(P...), A&&... args)
{
    ComCall(p.GetInterfacePtr(), pfn, std::forward<A>(args)...);
}

// The description of a COM error as text; empty when it has none.
CString AfxComErrorDescription(const _com_error& e);
