// The outside-temperature page on the real chart: the curve and its corrections, the three handles
// dragged with the mouse within their limits.
#include "COutsideTempInfluence.h"
#include "ChartViewTestSupport.h"
#include "ConfigTestSupport.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

using namespace charttest;
using namespace configtest;
using namespace guitest;

namespace {

const COLORREF kNormal = RGB(0, 200, 150);
// Label numbers on the chart count from 1, which leaves 0 in m_nSelectedLabel to mean that no
// handle is held.
const long kFP = 1, kF1 = 2, kTAdxs = 3;

class OutsideTempView : public testing::Test
{
protected:
    // Closing the page also deletes the view, so the view pointer must not be used afterwards.
    void TearDown() override { page.reset(); }
    // The page as a window; with values given, as the document fills it.
    void Open(const double* pValues = nullptr)
    {
        view = new COutsideTempInfluence;
        page.reset(new PageWindow(view, kExactPageWidth, kExactPageHeight));
        ASSERT_TRUE(page->Chart() != nullptr);
        // Without values the page keeps those of its constructor, and no update runs.
        if (pValues) {
            view->m_dTaFP = pValues[0];
            view->m_dTaF1 = pValues[1];
            view->m_dTadXs = pValues[2];
            Update(view);
        }
    }
    DataPoint At(long nPoint) const { return PointOf(page->Chart(), 1, nPoint); }
    void ExpectCurve(double fp, double f1, double shift) const
    {
        // The curve is zero up to FP, rises in a straight line to the shift at F1 and stays there
        // up to 100. For 20, 30 and 10 the points are (0,0), (20,0), (30,10) and (100,10).
        const DataPoint expected[4] = {{0, 0}, {fp, 0}, {f1, shift}, {100, shift}};
        for (long n = 1; n <= 4; ++n) {
            EXPECT_DOUBLE_EQ(expected[n - 1].x, At(n).x) << "point " << n;
            EXPECT_DOUBLE_EQ(expected[n - 1].y, At(n).y) << "point " << n;
        }
    }
    void ExpectValues(double fp, double f1, double shift) const
    {
        EXPECT_DOUBLE_EQ(fp, view->m_dTaFP);
        EXPECT_DOUBLE_EQ(f1, view->m_dTaF1);
        EXPECT_DOUBLE_EQ(shift, view->m_dTadXs);
    }

    COutsideTempInfluence* view = nullptr;    // deletes itself with its window
    std::unique_ptr<PageWindow> page;
};

struct UpdateCase
{
    const char* pszName;
    double device[3];       // FP, F1, TAdxs as read
    double shown[3];        // after the corrections
    const char* labels[3];
};

// The last row pins the order of the corrections. F1 = 15 is not below FP = 10, so it stays, and
// only then is FP raised to 20. Raising FP first would have moved F1 to 20.1, by the rule of the
// third row. In the labels "\xB0" and "C" are separate literals because C is a hex digit and would
// be read as part of the escape.
const UpdateCase kUpdates[] = {
    {"shift above 10, FP below 20", {18, 35, 12}, {20, 35, 10}, {"FP: 20.0 K", "F1: 35.0", "TaDxs: 10.0 \xB0" "C"}},
    {"negative shift", {22, 30, -3}, {22, 30, 0}, {"FP: 22.0 K", "F1: 30.0", "TaDxs: 0.0 \xB0" "C"}},
    {"F1 below FP", {25, 22, 5}, {25, 25.1, 5}, {"FP: 25.0 K", "F1: 25.1", "TaDxs: 5.0 \xB0" "C"}},
    {"F1 above 40 whatever FP", {35, 45, 5}, {23, 40, 5}, {"FP: 23.0 K", "F1: 40.0", "TaDxs: 5.0 \xB0" "C"}},
    {"FP raised after the F1 checks", {10, 15, 4}, {20, 15, 4}, {"FP: 20.0 K", "F1: 15.0", "TaDxs: 4.0 \xB0" "C"}},
};

TEST_F(OutsideTempView, InitialCurveAndHandles)
{
    Open();
    ExpectValues(20, 30, 10);
    ExpectCurve(20, 30, 10);
    // FP sits on the second curve point. F1 and TAdxs share the third, one giving its x and the
    // other its y.
    const long anchors[3] = {2, 3, 3};
    for (long n = 1; n <= 3; ++n) {
        long nSeries = 0, nPoint = 0;
        AnchorOf(page->Chart(), n, nSeries, nPoint);
        EXPECT_EQ(1, nSeries);
        EXPECT_EQ(anchors[n - 1], nPoint) << "label " << n;
        EXPECT_EQ(kNormal, FillOf(page->Chart(), n));
    }
    EXPECT_EQ("FP: 20.0 K", LabelText(page->Chart(), "FP"));
}

TEST_F(OutsideTempView, UpdateCorrectsTheDeviceValuesInOrder)
{
    Open();
    // All rows run on one page. Each overwrites all three values, so nothing corrected in an
    // earlier row carries over.
    for (const UpdateCase& c : kUpdates) {
        SCOPED_TRACE(c.pszName);
        view->m_dTaFP = c.device[0];
        view->m_dTaF1 = c.device[1];
        view->m_dTadXs = c.device[2];
        Update(view);
        ExpectValues(c.shown[0], c.shown[1], c.shown[2]);
        ExpectCurve(c.shown[0], c.shown[1], c.shown[2]);
        EXPECT_EQ(c.labels[0], LabelText(page->Chart(), "FP"));
        EXPECT_EQ(c.labels[1], LabelText(page->Chart(), "F1"));
        EXPECT_EQ(c.labels[2], LabelText(page->Chart(), "TAdxs"));
    }
}

struct DragCase
{
    const char* pszName;
    double start[3];        // as read from the device (already within the limits)
    long nLabel;
    double dx, dyOrHeight;  // "TAdxs": the pointer's data height at the release
    double expected[3];
};

// In the first row FP would reach 20 + 15 = 35 and stops at F1 = 30. In the third the update has
// already raised FP to 20, above F1 = 15, and the lower limit of 20 wins over the stop at F1. A
// dragged F1 may equal FP (24 and 24), whereas an update puts it 0.1 above.
const DragCase kDrags[] = {
    {"FP past F1 stops at F1", {20, 30, 10}, kFP, 15, 0, {30, 30, 10}},
    {"FP to 20 or below gives 20", {25, 30, 10}, kFP, -8, 0, {20, 30, 10}},
    {"FP stays at 20 while F1 lies below it", {10, 15, 4}, kFP, 3, 0, {20, 15, 4}},
    {"F1 below FP stops at FP", {24, 30, 5}, kF1, -10, 0, {24, 24, 5}},
    {"F1 above 40 gives 40", {20, 30, 5}, kF1, 15, 0, {20, 40, 5}},
    {"TAdxs at a height of 12 gives 10", {20, 30, 5}, kTAdxs, 0, 12, {20, 30, 10}},
    {"TAdxs at -3 gives 0", {20, 30, 5}, kTAdxs, 0, -3, {20, 30, 0}},
    {"TAdxs moves F1 with the pointer, up to 40", {20, 35, 5}, kTAdxs, 10, 6, {20, 40, 6}},
};

TEST_F(OutsideTempView, DraggingAHandleKeepsItWithinItsLimits)
{
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.pszName);
        Open(c.start);
        ASSERT_TRUE(Hover(*page, c.nLabel)) << "the handle turns to the hover colour under the pointer";
        if (c.nLabel == kTAdxs) {
            double x0 = 0.0, y0 = 0.0;
            const POINT at = Pointer(*page);
            // The pointer need not be exactly at the handle's value, so its height is converted to
            // data units and only the difference is dragged. From a pointer height of 5.5, a
            // target of 12 needs a move of 6.5.
            CChart2D::PixelToData(page->Group(), at.x, at.y, x0, y0);
            Drag(*page, c.dx, c.dyOrHeight - y0);
        } else {
            Drag(*page, c.dx, 0.0);
        }
        Pump(50);
        EXPECT_NEAR(c.expected[2], view->m_dTadXs, 1e-9);
        EXPECT_DOUBLE_EQ(c.expected[0], view->m_dTaFP);
        EXPECT_DOUBLE_EQ(c.expected[1], view->m_dTaF1);
        EXPECT_EQ(0, view->m_nSelectedLabel);
        ExpectCurve(view->m_dTaFP, view->m_dTaF1, view->m_dTadXs);
        // Closing here gives the next row a new view with no state left from this drag.
        page.reset();
    }
}

TEST_F(OutsideTempView, AHandleStoppedAtALimitMovesBackWithThePointer)
{
    Open();
    ASSERT_TRUE(Hover(*page, kF1));
    // The button stays down over both moves, so they belong to a single drag.
    MouseButton(true);
    MoveByData(*page, 15.0, 0.0);
    EXPECT_DOUBLE_EQ(40.0, view->m_dTaF1);
    // The drag goes on from the limit, not from the overshoot: 30 + 15 is held at 40, and 4 back
    // gives 36. Had the excess been kept, 45 - 4 = 41 would still show 40.
    MoveByData(*page, -4.0, 0.0);
    MouseButton(false);
    EXPECT_NEAR(36.0, view->m_dTaF1, 1e-9);
    EXPECT_DOUBLE_EQ(20.0, view->m_dTaFP) << "vertical and other handles untouched";
}

TEST_F(OutsideTempView, ARightPressOrAPressOffTheHandlesStartsNoDrag)
{
    Open();
    ASSERT_TRUE(Hover(*page, kFP));
    // The last argument selects the right button, which must not pick up the handle although the
    // pointer is on it.
    Drag(*page, 5.0, 0.0, false);
    EXPECT_EQ(0, view->m_nSelectedLabel);
    long x = 0, y = 0;
    // At x = 42 the curve runs at height 10, so a point at height 3 is clear of the curve and its
    // handles. Moving there must also take the hover colour off FP.
    CChart2D::DataToPixel(page->Group(), 42.0, 3.0, x, y);
    MoveMouseTo(page->ChartWindow(), x, y);
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(kNormal, FillOf(page->Chart(), n)) << "label " << n;
    Drag(*page, -5.0, 2.0);
    ExpectValues(20, 30, 10);
    EXPECT_EQ(0, view->m_nSelectedLabel);
}

TEST_F(OutsideTempView, AChartWithoutDispatchInterfaceEndsSilently)
{
    MessageBoxWatcher boxes;
    view = new OtherTemplate<COutsideTempInfluence>(9157);
    // The page is built by hand because Open asserts that there is a chart.
    page.reset(new PageWindow(view, kExactPageWidth, kExactPageHeight));
    view->m_dTaFP = 18.0;
    Update(view);
    Pump(200);
    EXPECT_TRUE(boxes.Texts().empty());
    // A working update would have raised 18 to 20, so the unchanged value shows that it stopped
    // before the corrections.
    EXPECT_DOUBLE_EQ(18.0, view->m_dTaFP) << "no update, no correction, without a chart";
}

TEST_F(OutsideTempView, ALabelFailureIsShownAndTheCorrectionsStay)
{
    Open();
    LogCapture log;
    MessageBoxWatcher boxes;
    RemoveLabels(page->Chart());
    view->m_dTaFP = 18.0;
    Update(view);
    // The box may appear only after Update has returned, so messages are pumped until the watcher
    // has recorded it.
    EXPECT_TRUE(PumpUntil([&] { return !boxes.Texts().empty(); }));
    // Position 0 means that the text begins with this prefix.
    EXPECT_EQ(0u, boxes.Texts().front().find("COM Error: "));
    EXPECT_DOUBLE_EQ(20.0, view->m_dTaFP);
    EXPECT_DOUBLE_EQ(20.0, At(2).x) << "the curve is drawn before the labels fail";
    EXPECT_EQ(std::string::npos, log.Text().find("COutsideTempInfluence::OnUpdate"));
}

} // namespace
