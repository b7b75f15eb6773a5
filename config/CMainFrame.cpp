/*
 * Sets up the main window with its menu, caption and small icon, taking the wording from the
 * global text table, which has to be filled before the window is created. The base class creates
 * the window first, because the menu, caption and icon steps all need a live handle. Later
 * handlers enforce the minimum size and open the toolbar's context menu.
 */
#include "CMainFrame.h"

#include "PictureFile.h"

#include "CAppStrings.h"
#include "MainFrame_rc.h"

#include "afx/CWinApp.h"
#include "dock/CBCGPopupMenu.h"

IMPLEMENT_DYNCREATE(CMainFrame, CBCGFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CBCGFrameWnd)
    ON_WM_CREATE()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(BCGM_TOOLBARMENU, OnToolbarContextMenu)
END_MESSAGE_MAP()

CMainFrame::~CMainFrame()
{
    // Setting a window's icon leaves ownership with the caller, so the handle loaded in OnCreate
    // is released here.
    if (m_hSmallIcon)
        ::DestroyIcon(m_hSmallIcon);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Without this style the framework does not add the document's title to the caption, so the
    // text set by OnCreate stands.
    cs.style &= ~DWORD(FWS_ADDTOTITLE);
    return CBCGFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CBCGFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    ReplaceMenuTexts();
    SetWindowText(g_AppStrings.m_strTitle);
    m_hSmallIcon = static_cast<HICON>(LoadImageFromCurrentFolder("omb_icon.ico", IMAGE_ICON, 16, 16, 0));
    // A missing icon file does not stop the window from being created.
    if (m_hSmallIcon)
        SetIcon(m_hSmallIcon, FALSE);
    return 0;
}

void CMainFrame::ReplaceMenuTexts()
{
    HMENU hMenu = ::GetMenu(m_hWnd);
    if (!hMenu)
        return;
    // The pop-ups by position, keeping their items.
    const CString* const popups[] = {&g_AppStrings.m_strActions, &g_AppStrings.m_strHelp};
    // A pop-up has no command ID, so it is addressed by its position; the array must follow the
    // order of the menu bar.
    for (UINT i = 0; i < 2; ++i) {
        HMENU hPopup = ::GetSubMenu(hMenu, int(i));
        if (hPopup)
            ::ModifyMenuA(hMenu, i, MF_BYPOSITION | MF_STRING | MF_POPUP, UINT_PTR(hPopup), *popups[i]);
    }
    const struct { UINT nID; const CString* pText; } commands[] = {
        {ID_APP_EXIT, &g_AppStrings.m_strExit},
        {ID_APP_ABOUT, &g_AppStrings.m_strAbout},
        {ID_APPLY_CHANGES, &g_AppStrings.m_strApplyChanges},
    };
    for (const auto& command : commands)
        ::ModifyMenuA(hMenu, command.nID, MF_BYCOMMAND | MF_STRING, command.nID, *command.pText);
    ::DrawMenuBar(m_hWnd);
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = kMinWidth;
    lpMMI->ptMinTrackSize.y = kMinHeight;
    CBCGFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CBCGFrameWnd::OnSize(nType, cx, cy);
}

LRESULT CMainFrame::OnToolbarContextMenu(WPARAM wParam, LPARAM lParam)
{
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_POPUP_TOOLBAR));
    if (!hMenu)
        return 0;
    if (HMENU hPopup = ::GetSubMenu(hMenu, 0))
        (new CBCGPopupMenu)->Create(this, short(LOWORD(lParam)), short(HIWORD(lParam)), hPopup);
    ::DestroyMenu(hMenu);
    return 0;
}
