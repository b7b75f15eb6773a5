/*
 * Fills a view with a flat tab window that hosts four chart pages. OnCreate builds the tab window
 * first and then adds the pages in a fixed order, and OnSize keeps the tab window as large as the
 * view. The view draws nothing itself.
 */
#include "CControlTabsView.h"

#include "CAppStrings.h"
#include "CHeatCoolGraph.h"
#include "COutsideTempInfluence.h"
#include "CSetpointCorrection.h"
#include "CSwitchDiffNightView.h"
#include "TabPage.h"

IMPLEMENT_DYNCREATE(CControlTabsView, CView)

BEGIN_MESSAGE_MAP(CControlTabsView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CControlTabsView::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CView::PreCreateWindow(cs);
}

BOOL CControlTabsView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                              CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

int CControlTabsView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // The pages are added to this window, so it must exist first. Returning -1 makes the creation
    // of the view fail.
    if (!m_wndTabs.Create(CBCGTabWnd::STYLE_FLAT, client, this, 1, CBCGTabWnd::LOCATION_BOTTOM))
        return -1;
    m_wndTabs.SetFlatFrame(TRUE, TRUE);
    m_wndTabs.SetTabBorderSize(1);
    // The pages in the order the document fills and writes them.
    CreateTabPage(this, m_wndTabs, RUNTIME_CLASS(CHeatCoolGraph), g_AppStrings.m_strMainGraph);
    CreateTabPage(this, m_wndTabs, RUNTIME_CLASS(CSwitchDiffNightView), g_AppStrings.m_strSwitchDifference);
    CreateTabPage(this, m_wndTabs, RUNTIME_CLASS(CSetpointCorrection), g_AppStrings.m_strSetpointCorrection);
    CreateTabPage(this, m_wndTabs, RUNTIME_CLASS(COutsideTempInfluence), g_AppStrings.m_strOutsideTempInfluence);
    return 0;
}

void CControlTabsView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // SWP_NOMOVE makes the -1, -1 position ignored; only the size changes.
    m_wndTabs.SetWindowPos(nullptr, -1, -1, cx, cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

BOOL CControlTabsView::OnEraseBkgnd(CDC* pDC)
{
    // TRUE reports the background as erased, which avoids flicker behind the tab window that
    // covers the view.
    return TRUE;
}
