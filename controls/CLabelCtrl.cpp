/*
 * Paints a static control as a label with its own colours, font, alignment, rotation, background
 * bitmap, flashing, hover highlight and link behaviour. m_strText holds the plain caption, while
 * the window text may differ from it for vertical or flashing text; m_bInternalText tells
 * WindowProc which of the two a text message means. The setters store a property, mostly repaint,
 * and with one exception return the label so that calls can be chained. OnPaint builds the picture
 * from these fields, unless m_bDefaultPaint hands painting to the static control, which then takes
 * its colours from CtlColor. Timers and mouse tracking change the flash and highlight state that
 * painting reads.
 */
#include "CLabelCtrl.h"

#include "CRotatedText.h"
#include "FlatDraw.h"

#include "afx/CWinApp.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

namespace {

// Separate ids let both flashes run at the same time, each with its own interval.
const UINT_PTR kTimerFlashText = 1;
const UINT_PTR kTimerFlashBk = 2;
const DWORD kHoverTime = 50;
// The order matters: a position in these tables is the index that the index getters return and
// that CRotatedText receives.
const DWORD kHorzFlags[] = {LABEL_ALIGN_LEFT, LABEL_ALIGN_CENTER, LABEL_ALIGN_RIGHT};
const DWORD kVertFlags[] = {LABEL_ALIGN_TOP, LABEL_ALIGN_VCENTER, LABEL_ALIGN_BOTTOM};

// Index of the first of the three flags present, or -1.
int FirstFlag(DWORD dwAlignment, const DWORD (&flags)[3])
{
    for (int i = 0; i < 3; ++i)
        if (dwAlignment & flags[i])
            return i;
    return -1;
}

// Index for painting: the last of the three flags present wins, 0 without any.
int PaintIndex(DWORD dwAlignment, const DWORD (&flags)[3])
{
    // With the left and right flags both set this gives 2, where FirstFlag gives 0.
    if (dwAlignment & flags[2])
        return 2;
    return (dwAlignment & flags[1]) ? 1 : 0;
}

} // namespace

// Text, hover and leave messages are not in the map; WindowProc takes them before it is consulted.
BEGIN_MESSAGE_MAP(CLabelCtrl, CStatic)
    ON_WM_ENABLE()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CLabelCtrl::CLabelCtrl()
    : m_crBkColor(::GetSysColor(COLOR_BTNFACE)),
      m_crTextBkColor(::GetSysColor(COLOR_BTNFACE)),
      m_crTextColor(::GetSysColor(COLOR_WINDOWTEXT)),
      m_crHighlightColor(::GetSysColor(COLOR_HIGHLIGHT)),
      m_crNormalTextColor(::GetSysColor(COLOR_WINDOWTEXT))
{
    // The colours in the initialiser list must be set by now, since the brush is made from one of
    // them. m_lf starts as the default GUI font, and the font setters later change single fields
    // of it.
    m_hBkBrush = ::CreateSolidBrush(m_crBkColor);
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_lf), &m_lf);
    m_font.CreateFontIndirect(&m_lf);
}

CLabelCtrl::~CLabelCtrl()
{
    // The label owns the bitmap, the font and the brush. The link cursor is not released here.
    if (m_hBkBitmap)
        ::DeleteObject(m_hBkBitmap);
    m_font.DeleteObject();
    if (m_hBkBrush)
        ::DeleteObject(m_hBkBrush);
}

BOOL CLabelCtrl::DestroyWindow()
{
    return CWnd::DestroyWindow();
}

// Does nothing before the window exists, so a property set early simply shows at the first paint.
// The global function of the same name needs its :: here, as this method hides it.
void CLabelCtrl::RepaintNow()
{
    if (m_hWnd)
        ::RepaintNow(m_hWnd);
}

// The flag makes WM_SETTEXT leave m_strText alone, so a stacked or blanked text never replaces the
// real caption.
void CLabelCtrl::SetWindowTextInternal(LPCSTR lpszText)
{
    m_bInternalText = TRUE;
    SetWindowText(lpszText);
    m_bInternalText = FALSE;
}

// Puts a line break between characters: "ABC" becomes "A\nB\nC", while an empty or one-character
// text comes back unchanged.
CString CLabelCtrl::MakeVerticalText(const CString& strText)
{
    CString strVertical;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (i > 0)
            strVertical += '\n';
        strVertical += strText[i];
    }
    return strVertical;
}

// This brush serves CtlColor under default painting, so it must follow m_crBkColor; OnPaint makes
// a brush of its own.
void CLabelCtrl::RecreateBkBrush()
{
    if (m_hBkBrush)
        ::DeleteObject(m_hBkBrush);
    m_hBkBrush = ::CreateSolidBrush(m_crBkColor);
}

void CLabelCtrl::ReconstructFont()
{
    // The old font has to be released before m_font can take the new handle built from m_lf.
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lf);
    RepaintNow();
}

CLabelCtrl& CLabelCtrl::SetText(LPCSTR lpszText)
{
    m_strText = lpszText;
    // m_strText keeps the plain form, so vertical layout can be switched off again without loss.
    if (m_hWnd)
        SetWindowTextInternal(m_bVertical ? MakeVerticalText(m_strText) : m_strText);
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetBkColor(COLORREF crBkgnd)
{
    m_bSysBkColor = FALSE;
    m_crBkColor = crBkgnd;
    RecreateBkBrush();
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetTextColor(COLORREF crText)
{
    m_crTextColor = crText;
    // The second copy is what WM_MOUSELEAVE restores after the highlight has overwritten
    // m_crTextColor.
    m_crNormalTextColor = crText;
    m_bSysTextColor = FALSE;
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetHighlightColor(COLORREF crHighlight)
{
    m_crHighlightColor = crHighlight;
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetHoverHighlight(BOOL bHoverHighlight)
{
    m_bHoverHighlight = bHoverHighlight;
    return *this;
}

CLabelCtrl& CLabelCtrl::SetBorder(BOOL bBorder)
{
    // SWP_FRAMECHANGED makes Windows work out the frame again; without it a changed border style
    // would not show reliably.
    ModifyStyle(bBorder ? 0 : WS_BORDER, bBorder ? WS_BORDER : 0, SWP_FRAMECHANGED);
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetFontSize(int nSize)
{
    // Passed on as lfHeight: a positive value is the cell height, a negative one the character
    // height.
    m_lf.lfHeight = nSize;
    ReconstructFont();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetFontUnderline(BOOL bUnderline)
{
    m_lf.lfUnderline = BYTE(bUnderline);
    ReconstructFont();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetFontBold(BOOL bBold)
{
    m_lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    ReconstructFont();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetFontItalic(BOOL bItalic)
{
    m_lf.lfItalic = BYTE(bItalic);
    ReconstructFont();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetFontName(LPCSTR lpszFaceName)
{
    // lstrcpynA counts the terminator, so at most LF_FACESIZE - 1 characters of the name are kept.
    lstrcpynA(m_lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    ReconstructFont();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetLink(BOOL bLink)
{
    // Affects clicks alone; the cursor for a link is set separately with SetLinkCursor.
    m_bLink = bLink;
    return *this;
}

CLabelCtrl& CLabelCtrl::SetLinkCursor(UINT nId)
{
    // A cursor loaded this way is shared by the system and needs no destroying.
    m_hLinkCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nId));
    return *this;
}

CLabelCtrl& CLabelCtrl::SetLinkCursor(HCURSOR hCursor)
{
    // The handle is stored without taking ownership, so it has to stay valid as long as the label
    // uses it.
    m_hLinkCursor = hCursor;
    return *this;
}

CLabelCtrl& CLabelCtrl::SetTextBkColor(COLORREF crTextBk)
{
    m_crTextBkColor = crTextBk;
    m_bSysTextBkColor = FALSE;
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetSysBkColor()
{
    m_crBkColor = ::GetSysColor(COLOR_BTNFACE);
    // With the flag set, painting asks for the system colour afresh each time; the stored colour
    // and the brush keep the value read here.
    m_bSysBkColor = TRUE;
    RecreateBkBrush();
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetSysTextBkColor()
{
    m_crTextBkColor = ::GetSysColor(COLOR_BTNFACE);
    m_bSysTextBkColor = TRUE;
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetSysTextColor()
{
    m_crTextColor = ::GetSysColor(COLOR_WINDOWTEXT);
    m_bSysTextColor = TRUE;
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetAlignment(DWORD dwAlignment)
{
    // A horizontal flag replaces the whole alignment and the vertical flag is added to it; without
    // a horizontal flag the current horizontal one stays and the vertical flag replaces the current one.
    const int h = FirstFlag(dwAlignment, kHorzFlags);
    // From right and bottom, passing the centre flag gives centre with no vertical flag, and
    // passing the vertical centre flag gives right and vertical centre. Passing 0 changes nothing.
    const DWORD dwHorz = h >= 0 ? kHorzFlags[h] : GetHorzAlignment();
    DWORD dwVert = h >= 0 ? 0 : GetVertAlignment();
    if (dwAlignment & LABEL_ALIGN_BOTTOM)
        dwVert = LABEL_ALIGN_BOTTOM;
    else if (dwAlignment & LABEL_ALIGN_VCENTER)
        dwVert = LABEL_ALIGN_VCENTER;
    else if (dwAlignment & LABEL_ALIGN_TOP)
        dwVert = LABEL_ALIGN_TOP;
    m_dwAlignment = dwHorz | dwVert;
    // The style follows for the static's own painting. SS_CENTER is 1 and SS_RIGHT is 2, parts of
    // one type number, so the other must be cleared: together they would make 3, which is SS_ICON.
    if (m_hWnd) {
        if (dwHorz == LABEL_ALIGN_RIGHT)
            ModifyStyle(SS_CENTER, SS_RIGHT);
        else if (dwHorz == LABEL_ALIGN_CENTER)
            ModifyStyle(SS_RIGHT, SS_CENTER);
        else
            ModifyStyle(SS_RIGHT | SS_CENTER, 0);
    }
    RepaintNow();
    return *this;
}

DWORD CLabelCtrl::GetHorzAlignment() const
{
    const int i = FirstFlag(m_dwAlignment, kHorzFlags);
    // 0 means that no horizontal flag is set, which the index getter below reports as left.
    return i >= 0 ? kHorzFlags[i] : 0;
}

int CLabelCtrl::GetHorzAlignmentIndex() const
{
    const int i = FirstFlag(m_dwAlignment, kHorzFlags);
    return i >= 0 ? i : 0;
}

DWORD CLabelCtrl::GetVertAlignment() const
{
    const int i = FirstFlag(m_dwAlignment, kVertFlags);
    return i >= 0 ? kVertFlags[i] : 0;
}

int CLabelCtrl::GetVertAlignmentIndex() const
{
    const int i = FirstFlag(m_dwAlignment, kVertFlags);
    return i >= 0 ? i : 0;
}

CLabelCtrl& CLabelCtrl::SetAngle(int nAngle)
{
    // OnPaint tests for 0: together with a background bitmap it allows the plain text path. Other
    // angles go to CRotatedText.
    m_nAngle = nAngle;
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetBkBitmap(UINT nId)
{
    if (m_hBkBitmap)
        ::DeleteObject(m_hBkBitmap);
    m_hBkBitmap = nullptr;
    // UINT(-1) means no bitmap. If loading fails the handle stays null and the label paints its
    // plain background.
    if (nId != UINT(-1))
        m_hBkBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nId));
    if (m_hWnd)
        Invalidate(TRUE);
    return *this;
}

CLabelCtrl& CLabelCtrl::SetBkBitmapStretch(BOOL bStretch)
{
    m_bStretchBitmap = bStretch;
    if (m_hBkBitmap)
        RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetDisabled(BOOL bDisabled)
{
    // Changing the style directly sends no WM_ENABLE, so OnEnable does not run and the repaint is
    // needed here. OnPaint reads WS_DISABLED to emboss the text.
    ModifyStyle(bDisabled ? 0 : WS_DISABLED, bDisabled ? WS_DISABLED : 0);
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetSunken(BOOL bSunken)
{
    ModifyStyleEx(bSunken ? 0 : WS_EX_STATICEDGE, bSunken ? WS_EX_STATICEDGE : 0, SWP_FRAMECHANGED);
    RepaintNow();
    return *this;
}

BOOL CLabelCtrl::GetSunken() const
{
    return (GetExStyle() & WS_EX_STATICEDGE) != 0;
}

BOOL CLabelCtrl::GetBorder() const
{
    return (GetStyle() & WS_BORDER) != 0;
}

CLabelCtrl& CLabelCtrl::SetLowerCase(BOOL bLowerCase)
{
    // The two case options exclude each other, and calling either setter, even with FALSE, clears
    // the other. They act on the painted copy, so m_strText keeps its own case.
    m_bLowerCase = bLowerCase;
    m_bUpperCase = FALSE;
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetUpperCase(BOOL bUpperCase)
{
    m_bUpperCase = bUpperCase;
    m_bLowerCase = FALSE;
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetVertical(BOOL bVertical)
{
    m_bVertical = bVertical;
    if (m_hWnd)
        SetWindowTextInternal(m_bVertical ? MakeVerticalText(m_strText) : m_strText);
    RepaintNow();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetSideLines(BOOL bSideLines)
{
    m_bSideLines = bSideLines;
    RepaintNow();
    return *this;
}

BOOL CLabelCtrl::SetDefaultPaint(BOOL bDefaultPaint)
{
    m_bDefaultPaint = bDefaultPaint;
    // The exception among the setters: it returns the result of the repaint, or FALSE without a
    // window, and cannot be chained.
    return m_hWnd ? ::RepaintNow(m_hWnd) : FALSE;
}

CLabelCtrl& CLabelCtrl::FlashText(BOOL bActivate, UINT nTime)
{
    // A running flash may have left the window text blank, so the caption is put back before the
    // timer is stopped or started with a new interval.
    if (m_bFlashText) {
        SetWindowTextInternal(m_strText);
        KillTimer(kTimerFlashText);
    }
    if (bActivate) {
        SetTimer(kTimerFlashText, nTime);
        m_bFlashText = TRUE;
    } else {
        if (m_hWnd)
            Invalidate(FALSE);
        m_bFlashText = FALSE;
    }
    return *this;
}

CLabelCtrl& CLabelCtrl::FlashBackground(BOOL bActivate, UINT nTime)
{
    // The old timer is stopped first, so calling this again simply changes the interval.
    if (m_bFlashBk)
        KillTimer(kTimerFlashBk);
    if (bActivate) {
        SetTimer(kTimerFlashBk, nTime);
        m_bFlashBk = TRUE;
    } else {
        if (m_hWnd)
            Invalidate(FALSE);
        m_bFlashBk = FALSE;
    }
    return *this;
}

CLabelCtrl& CLabelCtrl::EnableToolTip(BOOL bEnable)
{
    // The hover highlight reads this flag too when it is tied to the tooltip.
    m_bToolTip = bEnable;
    if (bEnable)
        m_toolTip.Create(this);
    else
        m_toolTip.Destroy();
    return *this;
}

CLabelCtrl& CLabelCtrl::SetToolTipText(LPCSTR lpszText)
{
    m_toolTip.SetText(lpszText);
    return *this;
}

CLabelCtrl& CLabelCtrl::SetToolTipPosition(int nPosition)
{
    m_toolTip.SetPosition(nPosition);
    return *this;
}

CLabelCtrl& CLabelCtrl::SetToolTipNeedsButton(BOOL bNeedsButton)
{
    m_toolTip.SetNeedsButton(bNeedsButton);
    return *this;
}

CLabelCtrl& CLabelCtrl::SetToolTipButton(BOOL bLeftButton)
{
    m_toolTip.SetButton(bLeftButton);
    return *this;
}

CLabelCtrl& CLabelCtrl::SetHighlightOnToolTip(BOOL bHighlightOnToolTip)
{
    // When set, hovering highlights the text only if the tooltip is enabled and has text.
    m_bHighlightOnToolTip = bHighlightOnToolTip;
    return *this;
}

void CLabelCtrl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Without SS_NOTIFY a static control is transparent to the mouse, and hovering, clicking and
    // the link cursor would get no messages.
    ModifyStyle(0, SS_NOTIFY);
    const DWORD dwStyle = GetStyle();
    // Each step replaces one direction and keeps the other, so SS_CENTER with SS_CENTERIMAGE ends
    // as centre and vertical centre.
    if (dwStyle & SS_CENTER)
        m_dwAlignment = LABEL_ALIGN_CENTER | GetVertAlignment();
    if (dwStyle & SS_RIGHT)
        m_dwAlignment = LABEL_ALIGN_RIGHT | GetVertAlignment();
    if (dwStyle & SS_CENTERIMAGE)
        m_dwAlignment = LABEL_ALIGN_VCENTER | GetHorzAlignment();
    // With the flag set WM_GETTEXT reaches the static's own text; otherwise it would be answered
    // from m_strText, the field being filled here.
    m_bInternalText = TRUE;
    GetWindowText(m_strText);
    m_bInternalText = FALSE;
}

LRESULT CLabelCtrl::CopyTextTo(WPARAM nSize, LPSTR pszBuffer) const
{
    return CopyTextToBuffer(m_strText, nSize, pszBuffer);
}

LRESULT CLabelCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        // Text set from outside becomes the new caption; text set by the label itself goes to the
        // static control only.
        if (!m_bInternalText)
            m_strText = reinterpret_cast<LPCSTR>(lParam);
        // The static control paints its new text itself at once; the label paints over it.
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        if (!m_bDefaultPaint)
            Invalidate(TRUE);
        return result;
    }
    case WM_GETTEXT:
        // Callers get the plain caption even while the window text is stacked or blanked.
        if (!m_bInternalText)
            return CopyTextTo(wParam, reinterpret_cast<LPSTR>(lParam));
        break;
    case WM_MOUSEHOVER:
        if (m_bHoverHighlight && (!m_bHighlightOnToolTip || (m_bToolTip && !m_toolTip.GetText().IsEmpty()))) {
            m_crTextColor = m_crHighlightColor;
            RepaintNow();
        }
        return 1;
    case WM_MOUSELEAVE:
        TrackMouse(TRUE, FALSE);
        // A tracking request ends once its leave message has been sent, so the next mouse move has
        // to make a new one.
        m_bTracking = FALSE;
        if (m_bHoverHighlight) {
            m_crTextColor = m_crNormalTextColor;
            RepaintNow();
        }
        return 1;
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CLabelCtrl::TrackMouse(BOOL bHover, BOOL bLeave)
{
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = (bHover ? TME_HOVER : 0) | (bLeave ? TME_LEAVE : 0);
    tme.hwndTrack = m_hWnd;
    tme.dwHoverTime = kHoverTime;
    ::_TrackMouseEvent(&tme);
}

void CLabelCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // One request serves the whole visit of the mouse; repeating it on each move would restart the
    // hover time.
    if (!m_bTracking) {
        m_bTracking = TRUE;
        TrackMouse(TRUE, TRUE);
    }
    Default();
}

void CLabelCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The caption itself is what the shell is asked to open, so a link label must show the full
    // target.
    if (m_bLink)
        ::ShellExecuteA(nullptr, "open", m_strText, nullptr, nullptr, SW_SHOWNORMAL);
    Default();
}

BOOL CLabelCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hLinkCursor) {
        ::SetCursor(m_hLinkCursor);
        // TRUE ends the processing; the default handling would put the class cursor back. This
        // depends on the cursor being set, not on m_bLink.
        return TRUE;
    }
    return BOOL(Default());
}

void CLabelCtrl::OnEnable(BOOL bEnable)
{
    // Redraw is off while the static handles the change, so its own disabled look does not appear.
    // It must be on again before the label is invalidated.
    SetRedraw(FALSE);
    Default();
    SetRedraw(TRUE);
    Invalidate(TRUE);
}

BOOL CLabelCtrl::OnEraseBkgnd(CDC* pDC)
{
    return BOOL(Default());
}

void CLabelCtrl::OnTimer(UINT_PTR nIDEvent)
{
    // A timer message already queued can still arrive after KillTimer, so the flag is checked as
    // well as the id.
    if (nIDEvent == kTimerFlashText && m_bFlashText) {
        m_bTextFlashOn = !m_bTextFlashOn;
        SetWindowTextInternal(m_bTextFlashOn ? "" : m_strText.GetString());
        if (!m_bTextFlashOn || !m_bSysBkColor)
            Invalidate(FALSE);
    } else if (nIDEvent == kTimerFlashBk && m_bFlashBk) {
        // BackgroundColor reads this switch, so the colour changes with the repaint that follows.
        m_bBkFlashOn = !m_bBkFlashOn;
        Invalidate(TRUE);
    }
    Default();
}

HBRUSH CLabelCtrl::CtlColor(CDC* pDC, UINT nCtlColor)
{
    // OnPaint picks its own colours, so a null brush leaves the request to the normal handling.
    if (!m_bDefaultPaint)
        return nullptr;
    if (nCtlColor == CTLCOLOR_STATIC)
        ::SelectObject(pDC->m_hDC, m_font.m_hObject);
    pDC->SetTextColor(m_bSysTextColor ? ::GetSysColor(COLOR_WINDOWTEXT) : m_crTextColor);
    pDC->SetBkMode(TRANSPARENT);
    // The static control only borrows the brush; the label goes on owning it.
    return m_hBkBrush;
}

COLORREF CLabelCtrl::BackgroundColor() const
{
    // In the lit phase a system background is darkened by the shift, for example 0xF0F0F0 to
    // 0x787878, while a background of its own changes to the button face colour.
    if (m_bFlashBk && m_bBkFlashOn)
        return m_bSysBkColor ? COLORREF(m_crBkColor >> 1) : ::GetSysColor(COLOR_BTNFACE);
    return m_bSysBkColor ? ::GetSysColor(COLOR_BTNFACE) : m_crBkColor;
}

void CLabelCtrl::PaintBkBitmap(HDC hDC, const RECT& rcClient)
{
    BITMAP bm = {};
    ::GetObjectA(m_hBkBitmap, sizeof(bm), &bm);
    UniqueDC memDC(::CreateCompatibleDC(hDC));
    if (!memDC)
        return;
    // Declared after memDC and so destroyed before it: the bitmap is deselected while the memory
    // DC still exists.
    CSelectScope bitmap(memDC.get(), m_hBkBitmap);
    const int wc = rcClient.right - rcClient.left;
    const int hc = rcClient.bottom - rcClient.top;
    if (m_bStretchBitmap) {
        ::StretchBlt(hDC, 0, 0, wc, hc, memDC.get(), 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
        return;
    }
    // Centred at its own size; a larger bitmap shows its middle part.
    const int x = (wc - bm.bmWidth) / 2;
    // A 60 by 60 bitmap in a client area of 100 by 40 gives x = 20 and y = -10: 60 by 40 pixels
    // are copied to (20, 0), starting at row 10 of the bitmap.
    const int y = (hc - bm.bmHeight) / 2;
    ::BitBlt(hDC, std::max(x, 0), std::max(y, 0), std::min(wc, int(bm.bmWidth)), std::min(hc, int(bm.bmHeight)),
             memDC.get(), std::max(-x, 0), std::max(-y, 0), SRCCOPY);
}

void CLabelCtrl::DrawAlignedText(HDC hDC, const CString& strText, RECT rcClient)
{
    ::SetTextColor(hDC, m_bSysTextColor ? ::GetSysColor(COLOR_WINDOWTEXT) : m_crTextColor);
    const DWORD dwHorz = GetHorzAlignment();
    UINT format = dwHorz == LABEL_ALIGN_CENTER ? DT_CENTER : dwHorz == LABEL_ALIGN_RIGHT ? DT_RIGHT : DT_LEFT;
    // DrawText centres vertically only when DT_SINGLELINE is given too.
    if (m_dwAlignment & LABEL_ALIGN_VCENTER)
        format |= DT_VCENTER | DT_SINGLELINE;
    if (m_dwAlignment & LABEL_ALIGN_BOTTOM) {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(hDC, strText, strText.GetLength(), &extent);
        // Moves the top down so that one line ends at the bottom edge: a height of 40 and a text
        // of 13 give a top of 27.
        rcClient.top = rcClient.bottom - extent.cy;
    }
    ::DrawTextA(hDC, strText, strText.GetLength(), &rcClient, format);
}

void CLabelCtrl::OnPaint()
{
    // This has to come before BeginPaint, which would validate the area and leave the static
    // control nothing to paint.
    if (m_bDefaultPaint) {
        Default();
        return;
    }
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CString strText = m_bVertical ? MakeVerticalText(m_strText) : m_strText;
    if (m_bLowerCase)
        strText.MakeLower();
    if (m_bUpperCase)
        strText.MakeUpper();
    RECT rcClient;
    GetClientRect(&rcClient);
    {
        // The inner block ends before EndPaint, so the old font is selected back while the DC is
        // still valid.
        CSelectScope font(hDC, m_font.m_hObject);
        const int nOldBkMode = ::SetBkMode(hDC, TRANSPARENT);
        const COLORREF crBk = BackgroundColor();
        {
            // m_hBkBrush would not do here, as it holds the stored colour and not the flash or
            // current system colour.
            UniqueGdi<HBRUSH> brush(::CreateSolidBrush(crBk));
            ::FillRect(hDC, &rcClient, brush.get());
        }
        if (m_hBkBitmap)
            PaintBkBitmap(hDC, rcClient);
        const bool bOneLine = strText.Find('\n') < 0;
        // Plain text needs a bitmap, no rotation, and either one line or top alignment. Stacked
        // text "A\nB" aligned to the bottom goes to CRotatedText, as does text without a bitmap.
        if (m_hBkBitmap && m_nAngle == 0 && (bOneLine || (m_dwAlignment & LABEL_ALIGN_TOP))) {
            DrawAlignedText(hDC, strText, rcClient);
        } else {
            CRotatedText block(hDC, strText, PaintIndex(m_dwAlignment, kHorzFlags), PaintIndex(m_dwAlignment, kVertFlags));
            block.m_crText = m_crTextColor;
            block.m_bEmbossed = (GetStyle() & WS_DISABLED) != 0;
            block.m_bSideLines = m_bSideLines;
            // Unless a text background was chosen, the block takes the colour just filled in,
            // including the flash colour, so it does not stand out.
            if (!m_bSysTextBkColor)
                block.m_crBlock = m_crTextBkColor;
            else
                block.m_crBlock = (m_bFlashBk && m_bBkFlashOn) ? crBk : m_bSysBkColor ? ::GetSysColor(COLOR_BTNFACE) : m_crBkColor;
            // Draw depends on Prepare succeeding; if it fails, just the background is shown.
            if (block.Prepare(m_nAngle))
                block.Draw(rcClient);
        }
        ::SetBkMode(hDC, nOldBkMode);
    }
    ::EndPaint(m_hWnd, &ps);
}
