#include "dock/CBCGFrameWnd.h"

#include "dock/CBCGWorkspace.h"

const UINT BCGM_TOOLBARMENU = ::RegisterWindowMessageA("BCGM_TOOLBARMENU");

namespace {

// The values of the main frame's placement are named after it.
const char kFrameName[] = "MainFrame";

} // namespace

IMPLEMENT_DYNCREATE(CBCGFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CBCGFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CBCGFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    CBCGWorkspace* pWorkspace = CBCGWorkspace::GetWorkspace();
    WINDOWPLACEMENT placement = {};
    if (pWorkspace && pWorkspace->LoadWindowPlacement(kFrameName, placement)) {
        // The stored rectangle, without showing the window: it is shown when the program is asked to.
        const RECT& r = placement.rcNormalPosition;
        SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

void CBCGFrameWnd::OnDestroy()
{
    CBCGWorkspace* pWorkspace = CBCGWorkspace::GetWorkspace();
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (pWorkspace && ::GetWindowPlacement(m_hWnd, &placement))
        pWorkspace->StoreWindowPlacement(kFrameName, placement);
    CFrameWnd::OnDestroy();
}
