// The night switching-difference page on the real chart: the band of two lines, the "XSd" label
// dragged sideways within 0 ... 10, and the arrows painted beside both lines.
#include "CSwitchDiffNightView.h"
#include "ChartViewTestSupport.h"
#include "ConfigTestSupport.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace charttest;
using namespace configtest;
using namespace guitest;

namespace {

// Every test opens its page through Open. The raw view pointer is valid only while page holds the
// window, so resetting page leaves it dangling until the next Open.
class SwitchDiffNightView : public testing::Test
{
protected:
    void TearDown() override { page.reset(); }
    // Writes the value straight into the view's field and then runs Update, which corrects the
    // value and draws the band, so a test can start from a value outside the limits.
    void Open(double dXsd)
    {
        view = new CSwitchDiffNightView;
        page.reset(new PageWindow(view, kExactPageWidth, kExactPageHeight));
        ASSERT_TRUE(page->Chart() != nullptr);
        view->m_dXsd = dXsd;
        Update(view);
    }
    // Series and points are counted from 1, so At(1, 1) is the foot of the left line.
    DataPoint At(long nSeries, long nPoint) const { return PointOf(page->Chart(), nSeries, nPoint); }

    CSwitchDiffNightView* view = nullptr;    // deletes itself with its window
    std::unique_ptr<PageWindow> page;
};

struct BandCase
{
    // The value put into the field before the update; it may lie outside 0 ... 10.
    double device;
    // The value the field holds after the update, which is also the distance of the left line from
    // 30.
    double shown;
    const char* pszLabel;
};

// A value outside the limits becomes 0 and not the nearest limit: 12.0 gives 0.0, whereas a drag
// beyond 10 stops at 10.
const BandCase kBands[] = {
    {0.0, 0.0, "XSd: 0.0 K"},  {12.0, 0.0, "XSd: 0.0 K"}, {-1.0, 0.0, "XSd: 0.0 K"},
    {10.0, 10.0, "XSd: 10.0 K"}, {2.5, 2.5, "XSd: 2.5 K"},
};

TEST_F(SwitchDiffNightView, TheBandStandsAtThirtyLessXsdAndThirty)
{
    Open(0.0);
    for (const BandCase& c : kBands) {
        SCOPED_TRACE(c.device);
        view->m_dXsd = c.device;
        Update(view);
        EXPECT_DOUBLE_EQ(c.shown, view->m_dXsd);
        // Points 3 and 4 have the chart's missing value as y, so the one series shows two separate
        // vertical lines with no stroke joining their tops.
        const double gap = MissingValue(page->Chart());
        const double left = 30.0 - c.shown;
        // With XSd 2.5 the left line stands at 30 - 2.5 = 27.5: up from (27.5, 0) to (27.5, 80),
        // the gap, then down from (30, 80) to (30, 0).
        const DataPoint band[6] = {{left, 0}, {left, 80}, {left, gap}, {30, gap}, {30, 80}, {30, 0}};
        for (long n = 1; n <= 6; ++n) {
            EXPECT_DOUBLE_EQ(band[n - 1].x, At(1, n).x) << "point " << n;
            EXPECT_DOUBLE_EQ(band[n - 1].y, At(1, n).y) << "point " << n;
        }
        EXPECT_EQ(c.pszLabel, LabelText(page->Chart(), "XSd"));
    }
    // Series 2 and 3 are read once, after the last case with XSd 2.5; their expected points do not
    // contain XSd.
    EXPECT_DOUBLE_EQ(0.0, At(2, 1).x);
    EXPECT_DOUBLE_EQ(150.0, At(2, 1).y);
    EXPECT_DOUBLE_EQ(30.0, At(2, 2).x);
    EXPECT_DOUBLE_EQ(70.0, At(3, 1).x);
    EXPECT_DOUBLE_EQ(40.0, At(3, 2).x);
    EXPECT_DOUBLE_EQ(0.0, At(3, 2).y);
    long nSeries = 0, nPoint = 0;
    // The label hangs on a data point and not on a pixel position, so moving point 2 of the band
    // carries the label along.
    AnchorOf(page->Chart(), 1, nSeries, nPoint);
    EXPECT_EQ(1, nSeries);
    EXPECT_EQ(2, nPoint) << "the label sits on the top of the left line";
}

struct DragCase
{
    const char* pszName;
    double start;
    // Sideways movement in units of the x axis, negative to the left.
    double dx;
    double expected;
};

// The left line follows the pointer while the right one stays at 30, so moving left raises XSd:
// 2.5 + 3 = 5.5. 2.5 + 10 = 12.5 is cut to 10, and 2.5 - 5 = -2.5 is cut to 0.
const DragCase kDrags[] = {
    {"3 units left from 2.5", 2.5, -3, 5.5},
    {"more than 10 in total stops at 10", 2.5, -10, 10},
    {"right below 0 stops at 0", 2.5, 5, 0},
};

TEST_F(SwitchDiffNightView, DraggingTheLabelSidewaysKeepsXsdWithinItsLimits)
{
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.pszName);
        Open(c.start);
        // Drag is given only a distance, so the pointer has to be on the label before the button
        // goes down.
        ASSERT_TRUE(Hover(*page, 1)) << "the label turns to the hover colour under the pointer";
        Drag(*page, c.dx, 0.0);
        Pump(50);
        EXPECT_NEAR(c.expected, view->m_dXsd, 1e-9);
        EXPECT_FALSE(view->m_bDragging);
        EXPECT_NEAR(30.0 - c.expected, At(1, 1).x, 1e-9);
        EXPECT_DOUBLE_EQ(At(1, 1).x, At(1, 2).x);
        EXPECT_DOUBLE_EQ(30.0, At(1, 5).x) << "the right line stays";
        // Open builds the new window before the old one is released, so closing the page here
        // keeps two of them from being on the screen together.
        page.reset();
    }
}

TEST_F(SwitchDiffNightView, ARightPressOrAPressOffTheLabelStartsNoDrag)
{
    Open(2.5);
    ASSERT_TRUE(Hover(*page, 1));
    // The last argument chooses the right button; without it Drag uses the left one.
    Drag(*page, -3.0, 0.0, false);
    EXPECT_DOUBLE_EQ(2.5, view->m_dXsd) << "right button";
    long x = 0, y = 0;
    // The point (50, 20) is well away from the band at 27.5 and 30 and from the label at height
    // 80.
    CChart2D::DataToPixel(page->Group(), 50.0, 20.0, x, y);
    MoveMouseTo(page->ChartWindow(), x, y);
    // The label has its normal fill again, which shows that the pointer has left it before the
    // second drag begins.
    EXPECT_EQ(RGB(0, 200, 150), FillOf(page->Chart(), 1));
    Drag(*page, -3.0, 0.0);
    EXPECT_DOUBLE_EQ(2.5, view->m_dXsd);
    EXPECT_FALSE(view->m_bDragging);
}

// Pixels of the screen that differ from the chart's background around a point (screen capture).
int InkAround(HWND hChart, int x, int y, int r)
{
    POINT origin = {0, 0};
    ::ClientToScreen(hChart, &origin);
    HDC hScreen = ::GetDC(nullptr);
    // The background sample is taken 3 * r pixels above the point, 6 for r = 2, so that spot must
    // itself be free of drawing.
    const COLORREF background = ::GetPixel(hScreen, origin.x + x, origin.y + y - 3 * r);
    int n = 0;
    // The square has 2 * r + 1 pixels a side: 25 pixels for r = 2 and 9 for r = 1.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            n += ::GetPixel(hScreen, origin.x + x + dx, origin.y + y + dy) != background ? 1 : 0;
    ::ReleaseDC(nullptr, hScreen);
    return n;
}

TEST_F(SwitchDiffNightView, ArrowsArePaintedBesideBothLines)
{
    Open(5.0);
    ::RedrawWindow(page->ChartWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(100);
    long a = 0, b = 0, c = 0, d = 0;
    // XSd 5 puts the left line at 25; the height 75 is just below the tops of the lines at 80.
    CChart2D::DataToPixel(page->Group(), 25.0, 75.0, a, b);
    CChart2D::DataToPixel(page->Group(), 30.0, 75.0, c, d);
    SaveScreenshot(page->Frame(), "switch-diff-arrows");
    // The shafts: 20 pixels long, left of the left line and right of the right line.
    EXPECT_GE(InkAround(page->ChartWindow(), a - 14, b, 2), 3) << "left arrow's shaft";
    // A level shaft one pixel thick fills 5 of the 25 pixels, so asking for 3 leaves some room.
    EXPECT_GE(InkAround(page->ChartWindow(), c + 14, d, 2), 3) << "right arrow's shaft";
    // The heads: the strokes 8 pixels back and 5 up and down from the tips.
    EXPECT_GE(InkAround(page->ChartWindow(), a - 6, b - 4, 1), 1) << "left arrow's upper stroke";
    // With the tip at the line, a stroke is 6 * 5 / 8 = 3.75 pixels off the shaft when 6 pixels
    // back, so a square of 3 x 3 pixels centred 4 pixels off meets it.
    EXPECT_GE(InkAround(page->ChartWindow(), a - 6, b + 4, 1), 1) << "left arrow's lower stroke";
    EXPECT_GE(InkAround(page->ChartWindow(), c + 6, d - 4, 1), 1) << "right arrow's upper stroke";
    EXPECT_GE(InkAround(page->ChartWindow(), c + 6, d + 4, 1), 1) << "right arrow's lower stroke";
    // Away from the arrows at the same height: nothing (the band between the lines).
    EXPECT_EQ(0, InkAround(page->ChartWindow(), (a + c) / 2, b + 12, 1));
}

// The band's lines as drawn: from 0 up to 80 at 30 - XSd and at 30, nothing of them above.
TEST_F(SwitchDiffNightView, TheBandLinesRiseFromZeroToEighty)
{
    const COLORREF kBand = RGB(0, 128, 0);
    Open(5.0);
    Pump(100);
    long x = 0, y = 0;
    for (double lineX : {25.0, 30.0}) {
        for (double lineY : {10.0, 40.0, 70.0}) {
            CChart2D::DataToPixel(page->Group(), lineX, lineY, x, y);
            EXPECT_EQ(kBand, PixelAt(page->ChartWindow(), x, y)) << lineX << ", " << lineY;
        }
    }
    // The area spans both lines, 25 and 30, and starts at 82 so that the line ends at 80 stay out
    // of it.
    long left = 0, top = 0, right = 0, bottom = 0;
    CChart2D::DataToPixel(page->Group(), 22.0, 100.0, left, top);
    CChart2D::DataToPixel(page->Group(), 33.0, 82.0, right, bottom);
    // A RECT leaves out its right and bottom edge, hence the added 1.
    const RECT above = {left, top, right + 1, bottom + 1};
    EXPECT_EQ(0, CountPixels(page->ChartWindow(), kBand, &above)) << "above 80";
}

TEST_F(SwitchDiffNightView, AChartWithoutDispatchInterfaceIsReported)
{
    // The watcher must exist before the page is created, because the box comes up as the page
    // opens.
    MessageBoxWatcher boxes;
    view = new OtherTemplate<CSwitchDiffNightView>(9152);
    page.reset(new PageWindow(view, kExactPageWidth, kExactPageHeight));
    EXPECT_TRUE(PumpUntil([&] { return !boxes.Texts().empty(); }));
    EXPECT_EQ(std::vector<std::string>{ComErrorBox(E_POINTER)}, boxes.Texts());
    view->m_dXsd = 12.0;
    Update(view);
    // With a chart the update would have turned 12.0 into 0.0, so the unchanged value proves that
    // it stopped before the correction.
    EXPECT_DOUBLE_EQ(12.0, view->m_dXsd) << "no update without a chart";
}

TEST_F(SwitchDiffNightView, ALabelFailureOfTheUpdateIsLoggedAndTheCorrectionStays)
{
    Open(2.5);
    LogCapture log;
    MessageBoxWatcher boxes;
    // Without labels the update fails when it reaches the "XSd" label, after the steps checked
    // below.
    RemoveLabels(page->Chart());
    view->m_dXsd = 12.0;
    Update(view);
    Pump(200);
    EXPECT_TRUE(boxes.Texts().empty()) << "the update logs, it shows nothing";
    EXPECT_DOUBLE_EQ(0.0, view->m_dXsd);
    EXPECT_DOUBLE_EQ(30.0, At(1, 1).x) << "the band is drawn before the label fails";
    const std::string text = log.Text();
    const size_t at = text.find("CSwitchDiffNightView::OnUpdate -- ");
    ASSERT_NE(std::string::npos, at) << text;
    // The text searched for is 34 characters long, so the line must go on for at least one
    // character behind it.
    EXPECT_GT(text.find_first_of("\r\n", at), at + 34) << "with the chart's description: " << text;
}

} // namespace
