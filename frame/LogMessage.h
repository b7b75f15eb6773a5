// LogMessage: printf-style logging into the current log; never throws.
#pragma once

#include "afx/CString.h"

class CLogMessage
{
public:
    CLogMessage() = default;
    virtual ~CLogMessage() = default;

    CString m_strText;
};

void LogMessage(CLogMessage& message, const char* pszFormat, ...)
#ifdef __GNUC__
    __attribute__((format(gnu_printf, 2, 3)))
#endif
    ;
