// CRotatedText: lines of text laid out in a block, turned by a right angle and placed in a client rectangle.
#pragma once

#include "afx/CDC.h"
#include "afx/CString.h"

#include <vector>

class CRotatedText
{
public:
    CRotatedText(HDC hdc, LPCSTR text, int nHAlign, int nVAlign);
    virtual ~CRotatedText();
    CRotatedText(const CRotatedText&) = delete;
    CRotatedText& operator=(const CRotatedText&) = delete;

    // Builds the turned block; FALSE when a bitmap or DC cannot be made.
    BOOL Prepare(int nAngle);
    // Copies the block into the target DC at the alignment; FALSE when nothing is prepared.
    BOOL Draw(RECT rcClient);
    void Reset();
    void GetResultDC(CDC* pDC);
    void GetResultRect(RECT* pRect);

    HDC m_hTargetDC;
    HDC m_hResultDC = nullptr;
    RECT m_rcResult = {};
    int m_nHAlign;
    int m_nVAlign;
    int m_nAngle = 0;
    BOOL m_bEmbossed = FALSE;
    BOOL m_bSideLines = FALSE;
    CString m_strText;
    COLORREF m_crBlock;
    COLORREF m_crText;

protected:
    SIZE GetMaxExtent(const std::vector<CString>& lines);
    void RotateBlt(HDC hSrc, HDC hDst, RECT rcBlock, int nAngle);
    BOOL BlitAt(int x, int y, int cx, int cy);
    void DrawSideLines(int bw, int bh, int wc, int hc);

private:
    HBITMAP m_hResultBitmap = nullptr;
    HGDIOBJ m_hResultOldBitmap = nullptr;
};

// TRUE on the NT line of Windows (the high bit of GetVersion clear).
BOOL IsWindowsNT();
// The lines of a text split at line feeds, empty ones dropped.
std::vector<CString> SplitLines(const CString& strText);
