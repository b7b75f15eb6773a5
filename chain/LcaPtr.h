// Text helpers of the chain tool over the object server's wide texts, and the plain dispatch
// pointer of a network variable's owner.
#pragma once

#include "LcaPointers.h"

// The owner device of a network variable arrives as a plain dispatch interface.
using LcaDispatchPtr = _com_ptr_t<_com_IIID<IDispatch, &IID_IDispatch>>;

// The program's 8-bit text of a wide text.
inline CString NarrowText(const _bstr_t& bstrText)
{
    const char* psz = static_cast<const char*>(bstrText);
    return CString(psz ? psz : "");
}

// Same length and the same 16-bit characters; a null text is the empty text.
inline bool IsSameWideText(const _bstr_t& a, const _bstr_t& b)
{
    const unsigned int n = a.length();
    return n == b.length() && (n == 0 || wmemcmp(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b), n) == 0);
}
