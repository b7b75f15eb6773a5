// CDC and its scoped kinds: a device context that puts back every object selected into it.
#pragma once

#include "afx/CGdiObject.h"
#include "afx/CRect.h"

#include <memory>
#include <vector>

class CWnd;

// Owns or borrows one device context handle and records the selections made through its own
// methods; a call to ::SelectObject on the raw handle goes unrecorded. The drawing methods pass
// straight to GDI with whatever handle is held.
class CDC
{
public:
    CDC() = default;
    virtual ~CDC();
    // Two copies would both try to restore and delete the same handle.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Wraps a device context owned elsewhere; what a handler selects into it stays selected.
    BOOL Attach(HDC hDC);
    // Gives the handle back to the caller without putting any selection back, and ends the
    // wrappers returned so far.
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // Fails if a handle is already held. A new memory context starts with a one-pixel monochrome
    // bitmap, so select a bitmap before drawing into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    // Restores the selections and drops the handle in either case, but returns TRUE only when the
    // context was owned and Windows deleted it.
    BOOL DeleteDC();

    // Each returns the object selected before, as a wrapper that does not own it.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }

    COLORREF SetTextColor(COLORREF cr) { return ::SetTextColor(m_hDC, cr); }
    COLORREF SetBkColor(COLORREF cr) { return ::SetBkColor(m_hDC, cr); }
    int SetBkMode(int nMode) { return ::SetBkMode(m_hDC, nMode); }
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    int SetMapMode(int nMode) { return ::SetMapMode(m_hDC, nMode); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // A negative number counts back from the latest save, so -1 undoes the last SaveDC. The
    // objects selected at that time come back too, without any change to m_hOriginal.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }
    // Can only shrink the clip region; wrap it in SaveDC and RestoreDC to get the old region back.
    int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
    int GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    // The end point itself is not drawn, so a line from 0,0 to 5,0 sets x 0 to 4.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Polyline(const POINT* pts, int n) { return ::Polyline(m_hDC, pts, n); }
    BOOL Polygon(const POINT* pts, int n) { return ::Polygon(m_hDC, pts, n); }
    BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    // The point holds the width and height of the ellipse that rounds the corners, not a position.
    BOOL RoundRect(LPCRECT r, POINT p) { return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, p.x, p.y); }
    BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    // The brush is dereferenced, so it must not be null.
    void FillRect(LPCRECT r, CBrush* pBrush) { ::FillRect(m_hDC, r, static_cast<HBRUSH>(pBrush->m_hObject)); }
    void FrameRect(LPCRECT r, CBrush* pBrush) { ::FrameRect(m_hDC, r, static_cast<HBRUSH>(pBrush->m_hObject)); }
    void FillSolidRect(LPCRECT r, COLORREF cr);
    // Turns a size into edges: x 10 with cx 5 gives a right edge of 15, which is itself not
    // painted.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF cr) { CRect r(x, y, x + cx, y + cy); FillSolidRect(&r, cr); }
    void Draw3dRect(LPCRECT r, COLORREF crTopLeft, COLORREF crBottomRight);
    // The rectangle is writable because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT r, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, r, nEdge, nFlags); }
    // Drawn by XOR, so a second call with the same rectangle removes it.
    void DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    COLORREF SetPixel(int x, int y, COLORREF cr) { return ::SetPixel(m_hDC, x, y, cr); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

    // With DT_CALCRECT nothing is drawn and the rectangle receives the size needed. A count of -1
    // means the text ends at its null.
    int DrawText(LPCSTR lpszString, int nCount, LPRECT r, UINT nFormat) { return ::DrawTextA(m_hDC, lpszString, nCount, r, nFormat); }
    int DrawText(LPCSTR lpszString, LPRECT r, UINT nFormat) { return DrawText(lpszString, -1, r, nFormat); }
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }
    BOOL TextOut(int x, int y, LPCSTR lpszString) { return TextOut(x, y, lpszString, lstrlenA(lpszString)); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT r, LPCSTR lpszString, UINT nCount, const INT* pDx)
    {
        return ::ExtTextOutA(m_hDC, x, y, nOptions, r, lpszString, nCount, pDx);
    }
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const;
    CSize GetTextExtent(LPCSTR lpszString) const { return GetTextExtent(lpszString, lstrlenA(lpszString)); }
    BOOL GetTextMetrics(LPTEXTMETRICA pMetrics) const { return ::GetTextMetricsA(m_hDC, pMetrics); }

    // The source may be null for raster operations that use none, such as PATCOPY.
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* pSrc, int xSrc, int ySrc, DWORD dwRop)
    {
        return ::BitBlt(m_hDC, x, y, cx, cy, pSrc ? pSrc->m_hDC : nullptr, xSrc, ySrc, dwRop);
    }
    BOOL StretchBlt(int x, int y, int cx, int cy, CDC* pSrc, int xSrc, int ySrc, int cxSrc, int cySrc, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, cx, cy, pSrc ? pSrc->m_hDC : nullptr, xSrc, ySrc, cxSrc, cySrc, dwRop);
    }

    HDC m_hDC = nullptr;

protected:
    // Puts back the objects the context held before the first SelectObject of each kind.
    void RestoreObjects();

private:
    HGDIOBJ Select(HGDIOBJ hObject);
    template <class T> T* Wrap(HGDIOBJ hOld);

    // Indexed by the value of GetObjectType, hence the extra element for OBJ_COLORSPACE itself.
    // Null means that nothing of that type has been displaced yet.
    HGDIOBJ m_hOriginal[OBJ_COLORSPACE + 1] = {};
    // Kept apart because a palette goes back through ::SelectPalette, not ::SelectObject.
    HPALETTE m_hOriginalPalette = nullptr;
    // Set only for a context made by CreateCompatibleDC; the destructor deletes such a context and
    // merely detaches any other.
    bool m_bOwnsDC = false;
    // Held by pointer, so wrappers already handed out keep their address when the vector grows.
    std::vector<std::unique_ptr<CGdiObject>> m_temps;
};

// The context of WM_PAINT: BeginPaint at construction, EndPaint at destruction.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};

// The client area context of a window: GetDC at construction, ReleaseDC at destruction.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    // Takes a handle already obtained, which lets CWindowDC share the cleanup.
    CClientDC(HWND hWnd, HDC hDC);
    HWND m_hWnd;
};

// The whole window's context, frame included.
class CWindowDC : public CClientDC
{
public:
    explicit CWindowDC(CWnd* pWnd);
};
