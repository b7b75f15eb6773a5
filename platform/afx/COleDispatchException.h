// COleDispatchException: an automation error raised inside a dispatch member; it reaches the
// automation caller as DISP_E_EXCEPTION with its code and description in the EXCEPINFO.
#pragma once

#include "afx/CString.h"

class COleDispatchException
{
public:
    COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode)
        : m_wCode(wCode), m_strDescription(lpszDescription), m_dwHelpContext(nHelpID) {}

    WORD m_wCode;
    CString m_strDescription;
    DWORD m_dwHelpContext;
    SCODE m_scError = 0;
};

[[noreturn]] void AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID = 0);
