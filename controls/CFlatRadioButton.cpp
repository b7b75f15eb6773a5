/*
 * Draws a flat radio button on an owner-drawn button and does the group's exclusion itself, as
 * Windows does that only for its own automatic radio type. A click and a call from the owner both
 * go through SetCheck, which stores the flag and clears the neighbours through UncheckGroup.
 * DrawItem then paints the dot from m_bChecked.
 */
#include "CFlatRadioButton.h"

#include "CFlatButton.h"
#include "FlatDraw.h"

BEGIN_MESSAGE_MAP(CFlatRadioButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CFlatRadioButton::CFlatRadioButton()
    : m_brFace(::GetSysColor(COLOR_BTNFACE)),
      m_brDot(RGB(255, 0, 0)),
      m_penShadow(PS_SOLID, 1, RGB(128, 128, 128)),
      m_penLight(PS_SOLID, 1, RGB(255, 255, 255)),
      m_penFocus(PS_SOLID, 1, RGB(255, 0, 0))
{
}

CFlatRadioButton::~CFlatRadioButton() = default;

void CFlatRadioButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    MakeOwnerDrawn(*this);
}

void CFlatRadioButton::SetCheck(BOOL bCheck)
{
    // Without a window the flag is merely stored: there is no group to search and nothing to
    // repaint. Unchecking leaves the neighbours as they are.
    m_bChecked = bCheck;
    if (bCheck)
        UncheckGroup();
    if (m_hWnd)
        Invalidate(TRUE);
}

void CFlatRadioButton::UncheckGroup()
{
    HWND hParent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!hParent)
        return;
    // The search wraps from the last control of the group to the first, so arriving back at this
    // button ends the walk.
    for (HWND h = ::GetNextDlgGroupItem(hParent, m_hWnd, FALSE); h && h != m_hWnd;
         h = ::GetNextDlgGroupItem(hParent, h, FALSE)) {
        // Other kinds of control in the group, and windows with no permanent object, give null
        // here and are passed over.
        CFlatRadioButton* pRadio = dynamic_cast<CFlatRadioButton*>(CWnd::FromHandlePermanent(h));
        if (!pRadio)
            continue;
        pRadio->m_bChecked = FALSE;
        pRadio->Invalidate(TRUE);
    }
}

void CFlatRadioButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    HDC hDC = lpDrawItemStruct->hDC;
    CSaveDCScope saved(hDC);
    ::FillRect(hDC, &lpDrawItemStruct->rcItem, m_brFace);
    ::SetViewportOrgEx(hDC, lpDrawItemStruct->rcItem.left, lpDrawItemStruct->rcItem.top, nullptr);
    ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
    ::SelectObject(hDC, m_penLight);
    ::Ellipse(hDC, 1, 1, 12, 12);
    ::SelectObject(hDC, m_penShadow);
    ::Ellipse(hDC, 0, 0, 11, 11);
    ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hDC, TRANSPARENT);
    ::TextOutA(hDC, 16, 0, m_strText, m_strText.GetLength());
    if (m_bChecked) {
        ::SelectObject(hDC, ::GetStockObject(NULL_PEN));
        ::SelectObject(hDC, m_brDot);
        ::Ellipse(hDC, 3, 3, 9, 9);
    }
    if (lpDrawItemStruct->itemState & ODS_FOCUS) {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(hDC, m_strText, m_strText.GetLength(), &extent);
        ::SelectObject(hDC, m_penFocus);
        ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(hDC, 15, 0, 18 + extent.cx, 12);
    }
}

BOOL CFlatRadioButton::OnClicked()
{
    SetCheck(TRUE);
    // FALSE passes the click on to the parent, after the group has been updated.
    return FALSE;
}
