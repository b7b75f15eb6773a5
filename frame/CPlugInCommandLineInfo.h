// CPlugInCommandLineInfo: the plug-in's own switches "regserver", "unregserver" and "debugplugin"
// (after "/" or "-", any case); other switches go to the base, other arguments are ignored.
#pragma once

#include "afx/CCommandLineInfo.h"

class CPlugInCommandLineInfo : public CCommandLineInfo
{
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    BOOL m_bRegister = FALSE;
    BOOL m_bUnregister = FALSE;
    BOOL m_bDebugPlugIn = FALSE;
};
