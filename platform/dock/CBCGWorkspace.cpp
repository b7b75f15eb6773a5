/*
 * Stores a frame's normal rectangle and show command as profile integers and reads them back. Both
 * directions use one table of value names and the section chosen with SetRegistryBase, so that
 * section must be the same for storing and loading. Without a running application or its registry
 * key, both give FALSE.
 */
#include "dock/CBCGWorkspace.h"

#include "afx/CWinApp.h"

namespace {

// Indexed in step with the values arrays below: for a frame "Main", entry 0 gives "MainLeft" and
// entry 4 "MainShowCmd".
const char* const kPlacementValues[] = {"Left", "Top", "Right", "Bottom", "ShowCmd"};

} // namespace

void CBCGWorkspace::SetRegistryBase(LPCSTR lpszSectionName)
{
    m_strRegSection = lpszSectionName && *lpszSectionName ? lpszSectionName : "Settings";
}

CBCGWorkspace* CBCGWorkspace::GetWorkspace()
{
    return dynamic_cast<CBCGWorkspace*>(AfxGetApp());
}

BOOL CBCGWorkspace::StoreWindowPlacement(LPCSTR lpszFrame, const WINDOWPLACEMENT& placement)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->m_pszRegistryKey)
        return FALSE;
    const int values[] = {int(placement.rcNormalPosition.left), int(placement.rcNormalPosition.top),
                          int(placement.rcNormalPosition.right), int(placement.rcNormalPosition.bottom),
                          int(placement.showCmd)};
    BOOL bResult = TRUE;
    for (int i = 0; i < 5; ++i)
        bResult &= pApp->WriteProfileInt(m_strRegSection, CString(lpszFrame) + kPlacementValues[i], values[i]);
    return bResult;
}

BOOL CBCGWorkspace::LoadWindowPlacement(LPCSTR lpszFrame, WINDOWPLACEMENT& placement)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !pApp->m_pszRegistryKey)
        return FALSE;
    // The default returned for an absent value; 0 or -1 would not do, as both are valid
    // coordinates.
    const int kMissing = int(0x80000000);
    int values[5];
    for (int i = 0; i < 5; ++i) {
        values[i] = int(pApp->GetProfileInt(m_strRegSection, CString(lpszFrame) + kPlacementValues[i], kMissing));
        if (values[i] == kMissing)
            return FALSE;
    }
    // An empty rectangle, such as left 100 with right 100, is refused while placement is still
    // untouched.
    if (values[2] <= values[0] || values[3] <= values[1])
        return FALSE;
    placement.length = sizeof(placement);
    placement.flags = 0;
    placement.rcNormalPosition = {values[0], values[1], values[2], values[3]};
    placement.showCmd = UINT(values[4]);
    return TRUE;
}

void BCGCBCleanUp()
{
    // The kit keeps no process-wide objects beyond the window classes, which go with the process.
}
