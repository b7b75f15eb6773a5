// The chart in the class library's other hosts: a form view made from a child template (the
// forms' way) and a control created in a window by CWnd::CreateControl, each with its events
// reaching the host's event sink map from real mouse input.
#include "ChartTestDialog.h"
#include "ChartTests_rc.h"
#include "GuiTestSupport.h"

#include "Chart2D.h"
#include "afx/CFormView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace guitest;

class CChartForm : public CFormView
{
public:
    CChartForm() : CFormView(IDD_CHART_FORM) {}
    CChart2D m_wndChart;
    IDispatchPtr m_chart;
    std::vector<POINT> m_downs;

    void OnInitialUpdate() override
    {
        CFormView::OnInitialUpdate();
        // The base call runs the data exchange that binds m_wndChart to the control, so the chart
        // can be asked for only after it.
        m_chart = m_wndChart.GetChartDispatch();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_CHART, m_wndChart); }
    void OnChartMouseDown(short button, short, long x, long y)
    {
        // Only presses of the left button, reported as 1, are kept, so a stray press of another
        // button cannot satisfy the waiting test.
        if (button == 1)
            m_downs.push_back({ x, y });
    }
    DECLARE_EVENTSINK_MAP()
};

// The VTS list has to match the handler's parameters in order and width, two shorts and then two
// longs, because the map unpacks the event's arguments by it.
BEGIN_EVENTSINK_MAP(CChartForm, CFormView)
    ON_EVENT(CChartForm, IDC_CHART, -605, OnChartMouseDown, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

class CChartHost : public CWnd
{
public:
    std::vector<POINT> m_moves;

protected:
    void OnChartMouseMove(short, short, long x, long y) { m_moves.push_back({ x, y }); }
    DECLARE_EVENTSINK_MAP()
};

// The id 77 is the one the test passes to CreateControl; with another id the event would not be
// routed to this handler.
BEGIN_EVENTSINK_MAP(CChartHost, CWnd)
    ON_EVENT(CChartHost, 77, -606, OnChartMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

class ChartHostingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ASSERT_TRUE(host.CreateEx(WS_EX_TOPMOST, nullptr, "host", WS_POPUP | WS_VISIBLE, 120, 120, 420, 260, nullptr, nullptr));
        // The pointer is parked outside the host, so a recorded move can only come from the test's
        // own movement.
        MoveMouseTo(host.m_hWnd, -40, -40);
    }
    void TearDown() override
    {
        host.DestroyWindow();
        CoUninitialize();
    }
    CChartHost host;
};

TEST_F(ChartHostingTest, FormViewTemplateHoldsTheChartWithItsDesign)
{
    CChartForm* form = new CChartForm;  // a view deletes itself with its window
    ASSERT_TRUE(form->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 240), &host, 1));
    // No frame sends the initial update here, so the test calls it itself; without it m_chart
    // stays null.
    form->OnInitialUpdate();
    ASSERT_TRUE(form->m_chart != nullptr);
    IDispatchPtr group = CChart2D::GetSeriesGroup(form->m_chart);
    IDispatchPtr data = CChart2D::GetSeriesData(group);
    // The test adds no series or points, so writing point 6 of series 3 succeeds only if the
    // design stored in the template was loaded.
    EXPECT_NO_THROW(CChart2D::SetPointY(data, 3, 6, 1.0));
    long x0, y0, x1, y1;
    CChart2D::DataToPixel(group, 0, 0, x0, y0);
    CChart2D::DataToPixel(group, 60, 100, x1, y1);
    // The chart follows its window's size, as a view's layout changes it.
    form->m_wndChart.MoveWindow(0, 0, 380, 220);
    long x2, y2;
    CChart2D::DataToPixel(group, 60, 100, x2, y2);
    EXPECT_GT(x2, x1);

    ClickAt(form->m_wndChart.m_hWnd, 100, 60);
    ASSERT_TRUE(PumpUntil([&] { return !form->m_downs.empty(); }));
    EXPECT_EQ(form->m_downs.back().x, 100);
    EXPECT_EQ(form->m_downs.back().y, 60);
    // The references go first, since DestroyWindow also deletes the form and it must not be
    // touched afterwards.
    group = data = form->m_chart = nullptr;
    form->DestroyWindow();
}

TEST_F(ChartHostingTest, ControlCreatedInAWindowRaisesEventsThroughItsSite)
{
    CWnd site;
    ASSERT_TRUE(site.CreateControl(CLSID_Chart2D, "Chart", WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 210), &host, 77));
    IDispatchPtr chart;
    // QueryInterface hands over a counted reference straight into the smart pointer, which
    // releases it when it is set to null below.
    ASSERT_EQ(site.GetControlUnknown()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&chart)), S_OK);
    CChart2D::SetBatchUpdate(chart, FALSE);
    POINT screen = { 150, 90 };
    ::ClientToScreen(site.m_hWnd, &screen);
    // The pixel has to belong to the site's own window; if another window lay over it, the mouse
    // input would go there.
    EXPECT_EQ(::WindowFromPoint(screen), site.m_hWnd);
    MoveMouseTo(site.m_hWnd, 150, 90);
    ASSERT_TRUE(PumpUntil([&] { return !host.m_moves.empty(); }));
    EXPECT_EQ(host.m_moves.back().x, 150);
    EXPECT_EQ(host.m_moves.back().y, 90);
    chart = nullptr;
    site.DestroyWindow();
}

} // namespace
