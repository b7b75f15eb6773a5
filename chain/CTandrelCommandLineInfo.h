// CTandrelCommandLineInfo: the chain tool's command line: "regserver" and "unregserver" with "/"
// or "-" in any case; the class library's own switches go to the base.
#pragma once

#include "afx/CCommandLineInfo.h"

class CTandrelCommandLineInfo : public CCommandLineInfo
{
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    BOOL m_bRegister = FALSE;
    BOOL m_bUnregister = FALSE;
};
