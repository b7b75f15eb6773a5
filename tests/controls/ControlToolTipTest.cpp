/*
 * Works the tool tip of a label in a real dialog with the mouse and checks its size, the
 * conditions for showing it, its place and its colours. The tip is set up through the label, whose
 * setters can be chained, and its state is read from the label's m_toolTip. Showing and hiding
 * happen while messages are handled, so the tests wait with PumpUntil, or pump for a fixed time
 * where nothing may appear.
 */
#include "GuiTestSupport.h"
#include "TestDialog.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace guitest;

namespace {

class ControlToolTipTest : public TestDialogFixture
{
protected:
    void SetUp() override
    {
        TestDialogFixture::SetUp();
        Label().EnableToolTip(TRUE);
        // The tip's window exists as soon as tips are enabled, long before it is visible, and is
        // gone again after EnableToolTip(FALSE).
        ASSERT_NE(Tip().m_hWnd, nullptr);
    }
    CLabelCtrl& Label() { return m_dlg->m_lblCenter; }
    CControlToolTip& Tip() { return Label().m_toolTip; }
    bool TipVisible() { return Tip().m_hWnd && ::IsWindowVisible(Tip().m_hWnd); }
    void PointerOnLabel()
    {
        const POINT c = ClientCenter(Label().m_hWnd);
        MoveMouseTo(Label().m_hWnd, c.x, c.y);
    }
};

TEST_F(ControlToolTipTest, TwoLineTextIsMeasuredByItsWidestLine)
{
    // The expected sizes are measured in the default GUI font, so the tip has to use the same one.
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE shortLine, longLine, whole;
    ::GetTextExtentPoint32A(hDC, "Short", 5, &shortLine);
    ::GetTextExtentPoint32A(hDC, "A much longer line", 18, &longLine);
    ::GetTextExtentPoint32A(hDC, "Short\nA much longer line", 24, &whole);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);

    Label().SetToolTipText("Short\nA much longer line");
    // The wider line decides, plus 4 pixels in all for the margin.
    EXPECT_EQ(Tip().m_rcText.right, std::max(shortLine.cx, longLine.cx) + 4);
    // GetTextExtentPoint32 does not break lines at "\n", so whole.cy is the height of one line and
    // is doubled for two.
    EXPECT_EQ(Tip().m_rcText.bottom, whole.cy * 2 + 4);
    Label().SetToolTipText("Short");
    EXPECT_EQ(Tip().m_rcText.right, shortLine.cx + 4);
    EXPECT_EQ(Tip().m_rcText.bottom, shortLine.cy + 4);
}

TEST_F(ControlToolTipTest, ShowsOnlyWhileTheButtonIsHeldOnTheOwner)
{
    Label().SetToolTipText("Tip");
    PointerOnLabel();
    // A tip that wrongly came up would need some time to do so, hence the pause before the check.
    Pump(300);
    EXPECT_FALSE(TipVisible()) << "no button held";
    MouseButton(true);
    EXPECT_TRUE(PumpUntil([&] { return TipVisible(); }));
    MouseButton(false);
    EXPECT_TRUE(PumpUntil([&] { return !TipVisible(); }));
}

TEST_F(ControlToolTipTest, PositionTwoSitsOnTheOwnersTopEdgeAndEmptyTextNeverShows)
{
    // The pointer alone is now enough, so only the empty text can keep the tip hidden.
    Label().SetToolTipNeedsButton(FALSE);
    Label().SetToolTipText("");
    PointerOnLabel();
    Pump(300);
    EXPECT_FALSE(TipVisible());

    // The pointer still rests on the label, so the tip must appear without a further move.
    Label().SetToolTipText("Above").SetToolTipPosition(2);
    ASSERT_TRUE(PumpUntil([&] { return TipVisible(); }));
    RECT rcTip, rcOwner;
    ::GetWindowRect(Tip().m_hWnd, &rcTip);
    ::GetWindowRect(Label().m_hWnd, &rcOwner);
    // Position 2 puts the tip above the label, its bottom on the label's top edge; position 1,
    // below, puts its top on the label's bottom edge.
    EXPECT_EQ(rcTip.bottom, rcOwner.top);
    EXPECT_EQ(rcTip.left, rcOwner.left);
    EXPECT_EQ(rcTip.right - rcTip.left, Tip().m_rcText.right);

    Label().SetToolTipPosition(1);
    ::GetWindowRect(Tip().m_hWnd, &rcTip);
    EXPECT_EQ(rcTip.top, rcOwner.bottom) << "a visible tip is placed again";

    MoveMouseTo(m_dlg->m_hWnd, 5, 5);
    EXPECT_TRUE(PumpUntil([&] { return !TipVisible(); })) << "hidden when the pointer leaves";
    Label().EnableToolTip(FALSE);
    EXPECT_EQ(Tip().m_hWnd, nullptr);
}

TEST_F(ControlToolTipTest, CustomColoursPaintTheVisibleTip)
{
    Label().SetToolTipNeedsButton(FALSE).SetToolTipText("Coloured");
    PointerOnLabel();
    ASSERT_TRUE(PumpUntil([&] { return TipVisible(); }));
    // Until SetBkColor is called the tip shows the system's tool tip colour.
    EXPECT_GT(CountPixels(Tip().m_hWnd, ::GetSysColor(COLOR_INFOBK)), 0) << "the class background";
    Tip().SetBkColor(TRUE, RGB(0, 128, 0));
    Tip().SetTextColor(RGB(255, 255, 0));
    EXPECT_GT(CountPixels(Tip().m_hWnd, RGB(0, 128, 0)), 0);
    EXPECT_GT(CountPixels(Tip().m_hWnd, RGB(255, 255, 0)), 0);
    MoveMouseTo(m_dlg->m_hWnd, 5, 5);
}

} // namespace
