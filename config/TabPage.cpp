#include "TabPage.h"

#include "afx/CDocTemplate.h"
#include "afx/CRect.h"

CView* CreateTabPage(CView* pOwner, CWnd* pParent, const CRuntimeClass* pViewClass)
{
    CObject* pObject = pViewClass->CreateObject();
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CView))) {
        delete pObject;
        return nullptr;
    }
    CView* pView = static_cast<CView*>(pObject);
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pOwner->GetDocument();
    // A view whose window cannot be created deletes itself as the window goes.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, kTabPageId, &context))
        return nullptr;
    pView->SendMessage(WM_INITIALUPDATE, 0, 0);
    return pView;
}

void CreateTabPages(CView* pOwner, CWnd* pParent, const CRuntimeClass* const* pViewClasses, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        CreateTabPage(pOwner, pParent, pViewClasses[i]);
}
