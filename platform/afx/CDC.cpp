/*
 * Remembers what was selected into a Win32 device context so that it can be put back before the
 * handle is deleted or released. Pens, brushes, fonts and bitmaps pass through Select, which
 * records the first object displaced of each type, and then Wrap, which gives the caller a
 * borrowed wrapper kept in m_temps. RestoreObjects undoes the selections while Detach merely
 * forgets them, so the paint and client contexts call them in that order before handing the handle
 * back to Windows.
 */
#include "afx/CDC.h"

#include "afx/CWnd.h"

CDC::~CDC()
{
    if (m_bOwnsDC)
        DeleteDC();
    else
        Detach();
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = hDC;
    m_bOwnsDC = false;
    return TRUE;
}

HDC CDC::Detach()
{
    // Wrappers returned by earlier selections die here, so pointers to them must not be used
    // afterwards.
    m_temps.clear();
    for (HGDIOBJ& h : m_hOriginal)
        h = nullptr;
    m_hOriginalPalette = nullptr;
    HDC h = m_hDC;
    m_hDC = nullptr;
    m_bOwnsDC = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    m_bOwnsDC = m_hDC != nullptr;
    return m_bOwnsDC;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Must run while the handle is still valid: GDI will not properly free an object that is still
    // selected into a context.
    RestoreObjects();
    BOOL ok = m_bOwnsDC ? ::DeleteDC(m_hDC) : FALSE;
    m_hDC = nullptr;
    m_bOwnsDC = false;
    return ok;
}

void CDC::RestoreObjects()
{
    if (m_hDC) {
        for (HGDIOBJ& h : m_hOriginal) {
            if (h)
                ::SelectObject(m_hDC, h);
            h = nullptr;
        }
        if (m_hOriginalPalette)
            ::SelectPalette(m_hDC, m_hOriginalPalette, FALSE);
    }
    m_hOriginalPalette = nullptr;
    m_temps.clear();
}

HGDIOBJ CDC::Select(HGDIOBJ hObject)
{
    if (!m_hDC || !hObject)
        return nullptr;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hObject);
    DWORD type = ::GetObjectType(hObject);
    // Only the first displacement counts: with pen A in the context, selecting B and then C
    // records A and leaves it there when C displaces B.
    if (hOld && type < sizeof(m_hOriginal) / sizeof(m_hOriginal[0]) && !m_hOriginal[type])
        m_hOriginal[type] = hOld;
    return hOld;
}

template <class T>
T* CDC::Wrap(HGDIOBJ hOld)
{
    if (!hOld)
        return nullptr;
    // The wrapper must not delete what it wraps: it gives the handle up when the context lets go.
    struct Borrowed : T {
        ~Borrowed() override { this->Detach(); }
    };
    auto p = std::make_unique<Borrowed>();
    p->m_hObject = hOld;
    T* result = p.get();
    // The vector owns the wrapper; the caller's pointer lasts until Detach or RestoreObjects
    // clears m_temps.
    m_temps.push_back(std::move(p));
    return result;
}

CPen* CDC::SelectObject(CPen* pPen) { return Wrap<CPen>(Select(pPen ? pPen->m_hObject : nullptr)); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return Wrap<CBrush>(Select(pBrush ? pBrush->m_hObject : nullptr)); }
CFont* CDC::SelectObject(CFont* pFont) { return Wrap<CFont>(Select(pFont ? pFont->m_hObject : nullptr)); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) { return Wrap<CBitmap>(Select(pBitmap ? pBitmap->m_hObject : nullptr)); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return Wrap<CGdiObject>(Select(pObject ? pObject->m_hObject : nullptr)); }
CGdiObject* CDC::SelectStockObject(int nIndex) { return Wrap<CGdiObject>(Select(::GetStockObject(nIndex))); }

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    if (!m_hDC || !pPalette || !pPalette->m_hObject)
        return nullptr;
    HPALETTE hOld = ::SelectPalette(m_hDC, static_cast<HPALETTE>(pPalette->m_hObject), bForceBackground);
    if (hOld && !m_hOriginalPalette)
        m_hOriginalPalette = hOld;
    return Wrap<CPalette>(hOld);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

void CDC::FillSolidRect(LPCRECT r, COLORREF cr)
{
    // An opaque text call with no characters fills the rectangle with the background colour, so no
    // brush is needed; the previous colour is set again afterwards.
    COLORREF old = ::SetBkColor(m_hDC, cr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF crTopLeft, COLORREF crBottomRight)
{
    const int cx = r->right - r->left, cy = r->bottom - r->top;
    // The top and left strips stop one pixel short, leaving the shared corners to crBottomRight.
    // For a 10 by 5 rectangle at 0,0 the top covers x 0 to 8, the left y 0 to 3, the right column
    // is x 9 and the bottom row y 4.
    FillSolidRect(r->left, r->top, cx - 1, 1, crTopLeft);
    FillSolidRect(r->left, r->top, 1, cy - 1, crTopLeft);
    FillSolidRect(r->right - 1, r->top, 1, cy, crBottomRight);
    FillSolidRect(r->left, r->bottom - 1, cx, 1, crBottomRight);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    SIZE s = {};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &s);
    return CSize(s);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Needed here because the base destructor, finding a handle it does not own, would only forget
    // the selections.
    RestoreObjects();
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : CClientDC(pWnd->GetSafeHwnd(), ::GetDC(pWnd->GetSafeHwnd())) {}

CClientDC::CClientDC(HWND hWnd, HDC hDC) : m_hWnd(hWnd)
{
    Attach(hDC);
}

CClientDC::~CClientDC()
{
    RestoreObjects();
    HDC h = Detach();
    if (h)
        ::ReleaseDC(m_hWnd, h);
}

// ReleaseDC also serves for GetWindowDC, so the inherited destructor is enough.
CWindowDC::CWindowDC(CWnd* pWnd) : CClientDC(pWnd->GetSafeHwnd(), ::GetWindowDC(pWnd->GetSafeHwnd())) {}
