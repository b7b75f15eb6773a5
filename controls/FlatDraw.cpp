/*
 * Line drawing, immediate repainting and bounded text copying for the controls.
 */
#include "FlatDraw.h"

#include <algorithm>
#include <cstring>

void DrawLine(HDC hDC, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(hDC, x1, y1, nullptr);
    ::LineTo(hDC, x2, y2);
}

BOOL RepaintNow(HWND hWnd)
{
    return ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CopyTextToBuffer(const CString& strText, WPARAM nSize, LPSTR pszBuffer)
{
    if (nSize == 0 || !pszBuffer)
        return 0;
    // The inner limit makes the size fit an int; a buffer of 4 takes "Hel" from "Hello" plus the
    // zero.
    const int n = std::min(int(std::min<WPARAM>(nSize - 1, 0x7FFFFFFF)), strText.GetLength());
    std::memcpy(pszBuffer, strText.GetString(), size_t(n));
    pszBuffer[n] = '\0';
    return n;
}
