/*
 * Paints a progress bar whose caption changes colour where the bar passes beneath it. OnEraseBkgnd
 * draws a two-pixel frame, and OnPaint fills the area inside it from the control's range and
 * position. A vertical bar gets no caption.
 */
#include "CTextProgressCtrl.h"

#include "FlatDraw.h"

BEGIN_MESSAGE_MAP(CTextProgressCtrl, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTextProgressCtrl::CTextProgressCtrl()
    : m_brBar(RGB(153, 153, 204)),
      m_brBackground(RGB(204, 204, 204)),
      m_penShadow(PS_SOLID, 1, RGB(128, 128, 128)),
      m_penWhite(PS_SOLID, 1, RGB(255, 255, 255))
{
}

CTextProgressCtrl::~CTextProgressCtrl() = default;

void CTextProgressCtrl::OnSetFocus(CWnd* pOldWnd)
{
    Default();
}

// The caption centred on the bar in one colour and again in white one pixel right and down.
void CTextProgressCtrl::DrawCaption(HDC hDC, const RECT& rcBar, COLORREF crText)
{
    RECT rc = rcBar;
    ::SetTextColor(hDC, crText);
    ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::OffsetRect(&rc, 1, 1);
    ::SetTextColor(hDC, RGB(255, 255, 255));
    ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CTextProgressCtrl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    {
        // The inner block restores font, text colour and clipping before EndPaint gives the DC
        // back.
        CSaveDCScope saved(hDC);
        RECT rcBar;
        GetClientRect(&rcBar);
        ::InflateRect(&rcBar, -2, -2);
        int nLower = 0, nUpper = 0;
        GetRange(nLower, nUpper);
        const int span = nUpper - nLower;
        const int pos = GetPos();
        const LONG width = rcBar.right - rcBar.left;
        const LONG height = rcBar.bottom - rcBar.top;
        RECT rcFilled = rcBar;
        RECT rcEmpty = rcBar;
        const bool bVertical = (GetStyle() & PBS_VERTICAL) != 0;
        if (bVertical) {
            // An empty range would divide by zero, so it counts as nothing filled.
            rcFilled.top = span ? rcBar.bottom - height * pos / span : rcBar.bottom;
            rcEmpty.bottom = rcFilled.top;
        } else {
            // Multiplying before dividing keeps the fraction in integer arithmetic: in a range of
            // 0 to 100, position 25 of a 200 pixel width gives 200 * 25 / 100 = 50.
            rcFilled.right = span ? rcBar.left + width * pos / span : rcBar.left;
            rcEmpty.left = rcFilled.right;
        }
        ::FillRect(hDC, &rcEmpty, m_brBackground);
        if (!bVertical) {
            ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
            ::SetBkMode(hDC, TRANSPARENT);
            // Drawn over the whole width before the bar, which then covers the part it has
            // reached.
            DrawCaption(hDC, rcBar, RGB(128, 128, 128));
        }
        ::FillRect(hDC, &rcFilled, m_brBar);
        if (!bVertical) {
            SIZE extent = {0, 0};
            ::GetTextExtentPoint32A(hDC, m_strText, m_strText.GetLength(), &extent);
            // Repeats the centring of DrawCaption to find the caption's corner. The clip ends at
            // the bar's edge, so the second caption leaves the text beyond it in the first colour.
            const LONG left = rcBar.left + (width - extent.cx) / 2;
            const LONG top = rcBar.top + (height - extent.cy) / 2;
            ::IntersectClipRect(hDC, left, top, rcFilled.right, rcFilled.bottom);
            DrawCaption(hDC, rcBar, RGB(60, 60, 80));
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

BOOL CTextProgressCtrl::OnEraseBkgnd(CDC* pDC)
{
    // The window DC reaches the whole window, so the rectangle is moved to start at (0, 0) to
    // match its coordinates.
    HDC hDC = ::GetWindowDC(m_hWnd);
    RECT rc;
    GetWindowRect(&rc);
    ::OffsetRect(&rc, -rc.left, -rc.top);
    {
        CSaveDCScope saved(hDC);
        ::SelectObject(hDC, m_penShadow);
        // LineTo leaves out the end point, so the next line starts exactly there and supplies the
        // corner pixel.
        DrawLine(hDC, 0, rc.bottom - 1, 0, 0);
        DrawLine(hDC, 0, 0, rc.right - 1, 0);
        DrawLine(hDC, rc.right - 2, 1, rc.right - 2, rc.bottom - 2);
        DrawLine(hDC, rc.right - 2, rc.bottom - 2, 0, rc.bottom - 2);
        ::SelectObject(hDC, m_penWhite);
        DrawLine(hDC, 1, rc.bottom - 2, 1, 1);
        DrawLine(hDC, 1, 1, rc.right - 2, 1);
        DrawLine(hDC, rc.right - 1, 0, rc.right - 1, rc.bottom - 1);
        DrawLine(hDC, rc.right - 1, rc.bottom - 1, 0, rc.bottom - 1);
    }
    ::ReleaseDC(m_hWnd, hDC);
    return TRUE;
}
