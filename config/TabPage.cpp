/*
 * Builds a tab page from a view's runtime class: it creates the object, checks its type, creates
 * the window as a child of the tab window, adds the tab and then sends the initial update.
 */
#include "TabPage.h"

#include "afx/CDocTemplate.h"
#include "afx/CRect.h"
#include "dock/CBCGTabWnd.h"

CView* CreateTabPage(CView* pOwner, CBCGTabWnd& tabs, const CRuntimeClass* pViewClass, LPCSTR lpszCaption,
                     UINT nImage)
{
    CObject* pObject = pViewClass->CreateObject();
    // The type check must precede the static_cast below.
    if (!pObject || !pObject->IsKindOf(RUNTIME_CLASS(CView))) {
        delete pObject;
        return nullptr;
    }
    CView* pView = static_cast<CView*>(pObject);
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    context.m_pCurrentDoc = pOwner->GetDocument();
    // A view whose window cannot be created deletes itself as the window goes.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &tabs, kTabPageId, &context))
        return nullptr;
    tabs.AddTab(pView, lpszCaption, nImage);
    pView->SendMessage(WM_INITIALUPDATE, 0, 0);
    return pView;
}
