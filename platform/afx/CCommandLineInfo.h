// CCommandLineInfo: what the program's command line asks for. ParseParam sees each argument,
// without its "/" or "-" when it is a switch (bFlag).
#pragma once

#include "afx/CString.h"

class CCommandLineInfo
{
public:
    virtual ~CCommandLineInfo() = default;

    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
    // Feeds argv[1..argc-1] to ParseParam.
    void ParseArguments(int argc, const char* const* argv);

    enum { FileNew, FileOpen, AppRegister, AppUnregister } m_nShellCommand = FileNew;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
};
