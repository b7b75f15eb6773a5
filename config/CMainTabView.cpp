/*
 * Hosts the program's three main pages in one tab window that fills the view. The tabs are created
 * with the view and get their real size from the first size message; a failure to create them
 * fails the view.
 */
#include "CMainTabView.h"

#include "CAppStrings.h"
#include "CConfiguration.h"
#include "CControlTabsView.h"
#include "CFanControlSettings.h"
#include "MainFrame_rc.h"
#include "TabPage.h"

IMPLEMENT_DYNCREATE(CMainTabView, CView)

BEGIN_MESSAGE_MAP(CMainTabView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CMainTabView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    if (!m_wndTabs.Create(CBCGTabWnd::STYLE_3D, CRect(0, 0, 0, 0), this, 1, CBCGTabWnd::LOCATION_TOP))
        return -1;
    m_wndTabs.SetFlatFrame(TRUE, FALSE);
    m_wndTabs.SetImageList(IDB_MAIN_TABS, 16, RGB(255, 0, 255));
    // The pages in the order the document fills and writes them.
    CreateTabPage(this, m_wndTabs, RUNTIME_CLASS(CControlTabsView), g_AppStrings.m_strControl, 0);
    CreateTabPage(this, m_wndTabs, RUNTIME_CLASS(CFanControlSettings), g_AppStrings.m_strFanControl, 1);
    CreateTabPage(this, m_wndTabs, RUNTIME_CLASS(CConfiguration), g_AppStrings.m_strConfiguration, 2);
    return 0;
}

void CMainTabView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The position arguments are ignored because of SWP_NOMOVE; just the size follows the view.
    m_wndTabs.SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

BOOL CMainTabView::OnEraseBkgnd(CDC* pDC)
{
    // Reporting the background as erased avoids flicker, since the tab window covers the client
    // area.
    return TRUE;
}
