/*
 * Takes one picture of a window on construction and answers later questions from the stored
 * pixels, so a change on the screen needs a new object. The frame search runs once, right after a
 * successful capture, and its rectangle then serves as the scale between pixels and the axis
 * ranges the caller passes in. Counting a colour needs no frame and works on the whole picture
 * too.
 */
#include "ChartPicture.h"

#include "PlugInWindow.h"

#include <algorithm>

namespace plugwin {

ChartPicture::ChartPicture(HWND hChart)
{
    if (CaptureWindow(hChart, m_cx, m_cy, m_pixels))
        FindPlot();
}

COLORREF ChartPicture::At(int x, int y) const
{
    const DWORD v = m_pixels[std::size_t(y) * std::size_t(m_cx) + std::size_t(x)] & 0xFFFFFF;
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

void ChartPicture::FindPlot()
{
    // The frame's sides are the columns that are black over at least half the picture's height.
    // Lines drawn along the frame or across it hide a pixel here and there.
    const COLORREF black = RGB(0, 0, 0);
    // Left starts past the last column and right before the first, so with no black column right
    // stays below left and HasPlot is false. A single column gives left equal to right, which is
    // no plot either.
    m_plot = RECT{m_cx, 0, -1, 0};
    for (int x = 0; x < m_cx; ++x) {
        int n = 0;
        for (int y = 0; y < m_cy; ++y)
            n += At(x, y) == black;
        if (n * 2 >= m_cy) {
            m_plot.left = std::min<LONG>(m_plot.left, x);
            m_plot.right = std::max<LONG>(m_plot.right, x);
        }
    }
    if (m_plot.right <= m_plot.left)
        return;
    // Top and bottom: the longest black stretch of the left side, across gaps of a few pixels.
    const int kGap = 3;
    int bestStart = 0, bestEnd = -1, start = -1, last = -1;
    for (int y = 0; y <= m_cy; ++y) {
        const bool bBlack = y < m_cy && At(m_plot.left, y) == black;
        if (bBlack) {
            // Black at rows 10 and 14 still belongs to one stretch, as three rows lie between;
            // black at 10 and 15 starts a new one.
            if (start < 0 || y - last > kGap + 1)
                start = y;
            last = y;
            if (last - start > bestEnd - bestStart) {
                bestStart = start;
                bestEnd = last;
            }
        }
    }
    m_plot.top = bestStart;
    m_plot.bottom = bestEnd;
}

std::vector<double> ChartPicture::CrossingsAt(const AxisRanges& axes, double dataY, COLORREF color) const
{
    std::vector<double> xs;
    if (!HasPlot())
        return xs;
    const double height = double(m_plot.bottom - m_plot.top), width = double(m_plot.right - m_plot.left);
    // Pixel rows grow downwards, so the distance is taken from yMax. With top 10, bottom 110,
    // range 0 to 50 and dataY 20, this is 10 + 30 / 50 * 100 + 0.5, row 70. dataY must lie within
    // the range, as At does not check its row.
    const int y = int(m_plot.top + (axes.yMax - dataY) / (axes.yMax - axes.yMin) * height + 0.5);
    int start = -1;
    // The loop goes on to the right frame column, which never counts as a hit, so a run touching
    // the frame is closed and reported.
    for (int x = m_plot.left + 1; x <= m_plot.right; ++x) {
        const bool bHit = x < m_plot.right && At(x, y) == color;
        if (bHit && start < 0)
            start = x;
        if (!bHit && start >= 0) {
            // A run over columns 40 to 42 ends at x = 43 and has its middle at 41. With left 1,
            // width 100 and an X range of 0 to 10, that gives 4.
            const double middle = (start + x - 1) / 2.0;
            xs.push_back(axes.xMin + (middle - m_plot.left) / width * (axes.xMax - axes.xMin));
            start = -1;
        }
    }
    return xs;
}

int ChartPicture::Count(COLORREF color, RECT area) const
{
    if (IsRectEmpty(&area))
        area = RECT{0, 0, m_cx, m_cy};
    int n = 0;
    // Clipping to the picture lets the rectangle reach beyond it; right and bottom are exclusive.
    for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, m_cy); ++y)
        for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, m_cx); ++x)
            n += At(x, y) == color;
    return n;
}

int CountColor(HWND hWnd, COLORREF color)
{
    return ChartPicture(hWnd).Count(color);
}

} // namespace plugwin
