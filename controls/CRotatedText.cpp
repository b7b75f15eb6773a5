/*
 * Draws lines of text into an off-screen block, turns the block by a right angle and copies it to
 * a borrowed target DC. Prepare measures and draws with the font selected in the target DC,
 * RotateBlt turns the pixels into a second memory DC, and that DC stays in the object until Reset.
 * Draw only places the finished block, so font, text, colours and embossing have to be set before
 * Prepare, while side lines and placement are read at Draw. Alignment numbers are 1 for centre, 2
 * for right or bottom, and anything else for left or top.
 */
#include "CRotatedText.h"

#include "FlatDraw.h"

#include <algorithm>

BOOL IsWindowsNT()
{
    return (::GetVersion() & 0x80000000u) == 0;
}

std::vector<CString> SplitLines(const CString& strText)
{
    std::vector<CString> lines;
    int start = 0;
    const int length = strText.GetLength();
    // The bound includes length, so a text that is empty or ends in a line feed makes one last
    // pass that adds nothing. "ab\n\ncd" has length 6: the passes start at 0, 3 and 4 and yield
    // "ab", nothing and "cd", so a blank line takes up no height in the block.
    while (start <= length) {
        int end = strText.Find('\n', start);
        if (end < 0)
            end = length;
        if (end > start)
            lines.push_back(strText.Mid(start, end - start));
        start = end + 1;
    }
    return lines;
}

CRotatedText::CRotatedText(HDC hdc, LPCSTR text, int nHAlign, int nVAlign)
    : m_hTargetDC(hdc),
      m_nHAlign(nHAlign),
      m_nVAlign(nVAlign),
      m_strText(text),
      m_crBlock(::GetSysColor(COLOR_BTNFACE)),
      m_crText(::GetSysColor(COLOR_WINDOWTEXT))
{
}

CRotatedText::~CRotatedText()
{
    Reset();
}

void CRotatedText::Reset()
{
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    // Clearing the members afterwards lets Prepare and the destructor call this again without
    // freeing anything twice.
    if (m_hResultDC) {
        ::SelectObject(m_hResultDC, m_hResultOldBitmap);
        ::DeleteDC(m_hResultDC);
    }
    if (m_hResultBitmap)
        ::DeleteObject(m_hResultBitmap);
    m_hResultDC = nullptr;
    m_hResultBitmap = nullptr;
    m_hResultOldBitmap = nullptr;
    ::SetRectEmpty(&m_rcResult);
    m_nAngle = 0;
}

// Width and height are maximised separately, so they may come from different lines. A line that
// cannot be measured is skipped, and no lines give 0 x 0.
SIZE CRotatedText::GetMaxExtent(const std::vector<CString>& lines)
{
    SIZE maximum = {0, 0};
    for (const CString& line : lines) {
        SIZE extent;
        if (!::GetTextExtentPoint32A(m_hTargetDC, line, line.GetLength(), &extent))
            continue;
        maximum.cx = std::max(maximum.cx, extent.cx);
        maximum.cy = std::max(maximum.cy, extent.cy);
    }
    return maximum;
}

BOOL CRotatedText::Prepare(int nAngle)
{
    Reset();
    m_nAngle = nAngle;
    const std::vector<CString> lines = SplitLines(m_strText);
    const SIZE extent = GetMaxExtent(lines);
    const int w = extent.cx;
    const int lineHeight = extent.cy;
    const int h = int(lines.size()) * lineHeight;
    // A square of the longer side holds the block both upright and turned: 120 x 32 needs 120, and
    // so does 32 x 120. The minimum of 1 covers a text without lines.
    const int side = std::max(1, std::max(w, h));

    // Compatible with the target DC and not with a new memory DC, which starts out with a
    // monochrome bitmap. The DCs are declared after the bitmaps, so an early return deletes them
    // first.
    UniqueGdi<HBITMAP> textBitmap(::CreateCompatibleBitmap(m_hTargetDC, side, side));
    UniqueGdi<HBITMAP> resultBitmap(::CreateCompatibleBitmap(m_hTargetDC, side, side));
    UniqueDC textDC(::CreateCompatibleDC(m_hTargetDC));
    UniqueDC resultDC(::CreateCompatibleDC(m_hTargetDC));
    if (!textBitmap || !resultBitmap || !textDC || !resultDC)
        return FALSE;
    UniqueGdi<HBRUSH> blockBrush(::CreateSolidBrush(m_crBlock));
    const RECT block = {0, 0, w, h};
    // Selected without a scope object because this DC and its bitmap outlive the function; the old
    // bitmap is kept for Reset.
    HGDIOBJ hResultOld = ::SelectObject(resultDC.get(), resultBitmap.get());
    {
        CSelectScope bitmap(textDC.get(), textBitmap.get());
        // The same font GetMaxExtent measured with, so the lines fit the computed block.
        CSelectScope font(textDC.get(), ::GetCurrentObject(m_hTargetDC, OBJ_FONT));
        CSelectScope brush(textDC.get(), blockBrush.get());
        ::SetBkMode(textDC.get(), TRANSPARENT);
        ::FillRect(textDC.get(), &block, blockBrush.get());
        ::FillRect(resultDC.get(), &block, blockBrush.get());
        ::SetTextColor(textDC.get(), m_crText);
        // Alignment within the block matters only for lines shorter than the widest one.
        const UINT align = m_nHAlign == 1 ? DT_CENTER : m_nHAlign == 2 ? DT_RIGHT : DT_LEFT;
        const UINT format = align | DT_VCENTER | DT_SINGLELINE;
        for (size_t i = 0; i < lines.size(); ++i) {
            RECT rcLine = {0, int(i) * lineHeight, w, int(i + 1) * lineHeight};
            // The light copy goes one pixel right and down and is drawn first, so the
            // shadow-coloured text lies over it. m_crText has no effect in this mode.
            if (m_bEmbossed) {
                RECT rcLight = rcLine;
                ::OffsetRect(&rcLight, 1, 1);
                ::SetTextColor(textDC.get(), ::GetSysColor(COLOR_BTNHIGHLIGHT));
                ::DrawTextA(textDC.get(), lines[i], lines[i].GetLength(), &rcLight, format);
                ::SetTextColor(textDC.get(), ::GetSysColor(COLOR_BTNSHADOW));
            }
            ::DrawTextA(textDC.get(), lines[i], lines[i].GetLength(), &rcLine, format);
        }
        RotateBlt(textDC.get(), resultDC.get(), block, nAngle);
    }
    // Ownership passes to the members only here. On the failure return above they are still empty
    // from Reset, which is how Draw knows that nothing is prepared.
    m_hResultOldBitmap = hResultOld;
    m_hResultBitmap = resultBitmap.release();
    m_hResultDC = resultDC.release();
    if (nAngle == 90 || nAngle == 270)
        ::SetRect(&m_rcResult, 0, 0, h, w);
    else
        ::SetRect(&m_rcResult, 0, 0, w, h);
    return TRUE;
}

namespace {

// Where pixel (x, y) of a w x h block goes when the block is turned by the angle.
POINT TurnedPixel(int x, int y, int w, int h, int nAngle)
{
    switch (nAngle) {
    case 90:
        // A clockwise quarter turn. In a 3 x 2 block (0, 0) goes to (1, 0) and (2, 0) to (1, 2),
        // so the top row becomes the right column, read downwards.
        return POINT{h - 1 - y, x};
    case 180:
        return POINT{w - 1 - x, h - 1 - y};
    case 270:
        return POINT{y, w - 1 - x};
    default:
        return POINT{x, y};
    }
}

// A 32-bit top-down DIB section selected into a memory DC for the scope.
class CDibCanvas
{
public:
    CDibCanvas(HDC hCompatible, int cx, int cy) : m_cx(cx)
    {
        BITMAPINFO bi = {};
        // The negative height puts row 0 at the top, as in GDI coordinates, and 32 bits per pixel
        // leave no padding between rows, which the index in At relies on.
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        m_bitmap.reset(::CreateDIBSection(hCompatible, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0));
        m_pBits = static_cast<DWORD*>(pBits);
        m_dc.reset(::CreateCompatibleDC(hCompatible));
        if (m_dc && m_bitmap)
            m_hOld = ::SelectObject(m_dc.get(), m_bitmap.get());
    }
    ~CDibCanvas()
    {
        // The bitmap is deselected here before the members go; m_dc, declared after m_bitmap, is
        // then destroyed first.
        if (m_hOld)
            ::SelectObject(m_dc.get(), m_hOld);
    }
    CDibCanvas(const CDibCanvas&) = delete;
    CDibCanvas& operator=(const CDibCanvas&) = delete;

    bool IsValid() const { return m_hOld != nullptr && m_pBits != nullptr; }
    HDC Dc() const { return m_dc.get(); }
    // There is no range check. With a width of 3, pixel (1, 2) is element 2 * 3 + 1 = 7.
    DWORD& At(int x, int y) { return m_pBits[size_t(y) * size_t(m_cx) + size_t(x)]; }

private:
    int m_cx;
    UniqueGdi<HBITMAP> m_bitmap;
    UniqueDC m_dc;
    DWORD* m_pBits = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

} // namespace

void CRotatedText::RotateBlt(HDC hSrc, HDC hDst, RECT rcBlock, int nAngle)
{
    const int w = rcBlock.right - rcBlock.left;
    const int h = rcBlock.bottom - rcBlock.top;
    if (w <= 0 || h <= 0)
        return;
    if (nAngle == 0) {
        ::BitBlt(hDst, 0, 0, w, h, hSrc, rcBlock.left, rcBlock.top, SRCCOPY);
        return;
    }
    const bool bTurned = nAngle == 90 || nAngle == 270;
    const int tw = bTurned ? h : w;
    const int th = bTurned ? w : h;
    if (IsWindowsNT()) {
        // The block's pixels are turned in memory: PlgBlt as Wine implements it shifts and doubles them.
        CDibCanvas source(hSrc, w, h);
        CDibCanvas turned(hSrc, tw, th);
        // If either canvas could not be made, control falls through to the slower pixel loop
        // below, which needs no further bitmaps.
        if (source.IsValid() && turned.IsValid()) {
            ::BitBlt(source.Dc(), 0, 0, w, h, hSrc, rcBlock.left, rcBlock.top, SRCCOPY);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const POINT to = TurnedPixel(x, y, w, h, nAngle);
                    turned.At(to.x, to.y) = source.At(x, y);
                }
            ::BitBlt(hDst, 0, 0, tw, th, turned.Dc(), 0, 0, SRCCOPY);
            return;
        }
    }
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const POINT to = TurnedPixel(x, y, w, h, nAngle);
            ::SetPixel(hDst, to.x, to.y, ::GetPixel(hSrc, rcBlock.left + x, rcBlock.top + y));
        }
}

BOOL CRotatedText::BlitAt(int x, int y, int cx, int cy)
{
    return ::BitBlt(m_hTargetDC, x, y, cx, cy, m_hResultDC, 0, 0, SRCCOPY);
}

BOOL CRotatedText::Draw(RECT rcClient)
{
    if (!m_hResultDC)
        return FALSE;
    const int wc = rcClient.right - rcClient.left;
    const int hc = rcClient.bottom - rcClient.top;
    // A block larger than the client area is cut at its right and bottom edges, which also keeps
    // the offsets below from going negative. Only the rectangle's size is used, so it is expected
    // to start at (0, 0).
    const int bw = std::min(int(m_rcResult.right - m_rcResult.left), wc);
    const int bh = std::min(int(m_rcResult.bottom - m_rcResult.top), hc);
    const int x = m_nHAlign == 1 ? (wc - bw) / 2 : m_nHAlign == 2 ? wc - bw : 0;
    const int y = m_nVAlign == 1 ? (hc - bh) / 2 : m_nVAlign == 2 ? hc - bh : 0;
    const BOOL bResult = BlitAt(x, y, bw, bh);
    if (m_bSideLines)
        DrawSideLines(bw, bh, wc, hc);
    return bResult;
}

// Etches lines from 6 pixels inside the client edge to 6 pixels short of the text. With a client
// width of 200 and a centred block of 120 they run from 6 to 34 and from 166 to 194.
void CRotatedText::DrawSideLines(int bw, int bh, int wc, int hc)
{
    auto etch = [this](int l, int t, int r, int b, UINT nSide) {
        RECT rc = {l, t, r, b};
        ::DrawEdge(m_hTargetDC, &rc, EDGE_ETCHED, nSide);
    };
    if (m_nAngle == 0 || m_nAngle == 180) {
        const int y = m_nVAlign == 1 ? hc / 2 : m_nVAlign == 2 ? hc - bh / 2 : bh / 2;
        if (m_nHAlign == 1) {
            etch(6, y, wc / 2 - bw / 2 - 6, y, BF_TOP);
            etch(wc / 2 + bw / 2 + 6, y, wc - 6, y, BF_TOP);
        } else if (m_nHAlign == 2) {
            etch(6, y, wc - bw - 6, y, BF_TOP);
        } else {
            etch(bw + 6, y, wc - 6, y, BF_TOP);
        }
        return;
    }
    const int x = m_nHAlign == 1 ? wc / 2 : m_nHAlign == 2 ? wc - bw / 2 : bw / 2;
    if (m_nVAlign == 1) {
        etch(x, 6, x, hc / 2 - bh / 2 - 6, BF_LEFT);
        etch(x, hc / 2 + bh / 2 + 6, x, hc - 6, BF_LEFT);
    } else if (m_nVAlign == 2) {
        etch(x, 6, x, hc - bh - 6, BF_LEFT);
    } else {
        etch(x, bh + 6, x, hc - 6, BF_LEFT);
    }
}

// The handle still belongs to this object, so the caller has to detach it before its CDC is
// destroyed and must not use it after the next Reset or Prepare.
void CRotatedText::GetResultDC(CDC* pDC)
{
    if (pDC)
        pDC->Attach(m_hResultDC);
}

void CRotatedText::GetResultRect(RECT* pRect)
{
    if (pRect)
        *pRect = m_rcResult;
}
