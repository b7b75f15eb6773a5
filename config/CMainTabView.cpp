#include "CMainTabView.h"

#include "CConfiguration.h"
#include "CControlTabsView.h"
#include "CFanControlSettings.h"
#include "TabPage.h"

IMPLEMENT_DYNCREATE(CMainTabView, CView)

BEGIN_MESSAGE_MAP(CMainTabView, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CMainTabView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // The pages in the order the document fills and writes them.
    const CRuntimeClass* const pages[] = {
        RUNTIME_CLASS(CControlTabsView), RUNTIME_CLASS(CFanControlSettings), RUNTIME_CLASS(CConfiguration),
    };
    CreateTabPages(this, this, pages, 3);
    return 0;
}

BOOL CMainTabView::OnEraseBkgnd(CDC* pDC)
{
    return TRUE;
}
