/*
 * Sorts command-line arguments into a shell command, a file name and two run flags; a later switch
 * can replace the shell command set earlier.
 */
#include "afx/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (!bFlag) {
        // Only the first plain argument counts; further ones change nothing.
        if (m_strFileName.IsEmpty()) {
            m_strFileName = pszParam;
            m_nShellCommand = FileOpen;
        }
    } else if (lstrcmpiA(pszParam, "Embedding") == 0) {
        m_bRunEmbedded = TRUE;
    } else if (lstrcmpiA(pszParam, "Automation") == 0) {
        m_bRunAutomated = TRUE;
    } else if (lstrcmpiA(pszParam, "Regserver") == 0 || lstrcmpiA(pszParam, "Register") == 0) {
        m_nShellCommand = AppRegister;
    } else if (lstrcmpiA(pszParam, "Unregserver") == 0 || lstrcmpiA(pszParam, "Unregister") == 0) {
        m_nShellCommand = AppUnregister;
    }
}

void CCommandLineInfo::ParseArguments(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // A lone "/" becomes a switch with empty text, which matches no name and is ignored.
        const BOOL bFlag = arg[0] == '/' || arg[0] == '-';
        ParseParam(bFlag ? arg + 1 : arg, bFlag, i == argc - 1);
    }
}
