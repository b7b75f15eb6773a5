// CPoint, CSize and CRect: the Win32 geometry records with their usual operations.
#pragma once

#include <windows.h>

// Adds no data or virtual functions to SIZE, so it keeps the layout Win32 calls expect.
class CSize : public SIZE
{
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int x, int y) { cx = x; cy = y; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
};

class CPoint : public POINT
{
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int px, int py) { x = px; y = py; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    // The packed coordinates of a mouse message.
    explicit CPoint(LPARAM lParam) { x = short(LOWORD(lParam)); y = short(HIWORD(lParam)); }
    void Offset(int dx, int dy) { x += dx; y += dy; }
    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    // Two points give a distance, while a point and a size give a point: (10, 7) - (4, 2) is the
    // size (6, 5).
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
};

// Right and bottom lie just outside the area, as in Win32: (0, 0, 10, 10) is 10 wide and its last
// column is 9. The edges may be in any order until NormalizeRect is called.
class CRect : public RECT
{
public:
    CRect() { SetRectEmpty(); }
    CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
    CRect(const RECT& r) { CopyRect(&r); }
    CRect(POINT topLeft, SIZE size) { SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Negative while the edges are swapped: left 30 and right 10 give -20.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division drops the half: edges 0 and 5 give 2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // True for any rectangle without area, swapped edges included. IsRectNull asks for four zeros,
    // so (5, 5, 5, 5) is empty but not null.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The left and top edges count as inside, right and bottom do not.
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT p) { ::CopyRect(this, p); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    // Both sides move, so the width shrinks by twice dx: (0, 0, 10, 10) deflated by 2 is (2, 2, 8,
    // 8), 6 wide.
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void NormalizeRect();
    // Without an overlap this rectangle becomes empty and the result is FALSE.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    // An empty source rectangle is ignored rather than stretching the result to its position.
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }

    bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != FALSE; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
};

inline void CRect::NormalizeRect()
{
    if (left > right) { LONG t = left; left = right; right = t; }
    if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
}
