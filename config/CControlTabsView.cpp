#include "CControlTabsView.h"

#include "CHeatCoolGraph.h"
#include "COutsideTempInfluence.h"
#include "CSetpointCorrection.h"
#include "CSwitchDiffNightView.h"
#include "TabPage.h"

IMPLEMENT_DYNCREATE(CControlTabsView, CView)

BEGIN_MESSAGE_MAP(CControlTabsView, CView)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CControlTabsView::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // The pages in the order the document fills and writes them.
    const CRuntimeClass* const pages[] = {
        RUNTIME_CLASS(CHeatCoolGraph), RUNTIME_CLASS(CSwitchDiffNightView), RUNTIME_CLASS(CSetpointCorrection),
        RUNTIME_CLASS(COutsideTempInfluence),
    };
    CreateTabPages(this, this, pages, 4);
    return 0;
}

BOOL CControlTabsView::OnEraseBkgnd(CDC* pDC)
{
    return TRUE;
}
