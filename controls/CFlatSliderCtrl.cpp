/*
 * Paints a trackbar's channel and thumb through custom draw and leaves the tick marks and the
 * behaviour to the control. OnCustomDraw asks for item notifications, then sends the thumb and the
 * channel to their drawing methods. Because the drawn thumb is a fixed 15 pixels square,
 * WindowProc compares the thumb's place before and after a message and invalidates what the
 * control would miss. The focus handlers set m_bFocus, which selects the thumb's colours.
 */
#include "CFlatSliderCtrl.h"

#include "FlatDraw.h"

namespace {

// Grip dots of a thumb pointing down; a thumb pointing right takes them with x and y exchanged.
const POINT kGripDots[] = {{2, 2}, {6, 2}, {10, 2}, {4, 4}, {8, 4}, {2, 6}, {6, 6}, {10, 6}};

// The thumb drawn here covers 15 x 15 pixels from the corner of the trackbar's thumb rectangle.
const LONG kThumbSize = 15;

} // namespace

BEGIN_MESSAGE_MAP(CFlatSliderCtrl, CSliderCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CFlatSliderCtrl::CFlatSliderCtrl()
    : m_penChannel(PS_SOLID, 1, RGB(100, 100, 255)),
      m_penThumbLightFocus(PS_SOLID, 1, RGB(160, 160, 255)),
      m_penThumbLight(PS_SOLID, 1, RGB(120, 120, 180)),
      m_brThumb(RGB(192, 192, 192)),
      m_brThumbFocus(RGB(160, 160, 192)),
      m_brChannel(RGB(204, 204, 204))
{
}

CFlatSliderCtrl::~CFlatSliderCtrl() = default;

// Sending the message with SendMessage would come back through WindowProc, which asks for the
// rectangle again, without end.
RECT CFlatSliderCtrl::TrackbarThumbRect()
{
    RECT rc = {0, 0, 0, 0};
    // Straight to the trackbar: this runs inside WindowProc.
    DefWindowProc(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rc));
    return rc;
}

// The trackbar repaints only its own thumb rectangle when the thumb moves, which is narrower than
// the thumb drawn here: after any message that moved it, the drawn thumb is repainted at both places.
LRESULT CFlatSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Painting is left out so that it cannot invalidate the window again, and at WM_NCDESTROY the
    // window is about to go.
    if (!m_hWnd || message == WM_PAINT || message == WM_NCDESTROY)
        return CSliderCtrl::WindowProc(message, wParam, lParam);
    const RECT rcBefore = TrackbarThumbRect();
    const LRESULT result = CSliderCtrl::WindowProc(message, wParam, lParam);
    // Handling the message may have destroyed the window, so it is checked before the thumb is
    // queried again.
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return result;
    const RECT rcAfter = TrackbarThumbRect();
    if (!::EqualRect(&rcBefore, &rcAfter)) {
        for (const RECT& rc : {rcBefore, rcAfter}) {
            // A thumb moving from left 40 to left 46 invalidates columns 40 to 54 and 46 to 60.
            const RECT rcDrawn = {rc.left, rc.top, rc.left + kThumbSize, rc.top + kThumbSize};
            ::InvalidateRect(m_hWnd, &rcDrawn, TRUE);
        }
    }
    return result;
}

void CFlatSliderCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMCUSTOMDRAW* pDraw = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Without this answer at the first stage the trackbar sends no notifications for its single
    // items.
    if (pDraw->dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (pDraw->dwDrawStage != CDDS_ITEMPREPAINT || pDraw->dwItemSpec == TBCD_TICS)
        return;
    CSaveDCScope saved(pDraw->hdc);
    const RECT& rc = pDraw->rc;
    if (pDraw->dwItemSpec == TBCD_THUMB) {
        *pResult = CDRF_SKIPDEFAULT;
        // A thumb taller than wide belongs to a horizontal trackbar: 11 by 21 gives TRUE and the
        // shape pointing down.
        DrawThumb(pDraw->hdc, rc, rc.bottom - rc.top > rc.right - rc.left);
    } else if (pDraw->dwItemSpec == TBCD_CHANNEL) {
        *pResult = CDRF_SKIPDEFAULT;
        DrawChannel(pDraw->hdc, rc);
    }
}

void CFlatSliderCtrl::DrawThumb(HDC hDC, const RECT& rcItem, BOOL bHorizontal)
{
    const LONG l = rcItem.left, t = rcItem.top;
    // Five corners, with offsets up to 14 to match kThumbSize. With l = 20 and t = 4 the downward
    // tip is at (27, 18), and the rightward one at (34, 11).
    if (bHorizontal) {
        m_ptThumb[0] = {l, t}, m_ptThumb[1] = {l, t + 7}, m_ptThumb[2] = {l + 7, t + 14};
        m_ptThumb[3] = {l + 14, t + 7}, m_ptThumb[4] = {l + 14, t};
    } else {
        m_ptThumb[0] = {l, t}, m_ptThumb[1] = {l, t + 14}, m_ptThumb[2] = {l + 7, t + 14};
        m_ptThumb[3] = {l + 14, t + 7}, m_ptThumb[4] = {l + 7, t};
    }
    ::SelectObject(hDC, m_bFocus ? m_brThumbFocus : m_brThumb);
    ::SelectObject(hDC, ::GetStockObject(BLACK_PEN));
    ::Polygon(hDC, m_ptThumb, 5);

    ::SelectObject(hDC, m_bFocus ? m_penThumbLightFocus : m_penThumbLight);
    DrawLine(hDC, l + 1, t + 1, l + 1, bHorizontal ? t + 7 : t + 13);
    DrawLine(hDC, l + 1, t + 1, bHorizontal ? l + 13 : l + 7, t + 1);

    const COLORREF crLight = m_bFocus ? RGB(166, 202, 240) : RGB(255, 255, 255);
    const COLORREF crDark = m_bFocus ? RGB(60, 60, 80) : RGB(0, 0, 0);
    for (const POINT& dot : kGripDots) {
        // The dot {10, 2} lands at l + 10, t + 2 on a downward thumb and at l + 2, t + 10 on a
        // rightward one.
        const LONG x = l + (bHorizontal ? dot.x : dot.y);
        const LONG y = t + (bHorizontal ? dot.y : dot.x);
        ::SetPixel(hDC, x, y, crLight);
        ::SetPixel(hDC, x + 1, y + 1, crDark);
    }
}

void CFlatSliderCtrl::DrawChannel(HDC hDC, const RECT& rcItem)
{
    const LONG l = rcItem.left, t = rcItem.top, r = rcItem.right, b = rcItem.bottom;
    ::FillRect(hDC, &rcItem, m_brChannel);
    ::SelectObject(hDC, m_penChannel);
    DrawLine(hDC, l, t, r, t);
    DrawLine(hDC, l, t, l, b);
    DrawLine(hDC, l, b - 1, r, b - 1);
    DrawLine(hDC, r - 1, b - 1, r - 1, t);
    ::SelectObject(hDC, ::GetStockObject(WHITE_PEN));
    // r and b lie just outside the filled rectangle, so the white edge falls one pixel beyond it.
    DrawLine(hDC, l, b, r, b);
    DrawLine(hDC, r, b, r, t);
}

void CFlatSliderCtrl::OnSetFocus(CWnd* pOldWnd)
{
    // The trackbar handles the focus change first; the full repaint then shows the thumb in its
    // new colours.
    Default();
    m_bFocus = TRUE;
    Invalidate(TRUE);
}

void CFlatSliderCtrl::OnKillFocus(CWnd* pNewWnd)
{
    Default();
    m_bFocus = FALSE;
    Invalidate(TRUE);
}
