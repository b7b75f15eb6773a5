// Real mouse input over the hosted chart: its events reach the form's event sink map with the
// button, the shift state and chart-window pixels, also while the button is held outside.
#include "ChartFixture.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace guitest;

class ChartMouseTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        MoveMouseTo(hChart, -30, -30);
        Pump(50);
        dialog.m_mouse.clear();
    }
    const ChartMouseEvent* Last(DISPID dispid) const
    {
        for (auto it = dialog.m_mouse.rbegin(); it != dialog.m_mouse.rend(); ++it)
            if (it->dispid == dispid)
                return &*it;
        return nullptr;
    }
};

TEST_F(ChartMouseTest, MoveDownAndUpArriveWithButtonAndChartPixels)
{
    // The pointer over the chart is over the form's chart window.
    POINT screen = { 120, 90 };
    ::ClientToScreen(hChart, &screen);
    EXPECT_EQ(::WindowFromPoint(screen), hChart);
    MoveMouseTo(hChart, 120, 90);
    ASSERT_TRUE(PumpUntil([&] { return Last(-606) != nullptr; }));
    EXPECT_EQ(Last(-606)->x, 120);
    EXPECT_EQ(Last(-606)->y, 90);
    EXPECT_EQ(Last(-606)->button, 0);

    MouseButton(true);
    ASSERT_TRUE(PumpUntil([&] { return Last(-605) != nullptr; }));
    EXPECT_EQ(Last(-605)->button, 1);
    EXPECT_EQ(Last(-605)->x, 120);
    EXPECT_EQ(Last(-605)->y, 90);
    MouseButton(false);
    ASSERT_TRUE(PumpUntil([&] { return Last(-607) != nullptr; }));
    EXPECT_EQ(Last(-607)->button, 1);

    dialog.m_mouse.clear();
    INPUT shift = {};
    shift.type = INPUT_KEYBOARD;
    shift.ki.wVk = VK_SHIFT;
    ::SendInput(1, &shift, sizeof shift);
    MouseButton(true, false);
    MouseButton(false, false);
    shift.ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(1, &shift, sizeof shift);
    Pump(30);
    ASSERT_TRUE(Last(-605) && Last(-607));
    EXPECT_EQ(Last(-605)->button, 2);
    EXPECT_EQ(Last(-605)->shift, 1);
    EXPECT_EQ(Last(-607)->button, 2);
}

TEST_F(ChartMouseTest, HeldButtonKeepsTheEventsComingOutsideTheChart)
{
    MoveMouseTo(hChart, 50, 50);
    MouseButton(true);
    // A form capturing the mouse for its chart window, as a drag handler does.
    ::SetCapture(hChart);
    dialog.m_mouse.clear();
    MoveMouseTo(hChart, -20, 60);
    ASSERT_TRUE(PumpUntil([&] { return Last(-606) != nullptr; }));
    EXPECT_EQ(Last(-606)->x, -20);
    EXPECT_EQ(Last(-606)->y, 60);
    EXPECT_EQ(Last(-606)->button, 1);
    MouseButton(false);
    ASSERT_TRUE(PumpUntil([&] { return Last(-607) != nullptr; }));
    EXPECT_EQ(Last(-607)->x, -20);
    ::ReleaseCapture();
}

} // namespace

namespace {

TEST_F(ChartMouseTest, HandlerFailingWithACOMErrorLeavesTheChartWorking)
{
    dialog.m_bFailOnDown = true;
    MoveMouseTo(hChart, 60, 60);
    MouseButton(true);
    MouseButton(false);
    ASSERT_TRUE(PumpUntil([&] { return Last(-607) != nullptr; }));
    EXPECT_NE(Last(-605), nullptr);
    dialog.m_bFailOnDown = false;
    dialog.m_mouse.clear();
    MoveMouseTo(hChart, 70, 65);
    ASSERT_TRUE(PumpUntil([&] { return Last(-606) != nullptr; }));
    EXPECT_EQ(Last(-606)->x, 70);
    CChart2D::SetPointX(data, 1, 1, 3.0);
    EXPECT_DOUBLE_EQ(CChart2D::GetPointX(data, 1, 1), 3.0);
}

} // namespace
