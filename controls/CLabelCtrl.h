// CLabelCtrl: the self-painting static text of the configuration windows, with hover highlight,
// links, rotated and vertical text and its own tool tip.
#pragma once

#include "CControlToolTip.h"

#include "afx/CStatic.h"

// These are single bits, so one horizontal value (1, 2, 4) and one vertical value (8, 16, 32)
// share a DWORD: centred both ways is 2 | 16 = 18.
#define LABEL_ALIGN_LEFT 1
#define LABEL_ALIGN_CENTER 2
#define LABEL_ALIGN_RIGHT 4
#define LABEL_ALIGN_TOP 8
#define LABEL_ALIGN_VCENTER 16
#define LABEL_ALIGN_BOTTOM 32

// Setters that return CLabelCtrl& can be chained on one label. The state lies in public members,
// and writing one directly runs none of its setter's code.
class CLabelCtrl : public CStatic
{
public:
    CLabelCtrl();
    ~CLabelCtrl() override;

    CLabelCtrl& SetText(LPCSTR lpszText);
    // Inside the class this name, like SetTextColor below, hides the GDI function, so member code
    // that means the GDI call has to write ::SetBkColor.
    CLabelCtrl& SetBkColor(COLORREF crBkgnd);
    CLabelCtrl& SetTextColor(COLORREF crText);
    CLabelCtrl& SetHighlightColor(COLORREF crHighlight);
    CLabelCtrl& SetHoverHighlight(BOOL bHoverHighlight);
    CLabelCtrl& SetBorder(BOOL bBorder);
    CLabelCtrl& SetFontSize(int nSize);
    CLabelCtrl& SetFontUnderline(BOOL bUnderline);
    CLabelCtrl& SetLink(BOOL bLink);
    // The argument's type picks the overload: nullptr selects the HCURSOR form, while a plain
    // literal 0 fits both equally well and does not compile.
    CLabelCtrl& SetLinkCursor(UINT nId);
    CLabelCtrl& SetLinkCursor(HCURSOR hCursor);

    CLabelCtrl& SetTextBkColor(COLORREF crTextBk);
    CLabelCtrl& SetSysBkColor();
    CLabelCtrl& SetSysTextBkColor();
    CLabelCtrl& SetSysTextColor();
    CLabelCtrl& SetFontBold(BOOL bBold);
    CLabelCtrl& SetFontItalic(BOOL bItalic);
    CLabelCtrl& SetFontName(LPCSTR lpszFaceName);
    CLabelCtrl& SetAlignment(DWORD dwAlignment);
    DWORD GetHorzAlignment() const;
    int GetHorzAlignmentIndex() const;
    DWORD GetVertAlignment() const;
    int GetVertAlignmentIndex() const;
    CLabelCtrl& SetAngle(int nAngle);
    CLabelCtrl& SetBkBitmap(UINT nId);
    CLabelCtrl& SetBkBitmapStretch(BOOL bStretch);
    CLabelCtrl& SetDisabled(BOOL bDisabled);
    CLabelCtrl& SetSunken(BOOL bSunken);
    BOOL GetSunken() const;
    BOOL GetBorder() const;
    CLabelCtrl& SetLowerCase(BOOL bLowerCase);
    CLabelCtrl& SetUpperCase(BOOL bUpperCase);
    CLabelCtrl& SetVertical(BOOL bVertical);
    CLabelCtrl& SetSideLines(BOOL bSideLines);
    // Returns a BOOL instead of the label, so it can only end a chain of setters.
    BOOL SetDefaultPaint(BOOL bDefaultPaint);
    CLabelCtrl& FlashText(BOOL bActivate, UINT nTime);
    CLabelCtrl& FlashBackground(BOOL bActivate, UINT nTime);
    // Returns a copy of the member without asking the window, so it needs no window handle.
    CString GetText() const { return m_strText; }
    CLabelCtrl& EnableToolTip(BOOL bEnable);
    CLabelCtrl& SetToolTipText(LPCSTR lpszText);
    CLabelCtrl& SetToolTipPosition(int nPosition);
    CLabelCtrl& SetToolTipNeedsButton(BOOL bNeedsButton);
    CLabelCtrl& SetToolTipButton(BOOL bLeftButton);
    CLabelCtrl& SetHighlightOnToolTip(BOOL bHighlightOnToolTip);

    BOOL DestroyWindow() override;

    // The five colours have no initialiser here, unlike the members after them, so giving them a
    // first value is up to the constructor.
    COLORREF m_crBkColor;
    COLORREF m_crTextBkColor;
    COLORREF m_crTextColor;
    COLORREF m_crHighlightColor;
    COLORREF m_crNormalTextColor;
    // A bare handle: destroying the member frees nothing, so a brush held here has to be deleted
    // explicitly.
    HBRUSH m_hBkBrush = nullptr;
    BOOL m_bDefaultPaint = FALSE;
    BOOL m_bSysBkColor = TRUE;
    BOOL m_bSysTextBkColor = TRUE;
    BOOL m_bSysTextColor = TRUE;
    BOOL m_bLink = FALSE;
    BOOL m_bSideLines = FALSE;
    BOOL m_bHoverHighlight = FALSE;
    BOOL m_bVertical = FALSE;
    BOOL m_bTracking = FALSE;
    BOOL m_bFlashText = FALSE;
    BOOL m_bFlashBk = FALSE;
    BOOL m_bTextFlashOn = FALSE;
    BOOL m_bBkFlashOn = FALSE;
    BOOL m_bToolTip = FALSE;
    BOOL m_bHighlightOnToolTip = FALSE;
    BOOL m_bInternalText = FALSE;
    BOOL m_bLowerCase = FALSE;
    BOOL m_bUpperCase = FALSE;
    BOOL m_bStretchBitmap = FALSE;
    LOGFONTA m_lf = {};
    CFont m_font;
    HCURSOR m_hLinkCursor = nullptr;
    HBITMAP m_hBkBitmap = nullptr;
    // The default is 1 | 8 = 9, the top left corner.
    DWORD m_dwAlignment = LABEL_ALIGN_LEFT | LABEL_ALIGN_TOP;
    int m_nAngle = 0;
    CString m_strText;
    CControlToolTip m_toolTip;

protected:
    void PreSubclassWindow() override;
    // Runs ahead of the message map, which the base WindowProc consults, so a message answered
    // here without the base call does not reach the handlers below.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnEnable(BOOL bEnable);
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    void ReconstructFont();
    // Hides the free RepaintNow(HWND) of FlatDraw.h inside the class; member code has to write
    // ::RepaintNow to reach that one.
    void RepaintNow();
    void TrackMouse(BOOL bHover, BOOL bLeave);
    // Writes the window text while the label's own text requests pass through.
    void SetWindowTextInternal(LPCSTR lpszText);
    // Static, so it cannot look at m_bVertical; the caller has to decide whether the text needs
    // it.
    static CString MakeVerticalText(const CString& strText);
    void RecreateBkBrush();
    COLORREF BackgroundColor() const;
    void PaintBkBitmap(HDC hDC, const RECT& rcClient);
    void DrawAlignedText(HDC hDC, const CString& strText, RECT rcClient);
    LRESULT CopyTextTo(WPARAM nSize, LPSTR pszBuffer) const;
};
