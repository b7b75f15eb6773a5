// The showcase under real mouse input: a label lights up under the pointer; with OMBREL_SCREENS
// set, its pictures (lines with labels and a gap, a hovered label) go to that folder.
#include "ChartShowcase.h"
#include "ChartTests_rc.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace guitest;

TEST(ChartShowcaseTest, LabelUnderThePointerLightsUp)
{
    CoInitialize(nullptr);
    {
        CChartShowcase showcase;
        ASSERT_TRUE(showcase.Create(IDD_CHART_SHOWCASE));
        ::SetWindowPos(showcase.m_hWnd, HWND_TOPMOST, 60, 60, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        ::UpdateWindow(showcase.m_hWnd);
        Pump(100);
        SaveScreenshot(showcase.m_hWnd, "chart-lines");

        IDispatchPtr label = CChart2D::GetLabel(CChart2D::GetLabelList(showcase.m_chart), "Heat");
        long left, top, width, height;
        CChart2D::GetLabelBounds(label, left, top, width, height);
        ASSERT_GT(width, 0);
        HWND hChart = showcase.m_wndChart.m_hWnd;
        const int cx = left + width - 4, cy = top + height / 2;
        EXPECT_EQ(PixelAt(hChart, cx, cy), CChartShowcase::kNormal);

        MoveMouseTo(hChart, cx, cy);
        EXPECT_TRUE(PumpUntil([&] { return PixelAt(hChart, cx, cy) == CChartShowcase::kHover; }));
        EXPECT_EQ(CChart2D::GetLabelFillColor(label), CChartShowcase::kHover);
        SaveScreenshot(showcase.m_hWnd, "chart-hover");

        MoveMouseTo(hChart, 5, 5);
        EXPECT_TRUE(PumpUntil([&] { return PixelAt(hChart, cx, cy) == CChartShowcase::kNormal; }));
        label = nullptr;
        showcase.DestroyWindow();
    }
    CoUninitialize();
}

} // namespace
