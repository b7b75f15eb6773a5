// Small GDI helpers shared by the owner-drawn controls.
#pragma once

#include <windows.h>

#include "afx/CString.h"

#include <memory>
#include <type_traits>

struct DcDeleter
{
    void operator()(HDC hDC) const { ::DeleteDC(hDC); }
};
using UniqueDC = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct GdiObjectDeleter
{
    void operator()(HGDIOBJ hObject) const { ::DeleteObject(hObject); }
};
template <class H> using UniqueGdi = std::unique_ptr<std::remove_pointer_t<H>, GdiObjectDeleter>;

// Selects an object into a DC for the scope and selects the previous one back.
class CSelectScope
{
public:
    CSelectScope(HDC hDC, HGDIOBJ hObject) : m_hDC(hDC), m_hOld(hObject ? ::SelectObject(hDC, hObject) : nullptr) {}
    ~CSelectScope()
    {
        if (m_hOld)
            ::SelectObject(m_hDC, m_hOld);
    }
    CSelectScope(const CSelectScope&) = delete;
    CSelectScope& operator=(const CSelectScope&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// Saves the DC's state for the scope (SaveDC/RestoreDC).
class CSaveDCScope
{
public:
    explicit CSaveDCScope(HDC hDC) : m_hDC(hDC), m_nSaved(::SaveDC(hDC)) {}
    ~CSaveDCScope() { ::RestoreDC(m_hDC, m_nSaved); }
    CSaveDCScope(const CSaveDCScope&) = delete;
    CSaveDCScope& operator=(const CSaveDCScope&) = delete;

private:
    HDC m_hDC;
    int m_nSaved;
};

// A line from (x1, y1) towards (x2, y2) in the current pen; the end point itself is not drawn.
void DrawLine(HDC hDC, int x1, int y1, int x2, int y2);

// Redraws the whole window at once: invalidate, erase, update.
BOOL RepaintNow(HWND hWnd);

// Answers WM_GETTEXT from a text: at most nSize - 1 characters and a terminating zero; the count copied.
LRESULT CopyTextToBuffer(const CString& strText, WPARAM nSize, LPSTR pszBuffer);
