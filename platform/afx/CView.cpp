/*
 * Ties a child window to its document. Creation joins the document first and makes the window
 * second; painting goes from OnPaint to the derived class's OnDraw, and commands the view does not
 * handle pass on to the document. The view deletes itself after its window is gone, and its
 * destructor leaves the document.
 */
#include "afx/CView.h"

#include "afx/CDocTemplate.h"
#include "afx/CDocument.h"
#include "afx/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    // Climbs through the parents, skipping windows without a permanent CWnd, since splitters or
    // other panes may lie between view and frame.
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h)) {
        CWnd* p = FromHandlePermanent(h);
        if (p && p->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

BOOL CView::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // Done before the window exists, so handlers that run during creation already find the
    // document joined.
    JoinDocument(pContext);
    return CWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext);
}

void CView::JoinDocument(CCreateContext* pContext)
{
    if (pContext && pContext->m_pCurrentDoc && !m_pDocument)
        pContext->m_pCurrentDoc->AddView(this);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, AFX_MSG* pMsg)
{
    if (CWnd::OnCmdMsg(nID, nCode, pMsg))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pMsg);
}

void CView::OnPaint()
{
    // CPaintDC validates the update region; without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    if (m_bInitialUpdateSent)
        return 0;
    m_bInitialUpdateSent = true;
    OnInitialUpdate();
    return 0;
}

void CView::PostNcDestroy()
{
    // The view must therefore come from new and not be touched after its window is destroyed.
    delete this;
}
