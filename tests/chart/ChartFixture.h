// ChartFixture: a test with the chart test dialog shown and the chart's main objects at hand.
#pragma once

#include "ChartTestDialog.h"
#include "ChartTests_rc.h"

#include <gtest/gtest.h>

class ChartFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // COM has to be initialised before the dialog is created, because its template brings the
        // chart control to life.
        CoInitialize(nullptr);
        ASSERT_TRUE(dialog.CreateAt(40, 40));
        ASSERT_TRUE(dialog.m_chart != nullptr);
        chart = dialog.m_chart;
        group = CChart2D::GetSeriesGroup(chart);
        data = CChart2D::GetSeriesData(group);
        labels = CChart2D::GetLabelList(chart);
        hChart = dialog.m_wndChart.m_hWnd;
    }
    void TearDown() override
    {
        // The members outlive TearDown, so their references are dropped here by hand; a release
        // after CoUninitialize could call into a server that is already unloaded.
        labels = data = group = chart = dialog.m_chart = nullptr;
        dialog.DestroyWindow();
        CoUninitialize();
    }

    CChartTestDialog dialog{ IDD_CHART_TEST };
    IDispatchPtr chart, group, data, labels;
    HWND hChart = nullptr;
};
