// Reference-counted pointers to the LNS object-server interfaces the chain tool reaches, and the
// exact comparison of two wide texts.
#pragma once

#include "afx/AfxComError.h"

#include "LcaObjectServer.h"

// The owner device of a network variable arrives as a plain dispatch interface.
using LcaDispatchPtr = _com_ptr_t<_com_IIID<IDispatch, &IID_IDispatch>>;

_COM_SMARTPTR_TYPEDEF(LcaSubsystems, IID_LcaSubsystems);
_COM_SMARTPTR_TYPEDEF(LcaSubsystem, IID_LcaSubsystem);
_COM_SMARTPTR_TYPEDEF(LcaAppDevices, IID_LcaAppDevices);
_COM_SMARTPTR_TYPEDEF(LcaAppDevice, IID_LcaAppDevice);
_COM_SMARTPTR_TYPEDEF(LcaInterface, IID_LcaInterface);
_COM_SMARTPTR_TYPEDEF(LcaFunctionalBlocks, IID_LcaFunctionalBlocks);
_COM_SMARTPTR_TYPEDEF(LcaFunctionalBlock, IID_LcaFunctionalBlock);
_COM_SMARTPTR_TYPEDEF(LcaConfigProperties, IID_LcaConfigProperties);
_COM_SMARTPTR_TYPEDEF(LcaConfigProperty, IID_LcaConfigProperty);
_COM_SMARTPTR_TYPEDEF(LcaNetworkVariables, IID_LcaNetworkVariables);
_COM_SMARTPTR_TYPEDEF(LcaNetworkVariable, IID_LcaNetworkVariable);
_COM_SMARTPTR_TYPEDEF(LcaExtensions, IID_LcaExtensions);
_COM_SMARTPTR_TYPEDEF(LcaExtension, IID_LcaExtension);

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
