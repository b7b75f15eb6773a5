/*
 * Keeps a document's list of views and carries titles, updates and closing to them. AddView and
 * RemoveView change the list and the view's back pointer together, so the two agree.
 * OnCloseDocument takes down the windows first, then empties the document and deletes it if
 * m_bAutoDelete was set; the destructor unlinks any remaining views and tells the template.
 */
#include "afx/CDocument.h"

#include "afx/CDocTemplate.h"
#include "afx/CFrameWnd.h"
#include "afx/CView.h"
#include "afx/CWinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument()
{
    AfxOleLockApp();
}

CDocument::~CDocument()
{
    // Views outliving the document must not reach it.
    for (CView* pView : m_views)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
    AfxOleUnlockApp();
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_bModified = FALSE;
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Closing the frames destroys the views; keep the document until that is done.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_views.empty()) {
        CView* pView = m_views.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && pFrame->m_hWnd)
            pFrame->DestroyWindow();
        else
            pView->DestroyWindow();
        // A view that did not leave the list when its window went is removed here, otherwise the
        // loop would not end.
        if (!m_views.empty() && m_views.front() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::OnFinalRelease()
{
    OnCloseDocument();
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    for (CView* pView : m_views) {
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::AddView(CView* pView)
{
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    for (auto it = m_views.begin(); it != m_views.end(); ++it) {
        if (*it == pView) {
            m_views.erase(it);
            pView->m_pDocument = nullptr;
            return;
        }
    }
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A position is the view's index plus one, which leaves null free to mean the end.
    return m_views.empty() ? nullptr : reinterpret_cast<POSITION>(size_t(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    // With two views, position 1 returns the first and becomes 2; position 2 returns the second
    // and becomes null.
    const size_t index = reinterpret_cast<size_t>(rPosition) - 1;
    CView* pView = index < m_views.size() ? m_views[index] : nullptr;
    rPosition = index + 1 < m_views.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (CView* pView : m_views) {
        // The sender is skipped, as the view that made the change; a null sender updates every
        // view.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}
