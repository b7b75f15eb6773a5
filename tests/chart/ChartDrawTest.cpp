// What the chart draws, read back from the screen: lines where the geometry says, gaps at missing
// values, clipping at the plot's edge, labels inside their bounds and placed by position code,
// hidden labels not drawn, and drawing by the paint event's handler.
#include "ChartFixture.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace guitest;

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 160, 0);
const COLORREF kFill = RGB(0, 200, 150);

class ChartDrawTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        gap = CChart2D::GetMissingValue(data);
    }

    void SetSeries(long series, std::initializer_list<std::pair<double, double>> points)
    {
        long p = 1;
        for (const auto& xy : points) {
            CChart2D::SetPointX(data, series, p, xy.first);
            CChart2D::SetPointY(data, series, p, xy.second);
            ++p;
        }
    }
    POINT Pixel(double x, double y)
    {
        long px, py;
        CChart2D::DataToPixel(group, x, y, px, py);
        return { px, py };
    }
    // Batch end repaints at once; then the picture is read back.
    void Show(const std::function<void()>& changes)
    {
        CChart2D::SetBatchUpdate(chart, TRUE);
        changes();
        CChart2D::SetBatchUpdate(chart, FALSE);
        Pump(20);
    }
    RECT Bounds(IDispatch* label)
    {
        long l, t, w, h;
        CChart2D::GetLabelBounds(label, l, t, w, h);
        return { l, t, l + w, t + h };
    }
    IDispatchPtr Label(LPCSTR text, long series, long point, long position, long attach = 2)
    {
        IDispatchPtr label = CChart2D::AddLabel(labels);
        CChart2D::SetLabelText(label, text);
        CChart2D::SetLabelBorder(label, 6);
        CChart2D::SetLabelFillColor(label, kFill);
        CChart2D::SetLabelAttachMode(label, attach);
        CChart2D::SetLabelAnchor(label, series, point, 1);
        CChart2D::SetLabelPosition(label, position);
        CChart2D::SetLabelOffset(label, 10);
        CChart2D::ShowLabel(label, TRUE);
        return label;
    }

    double gap = 0;
};

TEST_F(ChartDrawTest, LinesLieWhereTheGeometrySaysWithGapsAndClipping)
{
    Show([&] {
        for (long series = 1; series <= 3; ++series)
            CChart2D::SetSeriesLinePattern(group, series, 1);
        CChart2D::SetSeriesColor(group, 3, kGreen);
        SetSeries(1, { { 4, 10 }, { 36, 90 } });
        SetSeries(2, { { 4, 50 }, { 14, 50 }, { gap, gap }, { 26, 50 } });
        SetSeries(3, { { 30, 30 }, { 60, 30 } });
    });
    const POINT onRed = Pixel(20, 50);
    EXPECT_EQ(PixelAt(hChart, onRed.x, onRed.y), kRed);
    const POINT onRedEnd = Pixel(35, 87.5);
    EXPECT_EQ(PixelAt(hChart, onRedEnd.x, onRedEnd.y), kRed);
    const POINT onBlue = Pixel(9, 50);
    EXPECT_EQ(PixelAt(hChart, onBlue.x, onBlue.y), kBlue);
    // The missing third point: nothing between 14 and 26, blue again after.
    for (double x : { 16.0, 18.0, 22.0, 24.0 }) {
        const POINT inGap = Pixel(x, 50);
        EXPECT_EQ(PixelAt(hChart, inGap.x, inGap.y), RGB(255, 255, 255)) << x;
    }
    // Series 3 runs to X = 60 on an axis ending at 40: drawn up to the edge, not beyond.
    const POINT edge = Pixel(40, 30);
    EXPECT_EQ(PixelAt(hChart, edge.x - 3, edge.y), kGreen);
    RECT beyond = { edge.x + 2, edge.y - 3, edge.x + 40, edge.y + 4 };
    EXPECT_EQ(CountPixels(hChart, kGreen, &beyond), 0);
}

// A point missing only X, or only Y, is a gap too: no line runs towards the missing coordinate's
// far-away pixel (rightwards past the line's end for X, up to the plot's top for Y).
TEST_F(ChartDrawTest, APointMissingOneCoordinateBreaksTheLine)
{
    Show([&] {
        for (long series = 1; series <= 2; ++series) {
            CChart2D::SetSeriesLinePattern(group, series, 1);
            CChart2D::SetPointCount(data, series, 5);
        }
        SetSeries(1, { { 4, 30 }, { 14, 30 }, { gap, 30 }, { 26, 30 }, { 34, 30 } });
        SetSeries(2, { { 4, 60 }, { 14, 60 }, { 20, gap }, { 26, 60 }, { 34, 60 } });
    });
    SaveScreenshot(dialog.m_hWnd, "chart-one-coordinate-gaps");
    const struct
    {
        COLORREF color;
        double y;
    } lines[] = { { kRed, 30 }, { kBlue, 60 } };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.y);
        for (double x : { 9.0, 30.0 }) {
            const POINT on = Pixel(x, line.y);
            EXPECT_EQ(PixelAt(hChart, on.x, on.y), line.color) << "the line runs at " << x;
        }
        const POINT from = Pixel(15, line.y), to = Pixel(25, line.y);
        RECT gapRect = { from.x, from.y - 3, to.x + 1, to.y + 4 };
        EXPECT_EQ(CountPixels(hChart, line.color, &gapRect), 0) << "between 14 and 26";
    }
    // Where a line to the far-away pixel would run: on from X = 34 to the edge at 40, and up from
    // X = 14 and 26 to the top.
    const POINT end = Pixel(35, 30), edge = Pixel(40, 30);
    RECT beyond = { end.x, end.y - 3, edge.x + 1, end.y + 4 };
    EXPECT_EQ(CountPixels(hChart, kRed, &beyond), 0) << "right of the red line's end";
    const POINT low = Pixel(12, 65), top = Pixel(28, 100);
    RECT above = { low.x, top.y, top.x + 1, low.y };
    EXPECT_EQ(CountPixels(hChart, kBlue, &above), 0) << "above the blue line";
}

TEST_F(ChartDrawTest, LabelsAreDrawnInsideTheirBoundsAndHiddenOnesNot)
{
    IDispatchPtr label;
    Show([&] {
        SetSeries(1, { { 10, 20 }, { 20, 50 } });
        label = Label("Set point\n21.0", 1, 2, 16);
    });
    const RECT r = Bounds(label);
    ASSERT_GT(r.right - r.left, 10);
    ASSERT_GT(r.bottom - r.top, 10);
    const int inside = CountPixels(hChart, kFill, &r);
    EXPECT_GT(inside, (r.right - r.left) * (r.bottom - r.top) / 3);
    RECT around = { r.left - 20, r.top - 20, r.right + 20, r.bottom + 20 };
    EXPECT_EQ(CountPixels(hChart, kFill, &around), inside);

    Show([&] { CChart2D::ShowLabel(label, FALSE); });
    EXPECT_EQ(CountPixels(hChart, kFill, &around), 0);
    const RECT hidden = Bounds(label);
    EXPECT_EQ(hidden.right - hidden.left, 0);
    EXPECT_EQ(hidden.bottom - hidden.top, 0);
}

TEST_F(ChartDrawTest, EachPositionCodeHasItsOwnPlace)
{
    IDispatchPtr above, aboveLeft, aboveRight, belowRight, belowLeft, onTop;
    Show([&] {
        SetSeries(1, { { 20, 50 } });
        above = Label("16", 1, 1, 16);
        aboveLeft = Label("17", 1, 1, 17);
        aboveRight = Label("18", 1, 1, 18);
        belowRight = Label("33", 1, 1, 33);
        belowLeft = Label("34", 1, 1, 34);
        onTop = Label("34 on top", 1, 1, 34, 3);
    });
    const POINT a = Pixel(20, 50);
    const RECT r16 = Bounds(above), r17 = Bounds(aboveLeft), r18 = Bounds(aboveRight), r33 = Bounds(belowRight),
               r34 = Bounds(belowLeft), top = Bounds(onTop);
    EXPECT_LE(r16.bottom, a.y - 10);
    EXPECT_NEAR((r16.left + r16.right) / 2, a.x, 1);
    EXPECT_LE(r17.right, a.x - 10);
    EXPECT_LE(r17.bottom, a.y - 10);
    EXPECT_GE(r18.left, a.x + 10);
    EXPECT_LE(r18.bottom, a.y - 10);
    EXPECT_GE(r33.left, a.x + 10);
    EXPECT_GE(r33.top, a.y + 10);
    EXPECT_LE(r34.right, a.x - 10);
    EXPECT_GE(r34.top, a.y + 10);
    // Attach mode 3: at the point's X on the plot's top edge.
    const POINT plotTop = Pixel(20, 100);
    EXPECT_EQ(top.top, plotTop.y + 10);
    EXPECT_EQ(top.right, a.x - 10);
    // Multi-line texts are taller.
    IDispatchPtr tall;
    Show([&] { tall = Label("one\ntwo\nthree", 1, 1, 16); });
    const RECT rt = Bounds(tall);
    EXPECT_GT(rt.bottom - rt.top, 2 * (r16.bottom - r16.top));
}

TEST_F(ChartDrawTest, OddValuesDrawWithoutHarm)
{
    IDispatchPtr x = CChart2D::GetPlotAxis(chart, "X");
    // A range of no width, reversed ranges, a point that is not a number (a gap), huge values.
    Show([&] {
        CChart2D::SetAxisRange(x, CHART_AXIS_MIN, 5.0);
        CChart2D::SetAxisRange(x, CHART_AXIS_MAX, 5.0);
        SetSeries(1, { { 5, 50 }, { std::nan(""), 10 }, { 1e300, -1e300 } });
    });
    Show([&] {
        CChart2D::SetAxisRange(x, CHART_AXIS_MIN, 1e20);
        CChart2D::SetAxisRange(x, CHART_AXIS_MAX, 1e20 + 1e5);
    });
    Show([&] { CChart2D::SetAxisRange(x, CHART_AXIS_MAX, -40.0); });
    HRESULT status = S_OK;
    try {
        CChart2D::SetAxisRange(x, CHART_AXIS_MAX, HUGE_VAL);
    } catch (const _com_error& e) {
        status = e.Error();
    }
    EXPECT_EQ(status, E_INVALIDARG);
    long series, point, distance;
    CChart2D::PickNearestPoint(group, 100, 100, 3, series, point, distance);
    // Back to a plain range: the chart draws as before.
    Show([&] {
        CChart2D::SetAxisRange(x, CHART_AXIS_MIN, 0.0);
        CChart2D::SetAxisRange(x, CHART_AXIS_MAX, 40.0);
        CChart2D::SetSeriesLinePattern(group, 1, 1);
        SetSeries(1, { { 4, 10 }, { 36, 90 }, { std::nan(""), 0 } });
    });
    const POINT onRed = Pixel(20, 50);
    EXPECT_EQ(PixelAt(hChart, onRed.x, onRed.y), kRed);
}

TEST_F(ChartDrawTest, ResizedChartWindowRescalesThePlot)
{
    const POINT before = Pixel(40, 0);
    ::MoveWindow(hChart, 0, 0, 300, 150, TRUE);
    Pump(50);
    const POINT after = Pixel(40, 0);
    EXPECT_LT(after.x, before.x);
    EXPECT_LT(after.y, before.y);
    Show([&] {
        CChart2D::SetSeriesLinePattern(group, 1, 1);
        SetSeries(1, { { 0, 50 }, { 40, 50 } });
    });
    const POINT mid = Pixel(20, 50);
    EXPECT_EQ(PixelAt(hChart, mid.x, mid.y), kRed);
    EXPECT_LT(mid.x, 300);
}

TEST_F(ChartDrawTest, PaintEventDrawsOnTheChartsPicture)
{
    const COLORREF kMark = RGB(255, 0, 255);
    long calls = 0;
    dialog.m_onPaint = [&](HDC hdc) {
        ++calls;
        long x, y;
        CChart2D::DataToPixel(group, 30.0, 75.0, x, y);
        HBRUSH brush = ::CreateSolidBrush(kMark);
        RECT r = { x - 3, y - 3, x + 4, y + 4 };
        ::FillRect(hdc, &r, brush);
        ::DeleteObject(brush);
    };
    Show([&] { SetSeries(1, { { 5, 5 } }); });
    EXPECT_GE(calls, 1);
    const POINT p = Pixel(30, 75);
    EXPECT_EQ(PixelAt(hChart, p.x, p.y), kMark);
    EXPECT_EQ(PixelAt(hChart, p.x + 3, p.y - 3), kMark);
    EXPECT_NE(PixelAt(hChart, p.x + 5, p.y), kMark);
    dialog.m_onPaint = nullptr;
}

} // namespace
