// The chart through its dispatch interface as a form hosts it: stored design, data, geometry,
// labels, batches, and the COM errors of bad calls.
#include "ChartFixture.h"
#include "GuiTestSupport.h"

#include "Chart2D.h"

// Drives the chart control in a test dialog, mostly through the CChart2D helpers and in places
// through the typed interfaces or a raw Invoke. The fixture supplies the chart, group, data and
// label pointers that the tests share, and each test writes the values it depends on before
// checking them. Failures arrive as _com_error, which ErrorOf turns into text and status for
// comparison. The last test works without the fixture because it needs a dialog whose chart is
// refused.
_COM_SMARTPTR_TYPEDEF(IChart2D, __uuidof(IChart2D));
_COM_SMARTPTR_TYPEDEF(IChartPlotArea, __uuidof(IChartPlotArea));
_COM_SMARTPTR_TYPEDEF(IChartAxes, __uuidof(IChartAxes));
_COM_SMARTPTR_TYPEDEF(IChartAxis, __uuidof(IChartAxis));
_COM_SMARTPTR_TYPEDEF(IChartText, __uuidof(IChartText));
_COM_SMARTPTR_TYPEDEF(IChartValue, __uuidof(IChartValue));
_COM_SMARTPTR_TYPEDEF(IChartData, __uuidof(IChartData));
_COM_SMARTPTR_TYPEDEF(IChartStyle, __uuidof(IChartStyle));
_COM_SMARTPTR_TYPEDEF(IChartLine, __uuidof(IChartLine));

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace guitest;

class ChartDispatchTest : public ChartFixture
{
protected:
    // The description of the COM error a call raises; "(none)" when it raises none.
    static std::string ErrorOf(const std::function<void()>& call, HRESULT* pStatus = nullptr)
    {
        // Only _com_error is caught; other exceptions go on to the test framework. Without an
        // error *pStatus is left as it was, so callers set it to S_OK first.
        try {
            call();
        } catch (const _com_error& e) {
            if (pStatus)
                *pStatus = e.Error();
            return std::string(AfxComErrorDescription(e));
        }
        return "(none)";
    }

};

TEST_F(ChartDispatchTest, StoredDesignOfTheTemplateIsRead)
{
    // Through the dual interfaces of the type library.
    IChart2DPtr pChart(chart);
    // The smart pointer asks the object for the interface and stays null if it is not supported.
    ASSERT_TRUE(pChart != nullptr);
    IChartPlotAreaPtr pArea;
    ASSERT_EQ(pChart->get_PlotArea(&pArea), S_OK);
    IChartAxesPtr pAxes;
    ASSERT_EQ(pArea->get_Axes(&pAxes), S_OK);
    IChartAxisPtr pAxis;
    ASSERT_EQ(pAxes->get_Item(_variant_t("y"), &pAxis), S_OK);
    IChartTextPtr pTitle;
    ASSERT_EQ(pAxis->get_Title(&pTitle), S_OK);
    _bstr_t title;
    // GetAddress hands out the string's storage for the call to fill, and the _bstr_t frees it
    // afterwards.
    pTitle->get_Text(title.GetAddress());
    EXPECT_STREQ(static_cast<const char*>(title), "Output %");
    IChartValuePtr pMax;
    ASSERT_EQ(pAxis->get_AltMax(&pMax), S_OK);
    double max = 0;
    pMax->get_Value(&max);
    EXPECT_DOUBLE_EQ(max, 100.0);

    IChartDataPtr pData(data);
    // The results of these calls are not checked; the zeros make a call that sets nothing fail the
    // comparisons below.
    long series = 0, points = 0;
    pData->get_SeriesCount(&series);
    pData->get_PointCount(3, &points);
    EXPECT_EQ(series, 3);
    EXPECT_EQ(points, 4);

    IChartStylePtr pStyle(CChart2D::GetSeriesStyle(group, 2));
    IChartLinePtr pLine;
    ASSERT_EQ(pStyle->get_Line(&pLine), S_OK);
    OLE_COLOR color = 0;
    long pattern = 0;
    pLine->get_Color(&color);
    pLine->get_Pattern(&pattern);
    EXPECT_EQ(color, OLE_COLOR(RGB(0, 0, 255)));
    EXPECT_EQ(pattern, 2);
}

TEST_F(ChartDispatchTest, PointsWrittenAreReadBackAndUnwrittenOnesAreMissing)
{
    CChart2D::SetPointX(data, 2, 3, 12.5);
    CChart2D::SetPointY(data, 2, 3, 40.0);
    EXPECT_DOUBLE_EQ(CChart2D::GetPointX(data, 2, 3), 12.5);
    EXPECT_DOUBLE_EQ(CChart2D::GetPointY(data, 2, 3), 40.0);
    // Point 4 of series 1 exists but has not been written.
    EXPECT_DOUBLE_EQ(CChart2D::GetPointX(data, 1, 4), CChart2D::GetMissingValue(data));
    // Array layout: one count for every series; general layout: each its own.
    CChart2D::SetPointCount(data, 1, 6);
    // The count was set through series 1, yet point 6 of series 3 must now exist.
    EXPECT_NO_THROW(CChart2D::SetPointY(data, 3, 6, 1.0));
    CChart2D::SetDataMode(data, 2);
    // In the general layout this shortens series 1 alone: its point 3 is refused, while series 2
    // keeps the six points it had from the shared count.
    CChart2D::SetPointCount(data, 1, 2);
    EXPECT_NE(ErrorOf([&] { CChart2D::SetPointY(data, 1, 3, 1.0); }), "(none)");
    EXPECT_NO_THROW(CChart2D::SetPointY(data, 2, 6, 1.0));
    // New series take the shared count and start missing.
    CChart2D::SetSeriesCount(data, 5);
    EXPECT_DOUBLE_EQ(CChart2D::GetPointY(data, 5, 1), CChart2D::GetMissingValue(data));
}

TEST_F(ChartDispatchTest, PixelAndDataConvertIntoEachOtherWithinOnePixel)
{
    // The corners of the plot in pixels. Pixel Y grows downwards, so the bottom has the larger
    // value.
    long left, bottom, right, top;
    CChart2D::DataToPixel(group, 0.0, 0.0, left, bottom);
    CChart2D::DataToPixel(group, 40.0, 100.0, right, top);
    ASSERT_GT(right - left, 100);
    ASSERT_GT(bottom - top, 100);
    // Data units covered by one pixel, used as tolerance: a plot 400 pixels wide gives 40 / 400 =
    // 0.1. The assertions above also rule out a division by zero.
    const double xPixel = 40.0 / (right - left), yPixel = 100.0 / (bottom - top);
    const double cases[][2] = { { 0, 0 }, { 40, 100 }, { 13.37, 42.1 }, { 21.05, 99.9 }, { 0.01, 0.01 }, { 39.99, 50 } };
    for (const auto& c : cases) {
        long px, py;
        double x, y;
        CChart2D::DataToPixel(group, c[0], c[1], px, py);
        CChart2D::PixelToData(group, px, py, x, y);
        EXPECT_NEAR(x, c[0], xPixel) << c[0];
        EXPECT_NEAR(y, c[1], yPixel) << c[1];
        long qx, qy;
        // The converted-back value may differ from the original, but it must land on exactly the
        // same pixel, so repeated conversions do not drift.
        CChart2D::DataToPixel(group, x, y, qx, qy);
        EXPECT_EQ(qx, px);
        EXPECT_EQ(qy, py);
    }
}

TEST_F(ChartDispatchTest, PickFindsTheNearestDrawnPoint)
{
    CChart2D::SetPointX(data, 1, 1, 10.0);
    CChart2D::SetPointY(data, 1, 1, 20.0);
    CChart2D::SetPointX(data, 2, 3, 30.0);
    CChart2D::SetPointY(data, 2, 3, 60.0);
    // Outside the X range: not drawn, never picked.
    CChart2D::SetPointX(data, 3, 2, 45.0);
    CChart2D::SetPointY(data, 3, 2, 60.0);
    long px, py, series, point, distance;
    CChart2D::DataToPixel(group, 30.0, 60.0, px, py);
    CChart2D::PickNearestPoint(group, px, py, 3, series, point, distance);
    EXPECT_EQ(series, 2);
    EXPECT_EQ(point, 3);
    EXPECT_EQ(distance, 0);
    // Offsets of 3 and 4 pixels give a distance of 5, so the distance is the straight line and not
    // the sum of both axes.
    CChart2D::PickNearestPoint(group, px + 3, py + 4, 3, series, point, distance);
    EXPECT_EQ(series, 2);
    EXPECT_EQ(distance, 5);
    long ex, ey;
    CChart2D::DataToPixel(group, 45.0, 60.0, ex, ey);
    // The pointer is exactly on the undrawn point, which would win with distance 0 if it were
    // considered.
    CChart2D::PickNearestPoint(group, ex, ey, 3, series, point, distance);
    EXPECT_EQ(series, 2);
    EXPECT_EQ(point, 3);

    // Nothing drawn: -1.
    const double gap = CChart2D::GetMissingValue(data);
    // One missing coordinate is enough to drop a point: Y for series 1, X for series 2. The point
    // of series 3 is still out of range, so nothing is left to pick.
    CChart2D::SetPointY(data, 1, 1, gap);
    CChart2D::SetPointX(data, 2, 3, gap);
    CChart2D::PickNearestPoint(group, px, py, 3, series, point, distance);
    EXPECT_EQ(series, -1);
    EXPECT_EQ(point, -1);
    EXPECT_EQ(distance, -1);
}

TEST_F(ChartDispatchTest, PickReachesEveryPointOfEachSeriesUpToItsLast)
{
    // Series of three lengths (general layout), every point drawn.
    CChart2D::SetDataMode(data, 2);
    struct Point { long series, point; double x, y; };
    const Point points[] = {
        { 1, 1, 4, 10 },  { 1, 2, 10, 80 },
        { 2, 1, 14, 20 }, { 2, 2, 18, 45 }, { 2, 3, 22, 70 }, { 2, 4, 26, 30 }, { 2, 5, 30, 95 },
        { 3, 1, 33, 15 }, { 3, 2, 36, 55 }, { 3, 3, 38, 85 },
    };
    // The general layout must already be set; in the array layout each of these calls would change
    // the count of all series.
    CChart2D::SetPointCount(data, 1, 2);
    CChart2D::SetPointCount(data, 2, 5);
    CChart2D::SetPointCount(data, 3, 3);
    // Runs parallel to points: pixels[i] belongs to points[i].
    std::vector<POINT> pixels;
    for (const Point& p : points) {
        CChart2D::SetPointX(data, p.series, p.point, p.x);
        CChart2D::SetPointY(data, p.series, p.point, p.y);
        long px, py;
        CChart2D::DataToPixel(group, p.x, p.y, px, py);
        pixels.push_back({ px, py });
    }
    // Far enough apart that a pointer 13 pixels off a point is still nearest to it.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (std::size_t j = i + 1; j < pixels.size(); ++j)
            ASSERT_GT(std::hypot(pixels[i].x - pixels[j].x, pixels[i].y - pixels[j].y), 30.0) << i << " " << j;

    // The pointer on each point and off it by whole-pixel distances.
    struct Offset { long dx, dy, distance; };
    // Whole-number right triangles (3-4-5, 6-8-10, 5-12-13), so the expected distances need no
    // rounding. With more than 30 pixels between points, a pointer 13 off one is more than 17 from
    // any other.
    const Offset offsets[] = { { 0, 0, 0 }, { 3, 4, 5 }, { -6, 8, 10 }, { 5, -12, 13 } };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        for (const Offset& o : offsets) {
            // Starting from 0, which is no valid series or point number, shows that the call
            // really sets the results.
            long series = 0, point = 0, distance = 0;
            CChart2D::PickNearestPoint(group, pixels[i].x + o.dx, pixels[i].y + o.dy, 3, series, point, distance);
            EXPECT_EQ(series, points[i].series) << "point " << points[i].series << "," << points[i].point << " off by " << o.distance;
            EXPECT_EQ(point, points[i].point) << "point " << points[i].series << "," << points[i].point << " off by " << o.distance;
            EXPECT_EQ(distance, o.distance) << "point " << points[i].series << "," << points[i].point;
        }
    }
}

TEST_F(ChartDispatchTest, LabelsAreFoundByNumberAndNameAndRemoved)
{
    EXPECT_EQ(CChart2D::GetLabelCount(labels), 0);
    IDispatchPtr first = CChart2D::AddLabel(labels);
    CChart2D::SetLabelName(first, "First");
    CChart2D::SetLabelAnchor(first, 2, 3, 1);
    IDispatchPtr second = CChart2D::AddLabel(labels);
    CChart2D::SetLabelName(second, "Second");
    CChart2D::SetLabelFillColor(second, RGB(0, 200, 150));
    CChart2D::ShowLabel(second, TRUE);
    EXPECT_EQ(CChart2D::GetLabelCount(labels), 2);

    long series, point;
    CChart2D::GetLabelAnchor(CChart2D::GetLabel(labels, "First"), series, point);
    EXPECT_EQ(series, 2);
    EXPECT_EQ(point, 3);
    // Numbers start at 1 in the order of adding, so 2 is the second label. The long literal
    // selects the lookup by number.
    EXPECT_EQ(CChart2D::GetLabelFillColor(CChart2D::GetLabel(labels, 2L)), RGB(0, 200, 150));
    EXPECT_TRUE(CChart2D::IsLabelShown(CChart2D::GetLabel(labels, "Second")));
    // A new label stays hidden until ShowLabel is called.
    EXPECT_FALSE(CChart2D::IsLabelShown(first));

    CChart2D::RemoveAllLabels(labels);
    EXPECT_EQ(CChart2D::GetLabelCount(labels), 0);
    // The pointer still holds the label object after its removal, but using it must raise an error
    // that says so.
    EXPECT_NE(ErrorOf([&] { CChart2D::ShowLabel(first, TRUE); }).find("removed"), std::string::npos);
}

TEST_F(ChartDispatchTest, BadCallsRaiseDescribedErrorsAndTheChartStaysUsable)
{
    // Exactly one label exists, which makes number 2 the first invalid one below.
    IDispatchPtr label = CChart2D::AddLabel(labels);
    CChart2D::SetLabelName(label, "Only");
    // The expected text only has to occur somewhere in the description. An empty one matches every
    // description, so for the null chart this loop checks just the failed status.
    struct Case
    {
        const char* what;
        std::function<void()> call;
        const char* expected;
    };
    const Case cases[] = {
        { "series 0", [&] { CChart2D::SetPointX(data, 0, 1, 1.0); }, "Series 0 does not exist" },
        { "series beyond", [&] { CChart2D::SetSeriesColor(group, 9, RGB(1, 2, 3)); }, "Series 9 does not exist" },
        { "point beyond", [&] { CChart2D::SetPointY(data, 1, 5, 1.0); }, "Point 5 of series 1 does not exist" },
        { "point 0", [&] { CChart2D::GetPointX(data, 2, 0); }, "Point 0 of series 2" },
        { "label name", [&] { CChart2D::GetLabel(labels, "Missing"); }, "no label named \"Missing\"" },
        { "label number", [&] { CChart2D::GetLabel(labels, 2L); }, "Label 2 does not exist" },
        { "axis", [&] { CChart2D::GetPlotAxis(chart, "Z"); }, "no axis \"Z\"" },
        { "group", [&] { CChart2D::GetSeriesGroup(chart, 2); }, "Series group 2" },
        { "pattern", [&] { CChart2D::SetSeriesLinePattern(group, 1, 17); }, "Line patterns" },
        { "attach", [&] { CChart2D::SetLabelAttachMode(label, 7); }, "attached" },
        { "empty chart", [&] { CChart2D::SetBatchUpdate(nullptr, TRUE); }, "" },
    };
    for (const Case& c : cases) {
        // Set afresh for each case, so a failure from the previous one cannot count for a call
        // that raises nothing.
        HRESULT status = S_OK;
        const std::string description = ErrorOf(c.call, &status);
        EXPECT_TRUE(FAILED(status)) << c.what;
        EXPECT_NE(description.find(c.expected), std::string::npos) << c.what << ": " << description;
    }
    HRESULT status = S_OK;
    ErrorOf([&] { CChart2D::SetBatchUpdate(nullptr, TRUE); }, &status);
    EXPECT_EQ(status, E_POINTER);

    // A text where a series number belongs.
    VARIANT args[3];
    // DISPPARAMS holds arguments in reverse: args[0] is the new value, args[1] the point and
    // args[2] the series, here a text.
    V_VT(&args[0]) = VT_R8;
    V_R8(&args[0]) = 1.0;
    V_VT(&args[1]) = VT_I4;
    V_I4(&args[1]) = 1;
    V_VT(&args[2]) = VT_BSTR;
    V_BSTR(&args[2]) = SysAllocString(L"first");
    // A property put must name its new value with this id; the one named argument refers to
    // args[0].
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = { args, &put, 3, 1 };
    EXCEPINFO excep = {};
    // Invoke is called directly because SetPointX takes a numeric series. The return value only
    // says that an exception was filled in; the real cause is in excep.scode.
    EXPECT_EQ(data->Invoke(19, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, &excep, nullptr), DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, DISP_E_TYPEMISMATCH);
    // A wstring must not be built from a null pointer, hence the fallback to an empty text.
    EXPECT_NE(std::wstring(excep.bstrDescription ? excep.bstrDescription : L"").find(L"wrong type"), std::wstring::npos);
    // The caller owns the strings returned in EXCEPINFO, and SysFreeString accepts null. The
    // argument text is freed by hand too, as a plain VARIANT has no destructor.
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrSource);
    SysFreeString(V_BSTR(&args[2]));

    // Still usable.
    CChart2D::SetPointX(data, 1, 1, 5.0);
    EXPECT_DOUBLE_EQ(CChart2D::GetPointX(data, 1, 1), 5.0);
}

TEST_F(ChartDispatchTest, BatchGivesOneRepaint)
{
    // Windows of other test programs on the shared desktop may expose the chart now and then,
    // which repaints it too: an attempt so disturbed is repeated.
    auto attempt = [&](int round) {
        // Lets outstanding paints finish before the counter is reset, so they are not charged to
        // the batch.
        Pump(50);
        dialog.m_nPaints = 0;
        CChart2D::SetBatchUpdate(chart, TRUE);
        for (long p = 1; p <= 4; ++p) {
            // Adding the round makes every attempt write new X values (8, 16, 24, 32, then 9, 17,
            // 25, 33); the title alternates for the same reason. Repeating equal values might not
            // count as a change.
            CChart2D::SetPointX(data, 1, p, p * 8.0 + round);
            CChart2D::SetPointY(data, 1, p, p * 20.0);
        }
        CChart2D::SetAxisTitle(CChart2D::GetPlotAxis(chart, "X"), round % 2 ? "Changed" : "Changed again");
        // Gives a repaint that wrongly comes during the batch time to show up in the counter.
        Pump(100);
        const int during = dialog.m_nPaints;
        CChart2D::SetBatchUpdate(chart, FALSE);
        // Read before any message is pumped, so a count of 1 means that ending the batch painted
        // at once and did not just queue a paint.
        const int atEnd = dialog.m_nPaints;
        // A second, late repaint would raise the counter here and fail the attempt.
        Pump(100);
        return during == 0 && atEnd == 1 && dialog.m_nPaints == 1;
    };
    int round = 0;
    // A successful attempt ends the loop with round at 0, 1 or 2; three failures leave it at 3,
    // which the check below reports.
    while (!attempt(round) && ++round < 3) {
    }
    EXPECT_LT(round, 3) << "the batch did not give exactly one repaint, at its end";
}

TEST(ChartDesignTest, RefusedDesignLeavesTheDialogWithoutAChart)
{
    // No fixture is used here, so the test starts COM itself. The inner block destroys the dialog
    // object before CoUninitialize.
    CoInitialize(nullptr);
    {
        CChartTestDialog dialog(IDD_CHART_BAD_DESIGN);
        ASSERT_TRUE(dialog.CreateAt(40, 40));
        // The hosting window exists although the design was refused; only the chart's dispatch
        // pointer stays null, so that pointer is what callers have to test.
        EXPECT_TRUE(dialog.m_wndChart.m_hWnd != nullptr);
        EXPECT_TRUE(dialog.m_chart == nullptr);
        dialog.DestroyWindow();
    }
    CoUninitialize();
}

} // namespace
