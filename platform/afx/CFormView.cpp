#include "afx/CFormView.h"

IMPLEMENT_DYNAMIC(CFormView, CView)

BOOL CFormView::Create(LPCSTR, LPCSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    JoinDocument(pContext);
    if (!CreateDlg(m_lpszTemplateName, pParentWnd ? pParentWnd->m_hWnd : nullptr))
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, LONG_PTR(nID));
    MoveWindow(&rect, FALSE);
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG) {
        // Focus stays where it is until the view is shown.
        *pResult = FALSE;
        return TRUE;
    }
    return CView::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    // The windows around the view first (tab windows, the frame's accelerators): the dialog
    // navigation below takes every key it sees.
    for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h)) {
        CWnd* p = CWnd::FromHandlePermanent(h);
        if (p && p->PreTranslateMessage(pMsg))
            return TRUE;
        if (!(::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD))
            break;
    }
    return m_hWnd && ::IsDialogMessageA(m_hWnd, pMsg);
}
