#include "afx/CDialog.h"

#include "afx/CWinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOKCommand)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

BOOL CDialog::CreateFromTemplate(LPCSTR lpszTemplateName, HWND hWndParent)
{
    m_lpszTemplateName = lpszTemplateName;
    return CreateDlg(lpszTemplateName, hWndParent);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_bModal = false;
    return CreateFromTemplate(MAKEINTRESOURCEA(nIDTemplate), pParentWnd ? pParentWnd->m_hWnd : nullptr);
}

INT_PTR CDialog::DoModal()
{
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hOwner = pOwner && pOwner->m_hWnd && ::IsWindowVisible(pOwner->m_hWnd) ? pOwner->m_hWnd : nullptr;
    m_bModal = true;
    m_bEnded = false;
    m_nModalResult = -1;
    // The owner is disabled before the dialog exists, so that it never sees an enabled owner.
    const BOOL bOwnerEnabled = hOwner && ::IsWindowEnabled(hOwner);
    if (bOwnerEnabled)
        ::EnableWindow(hOwner, FALSE);
    if (!CreateFromTemplate(m_lpszTemplateName, hOwner)) {
        if (bOwnerEnabled)
            ::EnableWindow(hOwner, TRUE);
        m_bModal = false;
        return -1;
    }
    if (!m_bEnded)
        ShowWindow(SW_SHOW);
    MSG msg;
    while (!m_bEnded && m_hWnd) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // The program is ending: leave the quit message for the outer loop.
            ::PostQuitMessage(int(msg.wParam));
            break;
        }
        CWinThread* pThread = AfxGetThread();
        if (!(pThread ? pThread->PreTranslateMessage(&msg) : PreTranslateMessage(&msg))) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    if (bOwnerEnabled)
        ::EnableWindow(hOwner, TRUE);
    if (hOwner && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hOwner);
    DestroyWindow();
    m_bModal = false;
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bEnded = true;
    if (!m_bModal && m_hWnd)
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG) {
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    return m_hWnd && ::IsDialogMessageA(m_hWnd, pMsg);
}
