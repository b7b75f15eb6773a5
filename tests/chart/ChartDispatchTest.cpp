// The chart through its dispatch interface as a form hosts it: stored design, data, styles,
// labels, and the COM errors of bad calls.
#include "ChartTestDialog.h"
#include "ChartTests_rc.h"

#include <gtest/gtest.h>

namespace {

class ChartDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        ASSERT_TRUE(dialog.CreateAt(40, 40));
        ASSERT_TRUE(dialog.m_chart != nullptr);
        chart = dialog.m_chart;
        group = CChart2D::GetSeriesGroup(chart);
        data = CChart2D::GetSeriesData(group);
    }
    void TearDown() override
    {
        data = nullptr;
        group = nullptr;
        chart = nullptr;
        dialog.m_chart = nullptr;
        dialog.DestroyWindow();
        CoUninitialize();
    }

    CChartTestDialog dialog{ IDD_CHART_TEST };
    IDispatchPtr chart, group, data;
};

TEST_F(ChartDispatchTest, PointsWrittenAreReadBack)
{
    CChart2D::SetPointX(data, 2, 3, 12.5);
    CChart2D::SetPointY(data, 2, 3, 40.0);
    EXPECT_DOUBLE_EQ(CChart2D::GetPointX(data, 2, 3), 12.5);
    EXPECT_DOUBLE_EQ(CChart2D::GetPointY(data, 2, 3), 40.0);
    // Points never written hold the missing value.
    EXPECT_DOUBLE_EQ(CChart2D::GetPointX(data, 1, 4), CChart2D::GetMissingValue(data));
}

} // namespace
