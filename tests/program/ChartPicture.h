// What a chart window shows on the screen, read from its pixels: the plot area (the black frame the
// chart draws around it) and where lines of a colour cross a row, in the data units of the chart's
// axis ranges. Works on any process's window.
#pragma once

#include <windows.h>

#include <vector>

namespace plugwin {

struct AxisRanges
{
    double xMin, xMax, yMin, yMax;
};

class ChartPicture
{
public:
    // The window's pixels as they are on the screen now.
    explicit ChartPicture(HWND hChart);

    // The plot frame was found (its four sides).
    bool HasPlot() const { return m_plot.right > m_plot.left && m_plot.bottom > m_plot.top; }
    const RECT& Plot() const { return m_plot; }

    // Data X of the middle of each run of pixels of this colour along the row at data Y, inside the
    // plot, from left to right.
    std::vector<double> CrossingsAt(const AxisRanges& axes, double dataY, COLORREF color) const;

    // Pixels of this colour inside a rectangle of the picture (all of it when empty).
    int Count(COLORREF color, RECT area = RECT{}) const;

private:
    COLORREF At(int x, int y) const;
    void FindPlot();

    int m_cx = 0, m_cy = 0;
    std::vector<DWORD> m_pixels;     // top-down, 0x00RRGGBB
    RECT m_plot = {};
};

// Pixels of a colour in a window's picture on the screen.
int CountColor(HWND hWnd, COLORREF color);

} // namespace plugwin
