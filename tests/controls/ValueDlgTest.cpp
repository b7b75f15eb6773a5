/*
 * Runs the value dialog modally and checks how range, slider position, label and returned value
 * hang together. The dialog's members are set before RunModal; the callback works on the open
 * window and copies what it reads into locals, which are compared once the dialog has closed. Keys
 * and clicks end the dialog as a user would, and the result code tells which button did it.
 */
#include "CValueDlg.h"

#include "GuiTestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace guitest;

namespace {

struct ValueCase
{
    double dMin, dMax;
    int nDecimals;
    // Becomes part of a format string, so a percent sign is written "%%" and shows as one "%".
    const char* pszUnit;
    double dValue;
    // The number of slider steps from dMin to dMax: 0.1 to 5.0 with one decimal gives 4.9 / 0.1 =
    // 49.
    int nSteps;
    int nPosition;
    const char* pszLabel;
};

class ValueDlgTest : public testing::TestWithParam<ValueCase>
{
};

std::string LabelText(HWND hDlg)
{
    char buffer[64] = "";
    ::GetDlgItemTextA(hDlg, IDC_VALUE_TEXT, buffer, sizeof buffer);
    return buffer;
}

// Moves the slider as the keyboard does and lets the dialog hear it.
void SetSliderPosition(HWND hDlg, int nPosition)
{
    // TBM_SETPOS moves the thumb without telling the parent, so the scroll message a user's move
    // would cause is sent by hand.
    HWND hSlider = ::GetDlgItem(hDlg, IDC_VALUE_SLIDER);
    ::SendMessageA(hSlider, TBM_SETPOS, TRUE, nPosition);
    ::SendMessageA(hDlg, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, nPosition), LPARAM(hSlider));
}

void ClickButton(HWND hDlg, int nId)
{
    HWND hButton = ::GetDlgItem(hDlg, nId);
    const POINT c = ClientCenter(hButton);
    ClickAt(hButton, c.x, c.y);
}

TEST_P(ValueDlgTest, StepsPositionAndLabelFollowTheRange)
{
    const ValueCase& c = GetParam();
    CValueDlg dlg;
    dlg.m_dMin = c.dMin;
    dlg.m_dMax = c.dMax;
    dlg.m_nDecimals = c.nDecimals;
    dlg.m_strUnit = c.pszUnit;
    dlg.m_strTitle = "Pick a value";
    dlg.m_dValue = c.dValue;
    // The start values of -1 match no expected result, so a callback that never ran cannot pass.
    int nMax = -1, nPos = -1, nTrail = -1;
    std::string strInitial, strCaption, strAtEnd;
    const INT_PTR result = RunModal(dlg, [&](HWND hDlg) {
        HWND hSlider = ::GetDlgItem(hDlg, IDC_VALUE_SLIDER);
        nMax = int(::SendMessageA(hSlider, TBM_GETRANGEMAX, 0, 0));
        nPos = int(::SendMessageA(hSlider, TBM_GETPOS, 0, 0));
        strInitial = LabelText(hDlg);
        strCaption = WindowText(hDlg);
        // The keyboard's End key takes the slider to the top of its range, leaving no trace of
        // the thumb where it was.
        ::SetFocus(hSlider);
        Pump(50);
        // The thumb's place has to be taken before the End key moves it; the pixels left there are
        // counted afterwards.
        RECT rcThumb = {};
        ::SendMessageA(hSlider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcThumb));
        PressKey(VK_END);
        PumpUntil([&] { return ::SendMessageA(hSlider, TBM_GETPOS, 0, 0) == nMax; });
        Pump(50);
        nTrail = ThumbTrailPixels(hSlider, rcThumb);
        strAtEnd = LabelText(hDlg);
        // Enter with the focus on the slider presses the default button.
        PressKey(VK_RETURN);
        // Ends the dialog the other way only when Enter did not end it (the loop then goes on).
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(nMax, c.nSteps);
    EXPECT_EQ(nPos, c.nPosition);
    EXPECT_EQ(strInitial, c.pszLabel);
    EXPECT_EQ(strCaption, "Pick a value");
    EXPECT_NEAR(dlg.m_dValue, c.dMax, 1e-9) << "the top position gives the upper end";
    EXPECT_NEAR(dlg.m_dStep, (c.dMax - c.dMin) / c.nSteps, 1e-12);
    CString strExpected;
    // Uses the dialog's own format, so this compares the shown value with the upper end, not the
    // layout of the text.
    strExpected.Format(dlg.m_strFormat, c.dMax);
    EXPECT_EQ(strAtEnd, strExpected.GetString());
    EXPECT_EQ(nTrail, 0) << "the thumb left pixels behind";
}

// In the second case position 12 at a step of 0.1 stands for 2.2, yet the label reads 2.3: until
// the slider moves it shows the value passed in.
INSTANTIATE_TEST_SUITE_P(Ranges, ValueDlgTest,
                         testing::Values(ValueCase{0.1, 5.0, 1, "", 0.1, 49, 0, "0.1 "},
                                         ValueCase{1.0, 15.0, 1, "%%", 2.3, 140, 12, "2.3 %"},
                                         ValueCase{0, 1000, 0, "", 500, 1000, 500, "500 "},
                                         ValueCase{0, 500, 0, "sec", 30, 500, 30, "30 sec"}));

TEST(ValueDlg, DefaultCaptionTemplateAndCancel)
{
    CValueDlg dlg;
    dlg.m_dMin = 0;
    dlg.m_dMax = 15;
    dlg.m_dValue = 5;
    std::string strCaption, strOk, strCancel, strLabel;
    LONG_PTR exStyle = 0, okStyle = 0, cancelStyle = 0;
    int nFocusId = 0;
    RECT rcLabel = {};
    const INT_PTR result = RunModal(dlg, [&](HWND hDlg) {
        strCaption = WindowText(hDlg);
        strOk = dlg.m_btnOK.GetText().GetString();
        strCancel = dlg.m_btnCancel.GetText().GetString();
        exStyle = ::GetWindowLongPtrA(hDlg, GWL_EXSTYLE);
        ::GetClientRect(::GetDlgItem(hDlg, IDC_VALUE_TEXT), &rcLabel);
        SetSliderPosition(hDlg, 7);
        strLabel = LabelText(hDlg);
        SaveScreenshot(hDlg, "value_dialog");
        // Tab from the slider over OK to Cancel; Enter presses the focused button.
        ::SetFocus(::GetDlgItem(hDlg, IDC_VALUE_SLIDER));
        PressKey(VK_TAB);
        PressKey(VK_TAB);
        nFocusId = ::GetDlgCtrlID(::GetFocus());
        // Read after the Tab keys, because moving the focus between buttons can make the dialog
        // manager change their type bits.
        okStyle = ::GetWindowLongPtrA(::GetDlgItem(hDlg, IDOK), GWL_STYLE);
        cancelStyle = ::GetWindowLongPtrA(::GetDlgItem(hDlg, IDCANCEL), GWL_STYLE);
        // Enter should close the dialog with IDCANCEL. The IDOK posted behind it counts only if
        // that failed, and the result would then show it.
        PressKey(VK_RETURN);
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(nFocusId, IDCANCEL);
    EXPECT_EQ(okStyle & BS_TYPEMASK, BS_OWNERDRAW) << "the buttons stay flat";
    EXPECT_EQ(cancelStyle & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(result, IDCANCEL) << "Enter pressed the focused Cancel";
    EXPECT_EQ(strCaption, "You did not set me!");
    EXPECT_EQ(strOk, "OK");
    EXPECT_EQ(strCancel, "Cancel");
    EXPECT_TRUE(exStyle & WS_EX_CLIENTEDGE);
    EXPECT_EQ(strLabel, "7 ");
    EXPECT_DOUBLE_EQ(dlg.m_dValue, 7.0) << "the value follows the slider, also when cancelled";
    EXPECT_EQ(dlg.m_lblValue.m_dwAlignment, DWORD(LABEL_ALIGN_CENTER | LABEL_ALIGN_VCENTER));
}

TEST(ValueDlg, LabelShowsTheValueBlueOnLightGreyWithABorder)
{
    CValueDlg dlg;
    dlg.m_dMin = 0.1;
    dlg.m_dMax = 5.0;
    dlg.m_nDecimals = 1;
    dlg.m_strUnit = "%%";
    // Lies above dMax on purpose of the check below: the label must show 7.5 and not the 5.0 at
    // which the range ends.
    dlg.m_dValue = 7.5;
    int nBlue = 0, nGrey = 0;
    BOOL bBorder = FALSE;
    std::string strLabel;
    RunModal(dlg, [&](HWND hDlg) {
        HWND hLabel = ::GetDlgItem(hDlg, IDC_VALUE_TEXT);
        Pump(50);
        nBlue = CountPixels(hLabel, RGB(0, 0, 255));
        nGrey = CountPixels(hLabel, RGB(230, 230, 230));
        bBorder = (::GetWindowLongPtrA(hLabel, GWL_STYLE) & WS_BORDER) != 0;
        strLabel = LabelText(hDlg);
        ClickButton(hDlg, IDOK);
    });
    EXPECT_EQ(strLabel, "7.5 %") << "the label starts with the exact input value";
    EXPECT_GT(nBlue, 0);
    EXPECT_GT(nGrey, 0);
    EXPECT_TRUE(bBorder);
}

} // namespace
