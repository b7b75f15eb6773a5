/*
 * Draws a flat check box on an owner-drawn button and keeps the check state itself, because
 * Windows holds none for that button type. PreSubclassWindow switches the type, and a click then
 * flips m_bChecked and repaints at once. DrawItem rebuilds the whole picture from the flag and the
 * caption.
 */
#include "CFlatCheckBox.h"

#include "CFlatButton.h"
#include "FlatDraw.h"

BEGIN_MESSAGE_MAP(CFlatCheckBox, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CFlatCheckBox::CFlatCheckBox()
    : m_brFace(RGB(204, 204, 204)),
      m_penShadow(PS_SOLID, 1, RGB(128, 128, 128)),
      m_penLight(PS_SOLID, 1, RGB(255, 255, 255)),
      m_penFocus(PS_SOLID, 1, RGB(153, 153, 204)),
      m_penTick(PS_SOLID, 2, RGB(255, 0, 0))
{
}

CFlatCheckBox::~CFlatCheckBox() = default;

void CFlatCheckBox::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    MakeOwnerDrawn(*this);
}

void CFlatCheckBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // An owner-drawn button turns a second quick click into a double click; a check box toggles again.
    DefWindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void CFlatCheckBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC hDC = lpDrawItemStruct->hDC;
    // The fill uses rcItem as given, so it has to come before the origin moves to the item's
    // corner; after that the box spans 0 to 12 both ways.
    CSaveDCScope saved(hDC);
    ::FillRect(hDC, &lpDrawItemStruct->rcItem, m_brFace);
    ::SetViewportOrgEx(hDC, lpDrawItemStruct->rcItem.left, lpDrawItemStruct->rcItem.top, nullptr);
    ::SelectObject(hDC, m_penShadow);
    DrawLine(hDC, 0, 0, 12, 0);
    DrawLine(hDC, 0, 0, 0, 12);
    DrawLine(hDC, 0, 11, 12, 11);
    DrawLine(hDC, 11, 12, 11, 0);
    ::SelectObject(hDC, m_penLight);
    DrawLine(hDC, 0, 12, 12, 12);
    DrawLine(hDC, 12, 12, 12, 0);
    DrawLine(hDC, 1, 1, 11, 1);
    DrawLine(hDC, 1, 1, 1, 11);
    ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hDC, TRANSPARENT);
    ::TextOutA(hDC, 16, 0, m_strText, m_strText.GetLength());
    if (m_bChecked) {
        ::SelectObject(hDC, m_penTick);
        DrawLine(hDC, 2, 3, 3, 8);
        DrawLine(hDC, 3, 9, 9, 3);
    }
    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        // Rectangle leaves out its right and bottom edges: a caption 40 pixels wide gets a frame
        // over columns 15 to 55 and rows 0 to 11.
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(hDC, m_strText, m_strText.GetLength(), &extent);
        ::SelectObject(hDC, m_penFocus);
        ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hDC, 15, 0, 16 + extent.cx, 12);
    }
}

BOOL CFlatCheckBox::OnClicked()
{
    m_bChecked = !m_bChecked;
    RepaintNow(m_hWnd);
    // FALSE lets BN_CLICKED go on to the parent, whose handler then finds the state already
    // flipped.
    return FALSE;
}
