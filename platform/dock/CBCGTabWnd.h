// CBCGTabWnd: a tab window: a strip of tabs at the top or bottom and the page of the active tab
// in the rest. Pages are child windows of the tab window; a click on a tab, the arrow keys on the
// focused strip, or Ctrl+Tab / Ctrl+Shift+Tab (Ctrl+PageDown / Ctrl+PageUp) anywhere in a page switch
// pages. Two looks: 3-D (raised tabs joined to a raised page frame) and flat (slanted tabs, the
// active one white).
#pragma once

#include "afx/CWnd.h"

#include <commctrl.h>

#include <vector>

// Sent to the parent after the active tab has changed (wParam: the new tab's index).
extern const UINT BCGM_CHANGE_ACTIVE_TAB;

class CBCGTabWnd : public CWnd
{
    DECLARE_DYNAMIC(CBCGTabWnd)
public:
    enum Style { STYLE_3D = 0, STYLE_FLAT = 1 };
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    CBCGTabWnd();
    ~CBCGTabWnd() override;

    BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location = LOCATION_BOTTOM);

    // A flat frame is one dark line around the pages, instead of a raised 3-D edge.
    void SetFlatFrame(BOOL bFlat = TRUE, BOOL bRepaint = TRUE);
    BOOL IsFlatFrame() const { return m_bFlatFrame; }
    // Images of the tabs, from a bitmap resource of images cx pixels wide.
    BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255));
    HIMAGELIST GetImageList() const { return m_hImages; }
    // The space in pixels between the window's edges and the pages (3 unless set).
    void SetTabBorderSize(int nTabBorderSize, BOOL bRepaint = TRUE);
    int GetTabBorderSize() const { return m_nTabBorderSize; }

    // Adds a page: the window becomes a child of the tab window; the first page is the active one.
    void AddTab(CWnd* pTabWnd, LPCSTR lpszTabLabel, UINT uiImageId = UINT(-1));
    int GetTabsNum() const { return int(m_tabs.size()); }
    int GetActiveTab() const { return m_nActiveTab; }
    BOOL SetActiveTab(int iTab);
    CWnd* GetTabWnd(int iTab) const;
    CWnd* GetActiveWnd() const { return GetTabWnd(m_nActiveTab); }
    BOOL GetTabLabel(int iTab, CString& strLabel) const;
    int GetTabImage(int iTab) const;
    // The tab's rectangle in client coordinates.
    BOOL GetTabRect(int iTab, CRect& rect) const;
    // The tab under a client point, or -1.
    int TabFromPoint(POINT pt) const;
    Style GetStyle3D() const { return m_style; }
    Location GetLocation() const { return m_location; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    UINT OnGetDlgCode();
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    struct Tab
    {
        CWnd* pWnd;
        CString strLabel;
        int nImage;
        int nWidth;
    };

    int StripHeight() const;
    CRect StripRect() const;
    // The area below (or above) the strip holding the frame and the pages.
    CRect FrameRect() const;
    CRect PageRect() const;
    void MeasureTabs();
    void LayoutPages();
    int Slant() const;
    void DrawTab3D(HDC hdc, int iTab, const CRect& strip) const;
    void DrawTabFlat(HDC hdc, int iTab, const CRect& strip) const;
    void DrawTabLabel(HDC hdc, int iTab, CRect rect) const;
    void DrawFrame(HDC hdc) const;

    Style m_style = STYLE_3D;
    Location m_location = LOCATION_BOTTOM;
    BOOL m_bFlatFrame = FALSE;
    int m_nTabBorderSize = 3;
    HIMAGELIST m_hImages = nullptr;
    int m_cxImage = 0;
    int m_cyImage = 0;
    HFONT m_hFont = nullptr;
    HFONT m_hFontBold = nullptr;
    std::vector<Tab> m_tabs;
    int m_nActiveTab = -1;
};
