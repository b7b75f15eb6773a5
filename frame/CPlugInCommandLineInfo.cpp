/*
 * Compares a lower-case copy of each switch with the three names, so /RegServer sets m_bRegister,
 * while the base gets other switches in their original spelling.
 */
#include "CPlugInCommandLineInfo.h"

void CPlugInCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (!bFlag)
        return;
    CString strSwitch(pszParam);
    strSwitch.MakeLower();
    if (strSwitch == "regserver")
        m_bRegister = TRUE;
    else if (strSwitch == "unregserver")
        m_bUnregister = TRUE;
    else if (strSwitch == "debugplugin")
        m_bDebugPlugIn = TRUE;
    else
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}
