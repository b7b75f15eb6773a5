/*
 * Drives live label controls on a real dialog and checks them from outside: through window
 * messages, simulated mouse input and pixels read back from the window. Each test gets its own
 * dialog from the fixture, so a text, colour or style set in one test does not reach the next. A
 * test sets a label up through its chained setters, pumps messages where the effect arrives by
 * message, and then counts pixels of a colour or probes single points. Where no pump stands
 * between a setter and the pixel check, the setter must have painted by the time it returns.
 */
#include "GuiTestSupport.h"
#include "TestDialog.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>


using namespace guitest;

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

class LabelCtrlTest : public TestDialogFixture
{
protected:
    // Pointer on the dialog away from every control.
    void MouseAway() { MoveMouseTo(m_dlg->m_hWnd, 5, 5); }
    int Count(CLabelCtrl& label, COLORREF cr) { return CountPixels(label.m_hWnd, cr); }
    // The smallest rectangle holding every pixel of the colour (inclusive edges).
    static RECT Bounds(CLabelCtrl& label, COLORREF cr)
    {
        // Starts inverted, so the first match sets all four edges: a lone pixel at (7, 3) gives
        // min(1000, 7) = 7 and max(-1, 7) = 7, hence {7, 3, 7, 3}. With no match it stays as it
        // is, and right - left is -1001, so a size check against it fails instead of passing by
        // chance.
        RECT rc, bounds = {1000, 1000, -1, -1};
        label.GetClientRect(&rc);
        HDC hDC = ::GetDC(label.m_hWnd);
        for (LONG y = 0; y < rc.bottom; ++y)
            for (LONG x = 0; x < rc.right; ++x)
                if (::GetPixel(hDC, x, y) == cr) {
                    // Only exact matches get here; edge pixels blended by font smoothing do not
                    // widen the rectangle.
                    bounds.left = std::min(bounds.left, x);
                    bounds.top = std::min(bounds.top, y);
                    bounds.right = std::max(bounds.right, x);
                    bounds.bottom = std::max(bounds.bottom, y);
                }
        ::ReleaseDC(label.m_hWnd, hDC);
        return bounds;
    }
};

TEST_F(LabelCtrlTest, TemplateStylesGiveTheAlignmentAndClicksNotify)
{
    // Plain numbers pin the values of the flags too: 18 is LABEL_ALIGN_CENTER |
    // LABEL_ALIGN_VCENTER, the state from which the alignment test below starts.
    EXPECT_EQ(m_dlg->m_lblLeft.m_dwAlignment, DWORD(9));
    EXPECT_EQ(m_dlg->m_lblCenter.m_dwAlignment, DWORD(18));
    EXPECT_EQ(m_dlg->m_lblRight.m_dwAlignment, DWORD(LABEL_ALIGN_RIGHT | LABEL_ALIGN_TOP));
    EXPECT_STREQ(m_dlg->m_lblLeft.GetText(), "Hello label!");

    CLabelCtrl* labels[] = {&m_dlg->m_lblLeft, &m_dlg->m_lblCenter, &m_dlg->m_lblRight, &m_dlg->m_lblLink};
    for (CLabelCtrl* pLabel : labels) {
        // A static control reports clicks to its parent only with SS_NOTIFY; without the style the
        // list below would stay empty.
        EXPECT_TRUE(pLabel->GetStyle() & SS_NOTIFY);
        const POINT c = ClientCenter(pLabel->m_hWnd);
        ClickAt(pLabel->m_hWnd, c.x, c.y);
    }
    Pump(50);
    std::vector<UINT> clicked;
    // Other notification codes are passed over. The comparison covers order and number, so a click
    // reported twice or out of turn fails as well.
    for (const auto& n : m_dlg->m_notifications)
        if (n.nCode == STN_CLICKED)
            clicked.push_back(n.nId);
    EXPECT_EQ(clicked, (std::vector<UINT>{IDC_LABEL_LEFT, IDC_LABEL_CENTER, IDC_LABEL_RIGHT, IDC_LABEL_LINK}));
}

TEST_F(LabelCtrlTest, TextRequestsAnswerFromTheStoredTextWithinTheBuffer)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    label.SetText("Hello world!");
    char buffer[32];
    // The filler shows how far a write reaches: with a size of 5 the answer may fill buffer[0] to
    // buffer[4], "Hell" and its terminator, and buffer[5] must still hold 'x'.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(::SendMessageA(label.m_hWnd, WM_GETTEXT, 5, LPARAM(buffer)), 4);
    EXPECT_STREQ(buffer, "Hell");
    EXPECT_EQ(buffer[5], 'x') << "nothing written beyond the buffer";
    // The size counts the terminator but the returned length does not: 32 is room enough for all
    // 12 characters, while 5 gave 4.
    EXPECT_EQ(::SendMessageA(label.m_hWnd, WM_GETTEXT, sizeof buffer, LPARAM(buffer)), 12);
    EXPECT_STREQ(buffer, "Hello world!");
    // A size of 0 has no room even for the terminator, so nothing is copied and the length is 0.
    EXPECT_EQ(::SendMessageA(label.m_hWnd, WM_GETTEXT, 0, LPARAM(buffer)), 0);

    label.SetTextColor(kBlue);
    ::SetWindowTextA(label.m_hWnd, "From outside");
    EXPECT_STREQ(label.GetText(), "From outside") << "WM_SETTEXT from others sets the stored text";
    Pump(50);
    EXPECT_GT(Count(label, kBlue), 0) << "the label paints the new text in its own colours";
}

TEST_F(LabelCtrlTest, VerticalTextKeepsTheStoredTextAndPaintsOneCharacterPerLine)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    ::SetWindowPos(label.m_hWnd, nullptr, 0, 0, 60, 80, SWP_NOMOVE | SWP_NOZORDER);
    label.SetText("WMW").SetTextColor(kBlack);
    label.SetVertical(TRUE);
    // The second call must change nothing: breaking the already broken text again would put more
    // line breaks between the letters.
    label.SetVertical(TRUE);
    // DefWindowProc goes past the label's own message handling and reads the text the window
    // holds, with its breaks: 3 letters and 2 breaks make 5 characters. The same request sent to
    // the label is answered with the stored "WMW".
    char raw[16] = "";
    ::DefWindowProcA(label.m_hWnd, WM_GETTEXT, sizeof raw, LPARAM(raw));
    EXPECT_STREQ(raw, "W\nM\nW");
    EXPECT_EQ(label.GetWindowTextLength(), 5);
    char buffer[16] = "";
    label.SendMessage(WM_GETTEXT, sizeof buffer, LPARAM(buffer));
    EXPECT_STREQ(buffer, "WMW");

    // The black pixels stand in a column taller than wide.
    const RECT bounds = Bounds(label, kBlack);
    // Three letters one above the other are more than twice as high as the widest is broad; on one
    // line they would be wider than high.
    EXPECT_GT(bounds.bottom - bounds.top, 2 * (bounds.right - bounds.left));

    label.SetVertical(FALSE);
    EXPECT_EQ(label.GetWindowTextLength(), 3);
}

TEST_F(LabelCtrlTest, AngleTurnsTheTextBlock)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    ::SetWindowPos(label.m_hWnd, nullptr, 0, 0, 80, 80, SWP_NOMOVE | SWP_NOZORDER);
    label.SetText("Turned").SetTextColor(kBlack);
    // The client is square, so a line that fits across it also fits when it stands upright.
    const RECT flat = Bounds(label, kBlack);
    EXPECT_GT(flat.right - flat.left, flat.bottom - flat.top);
    for (int nAngle : {90, 270}) {
        label.SetAngle(nAngle);
        const RECT turned = Bounds(label, kBlack);
        EXPECT_GT(turned.bottom - turned.top, turned.right - turned.left) << nAngle;
        // A quarter turn keeps the size to the pixel. Both differences are one less than the real
        // extent, because the edges are inclusive, so they can be compared directly.
        EXPECT_EQ(turned.bottom - turned.top, flat.right - flat.left) << nAngle;
    }
}

TEST_F(LabelCtrlTest, DefaultPaintLetsTheStaticPaintInTheLabelsColours)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    label.SetText("Plain static").SetBkColor(RGB(250, 250, 200)).SetTextColor(kRed);
    EXPECT_TRUE(label.SetDefaultPaint(TRUE));
    Pump(50);
    EXPECT_GT(Count(label, RGB(250, 250, 200)), 0) << "the label's brush";
    EXPECT_GT(Count(label, kRed), 0) << "the label's text colour";
    // Leaving the default painting must not lose the colours set before: the label's own painting
    // shows the red text again.
    label.SetDefaultPaint(FALSE);
    Pump(50);
    EXPECT_GT(Count(label, kRed), 0);
}

TEST_F(LabelCtrlTest, HoverHighlightsAfterRestAndRestoresOnLeave)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    label.SetText("Hover here").SetTextColor(kBlack).SetHighlightColor(kRed);
    // The pointer has to start outside, so that the next move really enters the label.
    MouseAway();
    const POINT c = ClientCenter(label.m_hWnd);

    // Without hover highlight the highlight colour shows nowhere.
    MoveMouseTo(label.m_hWnd, c.x, c.y);
    // That something does not appear can only be shown by waiting a fixed time, here without a
    // condition to end it early.
    Pump(300);
    EXPECT_EQ(Count(label, kRed), 0);
    MouseAway();
    Pump(100);

    label.SetHoverHighlight(TRUE);
    MoveMouseTo(label.m_hWnd, c.x, c.y);
    EXPECT_TRUE(PumpUntil([&] { return Count(label, kRed) > 0; })) << "highlighted after resting";
    // The highlight recolours the whole text, so no pixel of the normal colour may remain.
    EXPECT_EQ(Count(label, kBlack), 0);
    MouseAway();
    EXPECT_TRUE(PumpUntil([&] { return Count(label, kRed) == 0; })) << "normal again after leaving";
    EXPECT_GT(Count(label, kBlack), 0);

    MoveMouseTo(label.m_hWnd, c.x + 1, c.y);
    ASSERT_TRUE(PumpUntil([&] { return Count(label, kRed) > 0; }));
    // Setting a text colour during the highlight ends it, though the pointer still rests on the
    // label. The checks follow without a pump, so the repaint cannot wait for a message.
    label.SetTextColor(kBlue);
    EXPECT_GT(Count(label, kBlue), 0) << "the new colour shows at once";
    EXPECT_EQ(Count(label, kRed), 0);
    // The pointer stands still during this wait; staying on the label must not count as a new
    // hover.
    Pump(200);
    EXPECT_EQ(Count(label, kRed), 0) << "no highlight until the next hover";
    MouseAway();
}

TEST_F(LabelCtrlTest, DisabledLabelPaintsItsTextEmbossed)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    label.SetText("Disabled").SetTextColor(kBlue);
    // Proves that blue is visible while the label is enabled; otherwise the count of 0 further
    // down would say nothing.
    ASSERT_GT(Count(label, kBlue), 0);
    label.SetDisabled(TRUE);
    EXPECT_EQ(Count(label, kBlue), 0);
    // Embossing draws in two system colours, shadow and highlight, in place of the label's text
    // colour.
    EXPECT_GT(Count(label, ::GetSysColor(COLOR_BTNSHADOW)), 0);
    EXPECT_GT(Count(label, ::GetSysColor(COLOR_BTNHIGHLIGHT)), 0);

    label.SetDisabled(FALSE);
    EXPECT_GT(Count(label, kBlue), 0);
    // Disables the window itself without SetDisabled, so the label has to notice the change on its
    // own.
    label.EnableWindow(FALSE);
    Pump(50);
    EXPECT_EQ(Count(label, kBlue), 0) << "an enable change repaints";
    EXPECT_GT(Count(label, ::GetSysColor(COLOR_BTNSHADOW)), 0);
}

TEST_F(LabelCtrlTest, EmptyTextPaintsOnlyTheBackground)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    label.SetBkColor(RGB(230, 230, 230));
    label.SetText("");
    RECT rc;
    label.GetClientRect(&rc);
    // A client rectangle starts at (0, 0), so right * bottom is its full pixel count: one pixel of
    // another colour fails the test.
    EXPECT_EQ(Count(label, RGB(230, 230, 230)), rc.right * rc.bottom);
}

TEST_F(LabelCtrlTest, LinkOpensTheStoredTextThroughTheShell)
{
    const std::string probe = testsupport::ModuleDir() + "link_probe.exe";
    // The probe names the mark after its own path, so the file proves that this very program was
    // started. A mark left by an earlier run has to go first, or the wait below would succeed at
    // once.
    const std::string mark = probe + ".opened";
    ::DeleteFileA(mark.c_str());
    CLabelCtrl& label = m_dlg->m_lblLink;
    // Vertical text puts line breaks between the characters of the window text, which is then no
    // usable path; the link must open the stored text.
    label.SetText(probe.c_str()).SetLink(TRUE).SetVertical(TRUE);
    const POINT c = ClientCenter(label.m_hWnd);
    ClickAt(label.m_hWnd, c.x, c.y);
    EXPECT_TRUE(PumpUntil([&] { return testsupport::FileExists(mark); }, 8000)) << "the shell opened " << probe;
    ::DeleteFileA(mark.c_str());
    // back() on an empty vector is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(m_dlg->m_notifications.empty());
    EXPECT_EQ(m_dlg->m_notifications.back().nCode, UINT(STN_CLICKED)) << "the parent still hears the click";
}

TEST_F(LabelCtrlTest, BackgroundBitmapIsCentredOrStretchedUnderTheText)
{
    const COLORREF kMagenta = RGB(255, 0, 255);
    const COLORREF kCyan = RGB(0, 255, 255);
    CLabelCtrl& label = m_dlg->m_lblLeft;
    ::SetWindowPos(label.m_hWnd, nullptr, 0, 0, 64, 20, SWP_NOMOVE | SWP_NOZORDER);
    label.SetText("").SetBkBitmap(IDB_LABEL_BACKGROUND);
    Pump(50);
    // The numbers fit a bitmap of 16 x 8 in a client of 64 x 20: (64 - 16) / 2 = 24 and (20 - 8) /
    // 2 = 6 give the first pixel, 24 + 15 = 39 and 6 + 7 = 13 the last. Magenta takes 64 of its
    // 128 pixels.
    EXPECT_EQ(Count(label, kMagenta), 8 * 8) << "at its own size";
    EXPECT_EQ(PixelAt(label.m_hWnd, 24, 6), kMagenta) << "centred: from x 24, y 6";
    EXPECT_EQ(PixelAt(label.m_hWnd, 39, 13), kCyan);
    EXPECT_NE(PixelAt(label.m_hWnd, 23, 6), kMagenta);

    label.SetBkBitmapStretch(TRUE);
    // The two colours must add up to all 1280 pixels, which leaves no strip of background and no
    // blended colour between them.
    EXPECT_EQ(Count(label, kMagenta) + Count(label, kCyan), 64 * 20) << "stretched over the client area";
    label.SetText("Text").SetTextColor(kBlack);
    EXPECT_GT(Count(label, kBlack), 0) << "the text is drawn on the bitmap";

    // UINT(-1) stands for no bitmap and takes the current one away.
    label.SetBkBitmap(UINT(-1));
    Pump(50);
    EXPECT_EQ(Count(label, kMagenta), 0);
}

TEST_F(LabelCtrlTest, LinkCursorShowsOverTheLabel)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    const HCURSOR hHand = ::LoadCursor(nullptr, IDC_HAND);
    const POINT c = ClientCenter(label.m_hWnd);
    MoveMouseTo(label.m_hWnd, c.x, c.y);
    EXPECT_NE(::GetCursor(), hHand);
    label.SetLinkCursor(hHand);
    // Windows asks for the cursor when the mouse moves, so setting it needs a further move to
    // show.
    MoveMouseTo(label.m_hWnd, c.x + 2, c.y);
    EXPECT_TRUE(PumpUntil([&] { return ::GetCursor() == hHand; })) << "also when the label is no link";
    MouseAway();
}

TEST_F(LabelCtrlTest, SettersRepaintAndAlignmentFollowsTheStyle)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    label.SetAlignment(LABEL_ALIGN_RIGHT | LABEL_ALIGN_BOTTOM);
    EXPECT_EQ(label.GetHorzAlignment(), DWORD(LABEL_ALIGN_RIGHT));
    EXPECT_EQ(label.GetVertAlignmentIndex(), 2);
    // The mask covers both bits: SS_CENTER is 1 and SS_RIGHT is 2, so a style that kept the old
    // bit beside the new one would read 3 and fail.
    EXPECT_EQ(label.GetStyle() & (SS_RIGHT | SS_CENTER), DWORD(SS_RIGHT));
    label.SetAlignment(LABEL_ALIGN_CENTER | LABEL_ALIGN_TOP);
    EXPECT_EQ(label.GetStyle() & (SS_RIGHT | SS_CENTER), DWORD(SS_CENTER));
    EXPECT_EQ(label.m_dwAlignment, DWORD(LABEL_ALIGN_CENTER | LABEL_ALIGN_TOP));
    // One flag: a horizontal one replaces the whole alignment, a vertical one only the vertical.
    CLabelCtrl& centred = m_dlg->m_lblCenter;
    ASSERT_EQ(centred.m_dwAlignment, DWORD(LABEL_ALIGN_CENTER | LABEL_ALIGN_VCENTER));
    centred.SetAlignment(LABEL_ALIGN_RIGHT);
    EXPECT_EQ(centred.m_dwAlignment, DWORD(LABEL_ALIGN_RIGHT));
    EXPECT_EQ(centred.GetStyle() & (SS_RIGHT | SS_CENTER), DWORD(SS_RIGHT));
    centred.SetAlignment(LABEL_ALIGN_BOTTOM);
    EXPECT_EQ(centred.m_dwAlignment, DWORD(LABEL_ALIGN_RIGHT | LABEL_ALIGN_BOTTOM));
    centred.SetAlignment(LABEL_ALIGN_VCENTER);
    EXPECT_EQ(centred.m_dwAlignment, DWORD(LABEL_ALIGN_RIGHT | LABEL_ALIGN_VCENTER));

    label.SetBorder(TRUE);
    EXPECT_TRUE(label.GetBorder());
    label.SetSunken(TRUE);
    EXPECT_TRUE(label.GetSunken());
    label.SetSunken(FALSE).SetBorder(FALSE);
    EXPECT_FALSE(label.GetSunken() || label.GetBorder());

    label.SetFontSize(30).SetFontBold(TRUE);
    // The height is stored with its sign unchanged; GDI reads a positive lfHeight as the height of
    // the character cell.
    EXPECT_EQ(label.m_lf.lfHeight, 30);
    EXPECT_EQ(label.m_lf.lfWeight, FW_BOLD);
    label.SetFontName("A face name far longer than thirty-one characters");
    // lfFaceName holds 32 characters with the terminator, so a longer name is cut to 31.
    EXPECT_EQ(strlen(label.m_lf.lfFaceName), size_t(31));
}

TEST_F(LabelCtrlTest, FlashingBackgroundAlternatesWithTheFaceColour)
{
    CLabelCtrl& label = m_dlg->m_lblLeft;
    const COLORREF crSet = RGB(10, 200, 10);
    label.SetText("").SetBkColor(crSet);
    label.FlashBackground(TRUE, 40);
    // The set colour is there from the start, so the face colour is awaited first; only then does
    // the second wait prove a change back. With empty text, point (1, 1) shows plain background.
    EXPECT_TRUE(PumpUntil([&] { return PixelAt(label.m_hWnd, 1, 1) == ::GetSysColor(COLOR_BTNFACE); }));
    EXPECT_TRUE(PumpUntil([&] { return PixelAt(label.m_hWnd, 1, 1) == crSet; }));
    label.FlashBackground(FALSE, 0);
    label.RedrawWindow();
    // The wait is several times the flash interval of 40, giving a timer that still runs the
    // chance to change the colour.
    Pump(150);
    EXPECT_EQ(PixelAt(label.m_hWnd, 1, 1), crSet) << "the set colour stays after flashing";
}

TEST_F(LabelCtrlTest, LabelSetShowsColoursBordersAndAlignments)
{
    m_dlg->m_lblLeft.SetText("Send-on-delta").SetTextColor(RGB(0, 0, 128));
    m_dlg->m_lblCenter.SetText("12.5 %").SetBkColor(RGB(230, 230, 230)).SetBorder(TRUE).SetTextColor(RGB(0, 0, 255));
    m_dlg->m_lblRight.SetText("Right aligned").SetSideLines(TRUE);
    m_dlg->m_lblLink.SetText("www.example.com").SetFontUnderline(TRUE).SetTextColor(RGB(0, 0, 255)).SetLink(TRUE);
    m_dlg->m_btnFlat.SetText("Flat button");
    m_dlg->m_chkFlat.m_bChecked = TRUE;
    m_dlg->m_radio[1].SetCheck(TRUE);
    m_dlg->Invalidate();
    Pump(100);
    EXPECT_GT(Count(m_dlg->m_lblCenter, RGB(230, 230, 230)), 0);
    EXPECT_GT(Count(m_dlg->m_lblRight, ::GetSysColor(COLOR_BTNSHADOW)), 0) << "the side line";
    SaveScreenshot(m_dlg->m_hWnd, "label_set");
}

} // namespace
