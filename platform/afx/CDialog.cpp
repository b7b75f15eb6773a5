#include "afx/CDialog.h"

#include "afx/CWinApp.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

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
    if (!m_hWnd)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_EXECUTE))
        MoveDefaultToFocus();
    if ((pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && FocusSharedMnemonic(pMsg))
        return TRUE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

namespace {
char Upper(char c)
{
    return char(UINT_PTR(::CharUpperA(LPSTR(UINT_PTR(BYTE(c))))));
}

// The letter after the caption's '&' ("&&" is an ampersand shown), or 0; only buttons and labels
// have one, and only while they and the windows around them up to the dialog are shown and enabled.
char Mnemonic(HWND hDlg, HWND hControl)
{
    for (HWND h = hControl; h && h != hDlg; h = ::GetParent(h))
        if ((::GetWindowLongA(h, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
            return 0;
    if (!(::SendMessageA(hControl, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_STATIC)))
        return 0;
    char text[128] = "";
    ::GetWindowTextA(hControl, text, sizeof(text));
    for (const char* p = text; (p = std::strchr(p, '&')) != nullptr && p[1]; p += 2)
        if (p[1] != '&')
            return Upper(p[1]);
    return 0;
}
} // namespace

// The dialog manager presses the first button it finds with the letter. A letter that more than
// one control has instead moves the focus to the next of them after the focused one, in tab order,
// and presses nothing; a label passes the focus on to the control after it.
BOOL CDialog::FocusSharedMnemonic(const MSG* pMsg)
{
    if (pMsg->message == WM_CHAR) {
        const LRESULT code = ::SendMessageA(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, LPARAM(pMsg));
        if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE))
            return FALSE;
    } else if (pMsg->message != WM_SYSCHAR) {
        return FALSE;
    }
    const char key = Upper(char(pMsg->wParam));
    if (!key)
        return FALSE;
    // Every control in tab order, starting after the focused one.
    std::vector<HWND> controls;
    ::EnumChildWindows(m_hWnd, [](HWND h, LPARAM p) {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
    }, LPARAM(&controls));
    const auto focus = std::find(controls.begin(), controls.end(), pMsg->hwnd);
    std::rotate(controls.begin(), focus == controls.end() ? focus : focus + 1, controls.end());

    std::vector<HWND> sharing;
    std::copy_if(controls.begin(), controls.end(), std::back_inserter(sharing),
                 [&](HWND h) { return Mnemonic(m_hWnd, h) == key; });
    if (sharing.size() < 2)
        return FALSE;
    HWND hNext = sharing.front();
    if (::SendMessageA(hNext, WM_GETDLGCODE, 0, 0) & DLGC_STATIC)
        hNext = ::GetNextDlgTabItem(m_hWnd, hNext, FALSE);
    if (hNext)
        SendMessage(WM_NEXTDLGCTL, WPARAM(hNext), TRUE);
    return TRUE;
}

// The dialog manager gives Enter to the focused push button when that is the default one, else to
// the dialog's default. It moves the default with the focus only when Tab or an arrow moves it; a
// button that was clicked, or that got the focus back when a modal dialog closed, is made the
// default here, and with the focus on any other control the dialog's default is again.
void CDialog::MoveDefaultToFocus()
{
    HWND hFocus = ::GetFocus();
    if (!hFocus || !::IsChild(m_hWnd, hFocus))
        return;
    const LRESULT code = ::SendMessageA(hFocus, WM_GETDLGCODE, 0, 0);
    if (code & DLGC_DEFPUSHBUTTON)
        return;
    if (code & DLGC_UNDEFPUSHBUTTON) {
        SendMessage(WM_NEXTDLGCTL, WPARAM(hFocus), TRUE);
        return;
    }
    const DWORD defId = DWORD(SendMessage(DM_GETDEFID, 0, 0));
    if (HIWORD(defId) == DC_HASDEFID)
        SendMessage(DM_SETDEFID, LOWORD(defId), 0);
}
