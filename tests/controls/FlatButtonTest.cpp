/*
 * Tests the flat button, check box and radio buttons of a test dialog by clicking them with
 * injected mouse input and reading pixels back from their windows. The fixture supplies the dialog
 * as m_dlg, which records the notifications its controls send and the check state its click
 * handler saw. Painting happens while messages are dispatched, so a pump stands between a change
 * and the pixels that should show it.
 */
#include "GuiTestSupport.h"
#include "TestDialog.h"

#include <gtest/gtest.h>


using namespace guitest;

namespace {

const COLORREF kFace = RGB(204, 204, 204);
const COLORREF kPressed = RGB(110, 110, 110);
const COLORREF kShadow = RGB(128, 128, 128);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kFocus = RGB(153, 153, 204);
const COLORREF kRed = RGB(255, 0, 0);

using FlatButtonTest = TestDialogFixture;

TEST_F(FlatButtonTest, CaptionNeverSetShowsNoText)
{
    CFlatButton& button = m_dlg->m_btnFlat;
    // The button type is one value in the low style bits, not a set of flags, so it is masked out
    // and compared whole.
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, DWORD(BS_OWNERDRAW));
    RECT rc;
    button.GetClientRect(&rc);
    // The inset of 2 leaves out the two-pixel frame. With no caption, the whole area inside must
    // have the face colour; once text is drawn, fewer pixels do.
    RECT inner = {2, 2, rc.right - 2, rc.bottom - 2};
    EXPECT_EQ(CountPixels(button.m_hWnd, kFace, &inner), (inner.right - inner.left) * (inner.bottom - inner.top));

    button.SetText("Press");
    button.Invalidate();
    Pump(50);
    EXPECT_LT(CountPixels(button.m_hWnd, kFace, &inner), (inner.right - inner.left) * (inner.bottom - inner.top));
    EXPECT_STREQ(button.GetText(), "Press");
}

TEST_F(FlatButtonTest, PressedShowsDarkFaceWithoutFrameAndReleaseRestoresTheEtchedFrame)
{
    CFlatButton& button = m_dlg->m_btnFlat;
    RECT rc;
    button.GetClientRect(&rc);
    MoveMouseTo(button.m_hWnd, 3, 3);
    MouseButton(true);
    Pump(50);
    EXPECT_EQ(PixelAt(button.m_hWnd, 3, 3), kPressed);
    // Opposite corners in the pressed colour show that the frame is gone, not just that the face
    // is darker.
    EXPECT_EQ(PixelAt(button.m_hWnd, 0, 0), kPressed);
    EXPECT_EQ(PixelAt(button.m_hWnd, rc.right - 1, rc.bottom - 1), kPressed);
    MouseButton(false);
    Pump(50);
    EXPECT_EQ(PixelAt(button.m_hWnd, 3, 3), kFace);
    // The etched frame is two nested lines. The outer one is dark at top left and light at bottom
    // right, the inner one the reverse, so (0,0) is shadow and (1,1) white.
    EXPECT_EQ(PixelAt(button.m_hWnd, 0, 0), kShadow);
    EXPECT_EQ(PixelAt(button.m_hWnd, 1, 1), kWhite);
    EXPECT_EQ(PixelAt(button.m_hWnd, rc.right - 2, rc.bottom - 2), kShadow);
    EXPECT_EQ(PixelAt(button.m_hWnd, rc.right - 1, rc.bottom - 1), kWhite);
    EXPECT_EQ(PixelAt(button.m_hWnd, 0, rc.bottom - 1), kWhite);
    ASSERT_FALSE(m_dlg->m_notifications.empty());
    EXPECT_EQ(m_dlg->m_notifications.back().nId, UINT(IDC_FLAT_BUTTON));
    EXPECT_EQ(m_dlg->m_notifications.back().nCode, UINT(BN_CLICKED));
}

TEST_F(FlatButtonTest, CheckBoxTogglesBeforeTheParentHearsTheClick)
{
    CFlatCheckBox& check = m_dlg->m_chkFlat;
    ClickAt(check.m_hWnd, 5, 5);
    EXPECT_TRUE(check.m_bChecked);
    // The handler stored the state it saw during the click, so TRUE here means that the toggle
    // came before the notification.
    EXPECT_EQ(m_dlg->m_nCheckedInHandler, TRUE);
    EXPECT_GT(CountPixels(check.m_hWnd, kRed), 0) << "the red tick shows";
    ClickAt(check.m_hWnd, 30, 5);  // elsewhere, so that it is no double click
    EXPECT_FALSE(check.m_bChecked);
    EXPECT_EQ(m_dlg->m_nCheckedInHandler, FALSE);
    EXPECT_EQ(CountPixels(check.m_hWnd, kRed), 0);
    EXPECT_EQ(PixelAt(check.m_hWnd, 0, 0), kShadow);
    EXPECT_EQ(PixelAt(check.m_hWnd, 12, 12), kWhite);
}

TEST_F(FlatButtonTest, CheckBoxTogglesOnEachOfTwoQuickClicks)
{
    CFlatCheckBox& check = m_dlg->m_chkFlat;
    ClickAt(check.m_hWnd, 5, 5);
    ClickAt(check.m_hWnd, 5, 5);  // within the double-click time, on the same spot
    // Two toggles lead back to unchecked. If the second press were swallowed as a double click,
    // the box would stay checked.
    EXPECT_FALSE(check.m_bChecked);
    EXPECT_EQ(m_dlg->m_nCheckedInHandler, FALSE);
    EXPECT_EQ(CountPixels(check.m_hWnd, kRed), 0);
}

TEST_F(FlatButtonTest, FocusedCheckBoxWithoutCaptionShowsAShortLineAtFifteen)
{
    CFlatCheckBox& check = m_dlg->m_chkFlat;
    check.SetFocus();
    Pump(50);
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(PixelAt(check.m_hWnd, 15, y), kFocus) << "y " << y;
    EXPECT_NE(PixelAt(check.m_hWnd, 14, 5), kFocus);
    EXPECT_NE(PixelAt(check.m_hWnd, 16, 5), kFocus);
    // Focus has to go to another control for the line to be erased.
    m_dlg->m_slider.SetFocus();
    Pump(50);
    EXPECT_NE(PixelAt(check.m_hWnd, 15, 5), kFocus);
}

TEST_F(FlatButtonTest, RadioButtonsUncheckTheirGroup)
{
    CFlatRadioButton* radio = m_dlg->m_radio;
    radio[0].SetCheck(TRUE);
    // Checking by code must also clear the rest of the group, not only a click as further down.
    radio[1].SetCheck(TRUE);
    EXPECT_FALSE(radio[0].GetCheck());
    EXPECT_TRUE(radio[1].GetCheck());
    ClickAt(radio[2].m_hWnd, 5, 5);
    EXPECT_FALSE(radio[0].GetCheck());
    EXPECT_FALSE(radio[1].GetCheck());
    EXPECT_TRUE(radio[2].GetCheck());
    EXPECT_EQ(PixelAt(radio[2].m_hWnd, 5, 5), kRed) << "the red dot";
    // The click unchecked radio[1] as well; this gives it time to repaint without its dot.
    Pump(50);
    EXPECT_NE(PixelAt(radio[1].m_hWnd, 5, 5), kRed);
    ASSERT_FALSE(m_dlg->m_notifications.empty());
    EXPECT_EQ(m_dlg->m_notifications.back().nId, UINT(IDC_RADIO_3));
}

} // namespace
