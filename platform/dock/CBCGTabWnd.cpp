/*
 * Draws a strip of tabs above or below a framed area and shows one child window, the active page,
 * inside that area. The geometry is a chain worked out afresh on request: StripHeight gives
 * StripRect, which gives FrameRect and then PageRect. Tab widths are stored instead, so
 * MeasureTabs must run when labels or images change. Mouse and keyboard input ends in
 * SetActiveTab, which swaps the pages and tells the parent. Painting goes through a memory bitmap,
 * with the active tab drawn last.
 */
#include "dock/CBCGTabWnd.h"

#include "afx/CWinApp.h"

// Windows gives the same number for the same string throughout a session, so the sender and a
// parent in another module agree on it.
const UINT BCGM_CHANGE_ACTIVE_TAB = ::RegisterWindowMessageA("BCGM_CHANGE_ACTIVE_TAB");

namespace {

const int kStripOffset = 4;    // first tab from the window's edge
const int kLabelMargin = 8;    // label from the tab's sides
const int kImageGap = 4;       // image to text

// A GDI object selected for a scope, deleted afterwards when owned.
class ScopedSelect
{
public:
    ScopedSelect(HDC hdc, HGDIOBJ hObject, bool bOwned) : m_hdc(hdc), m_hObject(hObject), m_bOwned(bOwned)
    {
        m_hOld = ::SelectObject(hdc, hObject);
    }
    ~ScopedSelect()
    {
        ::SelectObject(m_hdc, m_hOld);
        if (m_bOwned)
            ::DeleteObject(m_hObject);
    }
    // A copy would restore the old object and delete an owned one a second time.
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_hObject;
    HGDIOBJ m_hOld;
    bool m_bOwned;
};

void Line(HDC hdc, int x1, int y1, int x2, int y2, int nColor)
{
    // The pen is made for this one line, so the scope owns it and deletes it once the old pen is
    // back in the DC.
    ScopedSelect pen(hdc, ::CreatePen(PS_SOLID, 1, ::GetSysColor(nColor)), true);
    ::MoveToEx(hdc, x1, y1, nullptr);
    ::LineTo(hdc, x2, y2);
}

void Fill(HDC hdc, const RECT& r, int nColor)
{
    ::FillRect(hdc, &r, ::GetSysColorBrush(nColor));
}

// Tabs behind the active one: a shade darker than the face.
COLORREF BehindColor()
{
    // Each channel is three parts face and one part shadow: 240 and 160 give (720 + 160) / 4 =
    // 220.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), shadow = ::GetSysColor(COLOR_3DSHADOW);
    return RGB((3 * GetRValue(face) + GetRValue(shadow)) / 4, (3 * GetGValue(face) + GetGValue(shadow)) / 4,
               (3 * GetBValue(face) + GetBValue(shadow)) / 4);
}

} // namespace

IMPLEMENT_DYNAMIC(CBCGTabWnd, CWnd)

BEGIN_MESSAGE_MAP(CBCGTabWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CBCGTabWnd::CBCGTabWnd() = default;

// m_hFont is a stock object and is left alone; the image list and the bold font belong to this
// object.
CBCGTabWnd::~CBCGTabWnd()
{
    if (m_hImages)
        ImageList_Destroy(m_hImages);
    if (m_hFontBold)
        ::DeleteObject(m_hFontBold);
}

BOOL CBCGTabWnd::Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location)
{
    // Style, location and fonts are set before CreateEx because messages sent during creation can
    // already reach handlers that lay out with them.
    m_style = style;
    m_location = location;
    m_hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA lf = {};
    ::GetObjectA(m_hFont, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    // A repeated Create keeps the bold font it already has, so no handle is lost.
    if (!m_hFontBold)
        m_hFontBold = ::CreateFontIndirectA(&lf);
    LPCSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(0, lpszClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, rect, pParentWnd,
                    nID);
}

void CBCGTabWnd::SetFlatFrame(BOOL bFlat, BOOL bRepaint)
{
    m_bFlatFrame = bFlat;
    if (m_hWnd) {
        LayoutPages();
        if (bRepaint)
            Invalidate();
    }
}

// The new list is loaded before the old one is destroyed, so a failure leaves the tabs as they
// were.
BOOL CBCGTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp)
{
    HIMAGELIST hImages = ImageList_LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uiID), cx, 0, clrTransp,
                                              IMAGE_BITMAP, LR_CREATEDIBSECTION);
    if (!hImages)
        return FALSE;
    if (m_hImages)
        ImageList_Destroy(m_hImages);
    m_hImages = hImages;
    // The icon size must be known before MeasureTabs, as it enters both the strip's height and the
    // width of each tab with an image.
    ImageList_GetIconSize(m_hImages, &m_cxImage, &m_cyImage);
    MeasureTabs();
    if (m_hWnd) {
        LayoutPages();
        Invalidate();
    }
    return TRUE;
}

// PageRect uses the larger of this size and the frame's edge, so even 0 keeps the pages off the
// frame lines.
void CBCGTabWnd::SetTabBorderSize(int nTabBorderSize, BOOL bRepaint)
{
    m_nTabBorderSize = nTabBorderSize < 0 ? 0 : nTabBorderSize;
    if (m_hWnd) {
        LayoutPages();
        if (bRepaint)
            Invalidate();
    }
}

// The first tab added becomes active and its page is shown; later pages are hidden until chosen. A
// missing window or one without a handle is ignored. The class only stores the CWnd pointer, so
// the page object must outlive its tab here.
void CBCGTabWnd::AddTab(CWnd* pTabWnd, LPCSTR lpszTabLabel, UINT uiImageId)
{
    if (!pTabWnd || !pTabWnd->m_hWnd)
        return;
    // Page positions are given in this window's client coordinates, so the page has to be its
    // child.
    if (::GetParent(pTabWnd->m_hWnd) != m_hWnd)
        ::SetParent(pTabWnd->m_hWnd, m_hWnd);
    // The width starts at 0 and is filled in by MeasureTabs just below. An image id of UINT(-1) is
    // stored as -1, meaning no image.
    m_tabs.push_back({pTabWnd, lpszTabLabel ? lpszTabLabel : "", uiImageId == UINT(-1) ? -1 : int(uiImageId), 0});
    MeasureTabs();
    const CRect page = PageRect();
    pTabWnd->SetWindowPos(nullptr, page.left, page.top, page.Width(), page.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_nActiveTab < 0) {
        m_nActiveTab = 0;
        pTabWnd->ShowWindow(SW_SHOWNOACTIVATE);
    } else {
        pTabWnd->ShowWindow(SW_HIDE);
    }
    Invalidate();
}

// Returns FALSE for an index out of range, which OnKeyDown relies on at the ends of the strip.
// Choosing the active tab again succeeds without notifying the parent.
BOOL CBCGTabWnd::SetActiveTab(int iTab)
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return FALSE;
    if (iTab == m_nActiveTab)
        return TRUE;
    CWnd* pOld = GetActiveWnd();
    CWnd* pNew = m_tabs[size_t(iTab)].pWnd;
    // Focus inside the page that goes moves to the strip.
    HWND hFocus = ::GetFocus();
    const bool bFocusInOld = pOld && hFocus && (hFocus == pOld->m_hWnd || ::IsChild(pOld->m_hWnd, hFocus));
    m_nActiveTab = iTab;
    const CRect page = PageRect();
    pNew->SetWindowPos(nullptr, page.left, page.top, page.Width(), page.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The new page appears before the old one is hidden, so the frame is not left empty in
    // between. The focus is moved first as well, since a hidden page should not keep it.
    pNew->ShowWindow(SW_SHOWNOACTIVATE);
    if (bFocusInOld)
        SetFocus();
    if (pOld && pOld->m_hWnd)
        pOld->ShowWindow(SW_HIDE);
    Invalidate();
    // Sent last, so a handler in the parent already finds the new tab active. The call waits until
    // the handler returns.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(BCGM_CHANGE_ACTIVE_TAB, WPARAM(iTab), LPARAM(m_hWnd));
    return TRUE;
}

CWnd* CBCGTabWnd::GetTabWnd(int iTab) const
{
    return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[size_t(iTab)].pWnd : nullptr;
}

BOOL CBCGTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    if (iTab < 0 || iTab >= GetTabsNum())
        return FALSE;
    strLabel = m_tabs[size_t(iTab)].strLabel;
    return TRUE;
}

int CBCGTabWnd::GetTabImage(int iTab) const
{
    return iTab >= 0 && iTab < GetTabsNum() ? m_tabs[size_t(iTab)].nImage : -1;
}

// Text height plus 10, or image height plus 8 if that is larger: text of 13 gives 23, and with
// images 16 high the strip becomes 24. The bold font is measured because the flat style uses it
// for the active label.
int CBCGTabWnd::StripHeight() const
{
    int cyText = 13;
    if (HDC hdc = ::GetDC(nullptr)) {
        ScopedSelect font(hdc, m_hFontBold ? m_hFontBold : m_hFont, false);
        TEXTMETRICA tm = {};
        ::GetTextMetricsA(hdc, &tm);
        cyText = tm.tmHeight;
        ::ReleaseDC(nullptr, hdc);
    }
    const int cy = cyText + 10;
    return m_hImages && m_cyImage + 8 > cy ? m_cyImage + 8 : cy;
}

CRect CBCGTabWnd::StripRect() const
{
    CRect client;
    GetClientRect(&client);
    const int cy = StripHeight();
    if (m_location == LOCATION_TOP)
        return CRect(client.left, client.top, client.right, client.top + cy);
    return CRect(client.left, client.bottom - cy, client.right, client.bottom);
}

CRect CBCGTabWnd::FrameRect() const
{
    CRect client;
    GetClientRect(&client);
    const CRect strip = StripRect();
    if (m_location == LOCATION_TOP)
        client.top = strip.bottom;
    else
        client.bottom = strip.top;
    return client;
}

CRect CBCGTabWnd::PageRect() const
{
    CRect page = FrameRect();
    const int nEdge = m_bFlatFrame ? 1 : 2;
    // The larger value wins instead of the sum, as the frame's edge lies inside the border: a
    // border of 5 with a raised edge of 2 insets the page by 5.
    const int nInset = m_nTabBorderSize > nEdge ? m_nTabBorderSize : nEdge;
    page.left += nInset;
    page.top += nInset;
    page.right -= nInset;
    page.bottom -= nInset;
    // In a window smaller than the strip and insets the sides would cross; the page then shrinks
    // to zero size instead of a negative one.
    if (page.right < page.left)
        page.right = page.left;
    if (page.bottom < page.top)
        page.bottom = page.top;
    return page;
}

// Horizontal run of a flat tab's sloping side: a strip 23 high gives 11. Neighbouring flat tabs
// overlap by this much; 3D tabs do not slant.
int CBCGTabWnd::Slant() const
{
    return m_style == STYLE_FLAT ? StripHeight() / 2 : 0;
}

// Widths are taken in bold for all tabs, so a tab keeps its width when it becomes active. A flat
// label 40 wide with a slant of 11 gives 40 + 16 + 22 = 78, and an image 16 wide adds 20 more.
void CBCGTabWnd::MeasureTabs()
{
    HDC hdc = ::GetDC(nullptr);
    if (!hdc)
        return;
    {
        // The inner block puts the old font back before the DC is released.
        ScopedSelect font(hdc, m_hFontBold ? m_hFontBold : m_hFont, false);
        for (Tab& tab : m_tabs) {
            SIZE size = {};
            ::GetTextExtentPoint32A(hdc, tab.strLabel, tab.strLabel.GetLength(), &size);
            tab.nWidth = size.cx + 2 * kLabelMargin + 2 * Slant();
            if (m_hImages && tab.nImage >= 0)
                tab.nWidth += m_cxImage + kImageGap;
        }
    }
    ::ReleaseDC(nullptr, hdc);
}

// Adds up the widths of the tabs to the left, less one slant for each because flat tabs overlap.
// With a slant of 11, a first tab 78 wide puts the second at 4 + 67 = 71. Callers may pass -1 for
// no active tab and get FALSE.
BOOL CBCGTabWnd::GetTabRect(int iTab, CRect& rect) const
{
    if (iTab < 0 || iTab >= GetTabsNum() || !m_hWnd)
        return FALSE;
    const CRect strip = StripRect();
    int x = strip.left + kStripOffset;
    for (int i = 0; i < iTab; ++i)
        x += m_tabs[size_t(i)].nWidth - Slant();
    rect = CRect(x, strip.top, x + m_tabs[size_t(iTab)].nWidth, strip.bottom);
    if (m_style == STYLE_3D) {
        // The active 3D tab grows by 2 on both sides over its neighbours, while the others stay 2
        // short of the strip's outer edge and so look set back.
        if (iTab == m_nActiveTab) {
            rect.left -= 2;
            rect.right += 2;
        } else if (m_location == LOCATION_TOP) {
            rect.top += 2;
        } else {
            rect.bottom -= 2;
        }
    }
    return TRUE;
}

// Works on whole rectangles, which overlap. The active tab is tried first and then the lower index
// wins, matching the order in which OnPaint lays the tabs over each other.
int CBCGTabWnd::TabFromPoint(POINT pt) const
{
    CRect rect;
    if (GetTabRect(m_nActiveTab, rect) && ::PtInRect(&rect, pt))
        return m_nActiveTab;
    for (int i = 0; i < GetTabsNum(); ++i) {
        if (GetTabRect(i, rect) && ::PtInRect(&rect, pt))
            return i;
    }
    return -1;
}

void CBCGTabWnd::LayoutPages()
{
    if (!m_hWnd)
        return;
    const CRect page = PageRect();
    for (const Tab& tab : m_tabs) {
        if (tab.pWnd->m_hWnd)
            tab.pWnd->SetWindowPos(nullptr, page.left, page.top, page.Width(), page.Height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CBCGTabWnd::OnSize(UINT nType, int cx, int cy)
{
    LayoutPages();
    Invalidate();
}

// OnPaint covers the whole client area from its bitmap, so erasing first would only cause flicker.
BOOL CBCGTabWnd::OnEraseBkgnd(CDC* pDC)
{
    return TRUE;
}

void CBCGTabWnd::DrawFrame(HDC hdc) const
{
    const CRect frame = FrameRect();
    Fill(hdc, frame, COLOR_BTNFACE);
    const int nLine = m_style == STYLE_FLAT ? COLOR_BTNTEXT : COLOR_3DSHADOW;
    if (m_bFlatFrame) {
        ::FrameRect(hdc, &frame, ::GetSysColorBrush(nLine));
    } else {
        RECT r = frame;
        ::DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT);
    }
    // The active tab opens into the frame.
    CRect tab;
    if (!GetTabRect(m_nActiveTab, tab))
        return;
    const int nEdge = m_bFlatFrame ? 1 : 2;
    const int nFill = m_style == STYLE_FLAT ? COLOR_WINDOW : COLOR_BTNFACE;
    // For 3D the inset of 2 takes back the widening that GetTabRect gave the active tab; for flat
    // tabs the gap keeps to the part between the slopes.
    const int nInset = m_style == STYLE_FLAT ? Slant() : 2;
    CRect gap(tab.left + nInset, 0, tab.right - nInset, 0);
    // The gap is as thick as the frame's edge and lies on the side that faces the strip.
    gap.top = m_location == LOCATION_TOP ? frame.top : frame.bottom - nEdge;
    gap.bottom = gap.top + nEdge;
    Fill(hdc, gap, nFill);
}

// rect is a copy that is narrowed step by step: slant and margin come off both sides, then the
// image and its gap off the left, and the text is centred in what remains.
void CBCGTabWnd::DrawTabLabel(HDC hdc, int iTab, CRect rect) const
{
    const Tab& tab = m_tabs[size_t(iTab)];
    const bool bActive = iTab == m_nActiveTab;
    rect.left += Slant() + kLabelMargin;
    rect.right -= Slant() + kLabelMargin;
    if (m_hImages && tab.nImage >= 0) {
        ImageList_Draw(m_hImages, tab.nImage, hdc, rect.left, rect.top + (rect.Height() - m_cyImage) / 2,
                       ILD_TRANSPARENT);
        rect.left += m_cxImage + kImageGap;
    }
    // Only the active flat tab is bold; MeasureTabs has already allowed for that width.
    ScopedSelect font(hdc, bActive && m_style == STYLE_FLAT ? m_hFontBold : m_hFont, false);
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
    RECT text = rect;
    ::DrawTextA(hdc, tab.strLabel, tab.strLabel.GetLength(), &text,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (bActive && ::GetFocus() == m_hWnd) {
        RECT focus = rect;
        ::InflateRect(&focus, 3, -3);
        ::DrawFocusRect(hdc, &focus);
    }
}

void CBCGTabWnd::DrawTab3D(HDC hdc, int iTab, const CRect& strip) const
{
    CRect r;
    GetTabRect(iTab, r);
    const bool bTop = m_location == LOCATION_TOP;
    const bool bActive = iTab == m_nActiveTab;
    // The active tab reaches over the frame's edge.
    if (bActive) {
        if (bTop)
            r.bottom += 2;
        else
            r.top -= 2;
    }
    HBRUSH hFill = ::CreateSolidBrush(bActive ? ::GetSysColor(COLOR_BTNFACE) : BehindColor());
    ::FillRect(hdc, &r, hFill);
    ::DeleteObject(hFill);
    // Outline: rounded corners at the far edge, the near edge open toward the frame; inside it a
    // highlight on the lit sides and a shadow on the right.
    const int l = r.left, t = r.top, rt = r.right - 1, b = r.bottom - 1;
    if (bTop) {
        // LineTo leaves out its end point, so in the outline each stroke stops where the next
        // begins: this one ends just before (l, t + 2), which the corner stroke draws.
        Line(hdc, l, b + 1, l, t + 2, COLOR_3DSHADOW);
        Line(hdc, l, t + 2, l + 2, t, COLOR_3DSHADOW);
        Line(hdc, l + 2, t, rt - 1, t, COLOR_3DSHADOW);
        Line(hdc, rt - 1, t, rt + 1, t + 2, COLOR_3DDKSHADOW);
        Line(hdc, rt, t + 2, rt, b + 1, COLOR_3DDKSHADOW);
        Line(hdc, l + 1, b + 1, l + 1, t + 2, COLOR_BTNHIGHLIGHT);
        Line(hdc, l + 2, t + 1, rt - 1, t + 1, COLOR_BTNHIGHLIGHT);
        Line(hdc, rt - 1, t + 2, rt - 1, b + 1, COLOR_3DSHADOW);
    } else {
        // Mirrored for tabs below the frame. The outer edge now faces away from the light, so it
        // gets shadow colours where the top version has the highlight.
        Line(hdc, l, t - 1, l, b - 2, COLOR_3DSHADOW);
        Line(hdc, l, b - 2, l + 2, b, COLOR_3DSHADOW);
        Line(hdc, l + 2, b, rt - 1, b, COLOR_3DDKSHADOW);
        Line(hdc, rt - 1, b, rt + 1, b - 2, COLOR_3DDKSHADOW);
        Line(hdc, rt, t - 1, rt, b - 2, COLOR_3DDKSHADOW);
        Line(hdc, l + 1, t - 1, l + 1, b - 2, COLOR_BTNHIGHLIGHT);
        Line(hdc, l + 2, b - 1, rt - 1, b - 1, COLOR_3DSHADOW);
        Line(hdc, rt - 1, t - 1, rt - 1, b - 2, COLOR_3DSHADOW);
    }
    // Takes off the 2 pixels by which the active tab was stretched into the frame, so the label is
    // centred on the tab proper.
    CRect label(r.left, bTop ? r.top : r.top + (bActive ? 2 : 0), r.right, bTop ? r.bottom - (bActive ? 2 : 0) : r.bottom);
    DrawTabLabel(hdc, iTab, label);
}

void CBCGTabWnd::DrawTabFlat(HDC hdc, int iTab, const CRect& strip) const
{
    CRect r;
    GetTabRect(iTab, r);
    const int s = Slant();
    const bool bTop = m_location == LOCATION_TOP;
    // The tab's base lies on the frame; its sides slant toward the far edge of the strip.
    const int yBase = bTop ? r.bottom : r.top - 1;
    const int yFar = bTop ? r.top : r.bottom - 1;
    // A trapezoid, wide at the frame: for a tab from 0 to 78 with a slant of 11 the base runs from
    // 0 to 78 and the far side from 11 to 67.
    POINT points[4] = {{r.left, yBase}, {r.left + s, yFar}, {r.right - s, yFar}, {r.right, yBase}};
    {
        const bool bActive = iTab == m_nActiveTab;
        // The window colour's brush belongs to the system and must not be deleted; the one made
        // for a tab behind is owned by the scope.
        ScopedSelect brush(hdc, bActive ? ::GetSysColorBrush(COLOR_WINDOW) : ::CreateSolidBrush(BehindColor()), !bActive);
        ScopedSelect pen(hdc, ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT)), true);
        ::Polygon(hdc, points, 4);
    }
    if (iTab == m_nActiveTab) {
        // Open toward the frame.
        CRect gap(r.left + 1, bTop ? r.bottom - 1 : r.top - 1, r.right, bTop ? r.bottom + 1 : r.top + 1);
        Fill(hdc, gap, COLOR_WINDOW);
    }
    DrawTabLabel(hdc, iTab, r);
}

void CBCGTabWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdcWindow = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    HDC hdc = ::CreateCompatibleDC(hdcWindow);
    // At least one pixel each way, so an empty client area still gives a bitmap to draw into.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hdcWindow, client.Width() > 0 ? client.Width() : 1,
                                               client.Height() > 0 ? client.Height() : 1);
    {
        // The inner block takes the bitmap out of the memory DC and deletes it before the DC
        // itself goes.
        ScopedSelect bitmap(hdc, hBitmap, true);
        const CRect strip = StripRect();
        Fill(hdc, strip, COLOR_BTNFACE);
        if (m_style == STYLE_FLAT) {
            // The strip's edge along the frame, under the tabs.
            const int y = m_location == LOCATION_TOP ? strip.bottom - 1 : strip.top;
            Line(hdc, strip.left, y, strip.right, y, COLOR_BTNTEXT);
        }
        DrawFrame(hdc);
        // The tabs behind the active one from the right, so each overlaps the one after it.
        for (int i = GetTabsNum() - 1; i >= 0; --i) {
            if (i == m_nActiveTab)
                continue;
            if (m_style == STYLE_FLAT)
                DrawTabFlat(hdc, i, strip);
            else
                DrawTab3D(hdc, i, strip);
        }
        // Drawn after the others and after the frame, so it covers its neighbours' edges and opens
        // into the frame.
        if (m_nActiveTab >= 0) {
            if (m_style == STYLE_FLAT)
                DrawTabFlat(hdc, m_nActiveTab, strip);
            else
                DrawTab3D(hdc, m_nActiveTab, strip);
        }
        ::BitBlt(hdcWindow, 0, 0, client.Width(), client.Height(), hdc, 0, 0, SRCCOPY);
    }
    ::DeleteDC(hdc);
    ::EndPaint(m_hWnd, &ps);
}

void CBCGTabWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int iTab = TabFromPoint(point);
    if (iTab < 0)
        return;
    // Taking the focus first means SetActiveTab finds none inside the page it hides. A click on
    // the tab already active still moves the focus to the strip.
    SetFocus();
    SetActiveTab(iTab);
    Invalidate();
}

// Inside a dialog this keeps the arrow keys for OnKeyDown instead of letting them move between
// controls.
UINT CBCGTabWnd::OnGetDlgCode()
{
    return DLGC_WANTARROWS;
}

void CBCGTabWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    int iTab = m_nActiveTab;
    switch (nChar) {
    case VK_LEFT:
    case VK_UP:
        --iTab;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        ++iTab;
        break;
    case VK_HOME:
        iTab = 0;
        break;
    case VK_END:
        iTab = GetTabsNum() - 1;
        break;
    default:
        Default();
        return;
    }
    // No wrapping here: a step past either end, or any key while there are no tabs, gives an index
    // that SetActiveTab refuses.
    SetActiveTab(iTab);
}

// Catches Ctrl+Tab and Ctrl+Page Up or Down before they reach the control with the focus, so they
// work from inside a page too. Shift reverses Ctrl+Tab. Messages for windows outside this one and
// its descendants pass through.
BOOL CBCGTabWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || ::GetKeyState(VK_CONTROL) >= 0 || GetTabsNum() < 2)
        return FALSE;
    int nStep = 0;
    if (pMsg->wParam == VK_TAB)
        nStep = ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
    else if (pMsg->wParam == VK_NEXT)
        nStep = 1;
    else if (pMsg->wParam == VK_PRIOR)
        nStep = -1;
    if (!nStep || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return FALSE;
    const int n = GetTabsNum();
    // Adding n keeps the remainder from going negative: with three tabs, stepping back from 0
    // gives (0 - 1 + 3) % 3 = 2.
    SetActiveTab((m_nActiveTab + nStep + n) % n);
    return TRUE;
}

void CBCGTabWnd::OnSetFocus(CWnd* pOldWnd)
{
    // DrawTabLabel draws the focus rectangle only while this window has the focus, so gaining or
    // losing it needs a repaint.
    Invalidate();
}

void CBCGTabWnd::OnKillFocus(CWnd* pNewWnd)
{
    Invalidate();
}
