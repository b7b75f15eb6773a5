#include "CFlatButton.h"

#include "FlatDraw.h"

BEGIN_MESSAGE_MAP(CFlatButton, CButton)
    ON_WM_GETDLGCODE()
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

void MakeOwnerDrawn(CButton& button)
{
    // The button type is a number, not a set of bits: replace it.
    button.ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

CFlatButton::CFlatButton()
    : m_brPressed(RGB(110, 110, 110)),
      m_brFace(RGB(204, 204, 204)),
      m_penShadow(PS_SOLID, 1, RGB(128, 128, 128)),
      m_penLight(PS_SOLID, 1, RGB(255, 255, 255)),
      m_penFocus(PS_SOLID, 1, RGB(153, 153, 204))
{
}

CFlatButton::~CFlatButton() = default;

void CFlatButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    m_bDefault = (GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    MakeOwnerDrawn(*this);
}

// A push button to the dialog manager: Enter presses the focused one, however it got the focus,
// else the default one.
UINT CFlatButton::OnGetDlgCode()
{
    const BOOL bDefault = m_bDefault || ::GetFocus() == m_hWnd;
    return DLGC_BUTTON | (bDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// The dialog manager moves the default between push buttons with BM_SETSTYLE; the button stays
// owner-drawn and keeps only whether it is the default.
LRESULT CFlatButton::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    m_bDefault = (wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    return DefWindowProc(BM_SETSTYLE, (wParam & ~WPARAM(BS_TYPEMASK)) | BS_OWNERDRAW, lParam);
}

// The window text is the caption shown, so that the dialog manager finds its mnemonic.
LRESULT CFlatButton::OnGetText(WPARAM wParam, LPARAM lParam)
{
    return CopyTextToBuffer(m_strText, wParam, reinterpret_cast<LPSTR>(lParam));
}

LRESULT CFlatButton::OnGetTextLength(WPARAM, LPARAM)
{
    return m_strText.GetLength();
}

void CFlatButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC hDC = lpDrawItemStruct->hDC;
    CSaveDCScope saved(hDC);
    const RECT& rc = lpDrawItemStruct->rcItem;
    const LONG l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    if (lpDrawItemStruct->itemState & ODS_SELECTED) {
        ::FillRect(hDC, &rc, m_brPressed);
    } else {
        ::FillRect(hDC, &rc, m_brFace);
        ::SelectObject(hDC, m_penShadow);
        DrawLine(hDC, l, t, r - 1, t);
        DrawLine(hDC, l, t, l, b - 1);
        DrawLine(hDC, l, b - 2, r - 1, b - 2);
        DrawLine(hDC, r - 2, b - 1, r - 2, t);
        ::SelectObject(hDC, m_penLight);
        DrawLine(hDC, l, b - 1, r - 1, b - 1);
        DrawLine(hDC, r - 1, b - 1, r - 1, t);
        DrawLine(hDC, l + 1, t + 1, r - 2, t + 1);
        DrawLine(hDC, l + 1, t + 1, l + 1, b - 2);
    }
    ::SetBkMode(hDC, TRANSPARENT);
    ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    // "&" marks the mnemonic, underlined as Windows draws it ("&&" is an ampersand).
    const UINT nFormat = DT_SINGLELINE | DT_NOCLIP | ((lpDrawItemStruct->itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0);
    SIZE extent = {0, 0};
    RECT rcText = {0, 0, 0, 0};
    if (m_strText.IsEmpty()) {
        ::GetTextExtentPoint32A(hDC, "", 0, &extent);
    } else {
        ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rcText, nFormat | DT_CALCRECT);
        extent = {rcText.right, rcText.bottom};
    }
    const int x = (l + r) / 2 - extent.cx / 2;
    const int y = (t + b) / 2 - extent.cy / 2;
    rcText = {x, y, x + extent.cx, y + extent.cy};
    ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rcText, nFormat);
    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        ::SelectObject(hDC, m_penFocus);
        ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hDC, x - 1, y - 1, (l + r) / 2 + extent.cx / 2 + 3, (t + b) / 2 + extent.cy / 2 + 3);
    }
}
