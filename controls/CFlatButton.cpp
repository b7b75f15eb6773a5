#include "CFlatButton.h"

#include "FlatDraw.h"

BEGIN_MESSAGE_MAP(CFlatButton, CButton)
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
    MakeOwnerDrawn(*this);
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
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(hDC, m_strText, m_strText.GetLength(), &extent);
    const int x = (l + r) / 2 - extent.cx / 2;
    const int y = (t + b) / 2 - extent.cy / 2;
    ::TextOutA(hDC, x, y, m_strText, m_strText.GetLength());
    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        ::SelectObject(hDC, m_penFocus);
        ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hDC, x - 1, y - 1, (l + r) / 2 + extent.cx / 2 + 3, (t + b) / 2 + extent.cy / 2 + 3);
    }
}
