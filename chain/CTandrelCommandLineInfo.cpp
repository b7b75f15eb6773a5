#include "CTandrelCommandLineInfo.h"

#include "afx/CWinApp.h"

void CTandrelCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (!bFlag)
        return;
    CString strSwitch(pszParam);
    strSwitch.MakeLower();
    if (strSwitch == "regserver") {
        m_bRegister = TRUE;
    } else if (strSwitch == "unregserver") {
        m_bUnregister = TRUE;
    } else {
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
        // A start by COM: the release of the last automation object ends the program.
        if (m_bRunEmbedded || m_bRunAutomated)
            AfxOleSetUserCtrl(FALSE);
    }
}
