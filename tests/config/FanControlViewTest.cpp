// The fan-control page on the real chart: the staircases drawn from the thresholds, the step
// labels dragged with the mouse within their bounds, the switch-time dialog and the check boxes.
#include "CFanControlSettings.h"
#include "ChartViewTestSupport.h"
#include "ConfigTestSupport.h"
#include "GuiTestSupport.h"
#include "ValueDlg_rc.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace charttest;
using namespace configtest;
using namespace guitest;

namespace {

// Both colours are compared exactly, by FillOf on the label object and by pixel counts on the
// screen, so they must equal the page's own values. They differ only in the green part, 200
// against 255.
const COLORREF kNormal = RGB(0, 200, 150);
const COLORREF kHover = RGB(0, 255, 150);

class FanControlView : public testing::Test
{
protected:
    // The view goes with its window, so after this reset the pointer view dangles and may be used
    // again only after the next Open.
    void TearDown() override { page.reset(); }
    // The page as a window; with thresholds given, as the document fills it.
    void Open(const double* pSteps = nullptr)
    {
        // The window ends the view's life, so nothing here may delete the view or hand it to a
        // smart pointer as well.
        view = new CFanControlSettings;
        page.reset(new PageWindow(view, 760, 420));
        // Open has to stay a void function, because ASSERT_TRUE leaves it with a plain return.
        ASSERT_TRUE(page->Chart() != nullptr);
        // Without thresholds the page keeps its own start values, 25, 50 and 75. With them,
        // assigning the members alone leaves the chart as it was; Update carries them into the
        // series and the labels.
        if (pSteps) {
            view->m_dStep1 = pSteps[0];
            view->m_dStep2 = pSteps[1];
            view->m_dStep3 = pSteps[2];
            Update(view);
        }
    }
    std::string Label(const char* pszName) const { return LabelText(page->Chart(), pszName); }
    DataPoint At(long nSeries, long nPoint) const { return PointOf(page->Chart(), nSeries, nPoint); }

    CFanControlSettings* view = nullptr;    // deletes itself with its window
    std::unique_ptr<PageWindow> page;
};

// A corner lies at x = 40 + 0.2 * threshold and y = threshold; the mirrored one has the same y and
// x = 70 minus the first x. A threshold of 30 gives (46, 30) and (24, 30).
struct StaircaseCase
{
    const char* pszName;
    double steps[3];
    DataPoint corners[3];       // series 1, points 1, 3, 5
    DataPoint mirrored[3];      // series 2, points 1, 3, 5
    const char* labels[3];
};

// The second row has thresholds only 5 apart, less than the 7.5 that a drag enforces. An update
// has to draw them unchanged, since the limits belong to dragging and not to values read from a
// device.
const StaircaseCase kStaircases[] = {
    {"initial", {25, 50, 75}, {{45, 25}, {50, 50}, {55, 75}}, {{25, 25}, {20, 50}, {15, 75}},
     {"Step 1: 25.0 %", "Step 2: 50.0 %", "Step 3: 75.0 %"}},
    {"device 30/35/40 drawn as read", {30, 35, 40}, {{46, 30}, {47, 35}, {48, 40}}, {{24, 30}, {23, 35}, {22, 40}},
     {"Step 1: 30.0 %", "Step 2: 35.0 %", "Step 3: 40.0 %"}},
    {"device 10/60/95", {10, 60, 95}, {{42, 10}, {52, 60}, {59, 95}}, {{28, 10}, {18, 60}, {11, 95}},
     {"Step 1: 10.0 %", "Step 2: 60.0 %", "Step 3: 95.0 %"}},
};

TEST_F(FanControlView, StaircasesAndLabelsFollowTheThresholds)
{
    for (const StaircaseCase& c : kStaircases) {
        SCOPED_TRACE(c.pszName);
        // The name is compared as a std::string, by content, and chooses the path: the row called
        // "initial" opens the page without any update and so tests the page's start values.
        // Renaming that row would turn it into an ordinary update case.
        Open(c.pszName == std::string("initial") ? nullptr : c.steps);
        EXPECT_DOUBLE_EQ(c.steps[0], view->m_dStep1);
        EXPECT_DOUBLE_EQ(c.steps[1], view->m_dStep2);
        EXPECT_DOUBLE_EQ(c.steps[2], view->m_dStep3);
        // Corner i counted from 0 is point 2 * i + 1, because the points between the corners
        // belong to the steps' other ends. Label i + 1 has to be attached to the same point, so
        // that it moves with its corner.
        const long cornerPoints[3] = {1, 3, 5};
        const char* names[3] = {"Step 1", "Step 2", "Step 3"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(c.corners[i].x, At(1, cornerPoints[i]).x) << "corner " << i + 1;
            EXPECT_DOUBLE_EQ(c.corners[i].y, At(1, cornerPoints[i]).y) << "corner " << i + 1;
            EXPECT_DOUBLE_EQ(c.mirrored[i].x, At(2, cornerPoints[i]).x) << "mirrored corner " << i + 1;
            EXPECT_DOUBLE_EQ(c.mirrored[i].y, At(2, cornerPoints[i]).y) << "mirrored corner " << i + 1;
            EXPECT_EQ(c.labels[i], Label(names[i]));
            long nSeries = 0, nPoint = 0;
            AnchorOf(page->Chart(), i + 1, nSeries, nPoint);
            EXPECT_EQ(1, nSeries);
            EXPECT_EQ(cornerPoints[i], nPoint) << names[i] << " sits on its corner";
        }
        // The top of the staircase and the falling side 7.5 below each threshold.
        const double f = 40.0 + 0.2 * (c.steps[0] - 7.5);
        // With step 1 at 25, f is 40 + 0.2 * 17.5 = 43.5 and the mirrored point lies at 70 - 43.5
        // = 26.5. The top at 100 % follows the same rule: 40 + 0.2 * 100 = 60, mirrored 10.
        EXPECT_DOUBLE_EQ(60.0, At(1, 7).x);
        EXPECT_DOUBLE_EQ(100.0, At(1, 7).y);
        EXPECT_DOUBLE_EQ(10.0, At(2, 7).x);
        EXPECT_DOUBLE_EQ(f, At(1, 13).x);
        EXPECT_DOUBLE_EQ(c.steps[0] - 7.5, At(1, 13).y);
        EXPECT_DOUBLE_EQ(70.0 - f, At(2, 13).x);
        EXPECT_DOUBLE_EQ(c.steps[2] - 7.5, At(1, 9).y);
        // The two output lines.
        EXPECT_DOUBLE_EQ(70.0, At(3, 1).x);
        EXPECT_DOUBLE_EQ(150.0, At(3, 1).y);
        EXPECT_DOUBLE_EQ(40.0, At(3, 2).x);
        EXPECT_DOUBLE_EQ(0.0, At(4, 1).x);
        EXPECT_DOUBLE_EQ(150.0, At(4, 1).y);
        EXPECT_DOUBLE_EQ(30.0, At(4, 2).x);
        // The old page has to go before the next Open: reset(new PageWindow) builds the new window
        // first, so two pages would otherwise exist side by side for a moment.
        page.reset();
    }
}

TEST_F(FanControlView, UpdateShowsTheDocumentsSwitchTimeAndFlags)
{
    Open();
    HWND hValue = ::GetDlgItem(page->View(), IDC_FAN_SWITCH_TIME);
    EXPECT_EQ("2 sec", WindowText(hValue)) << "the template text until the document's first update";
    EXPECT_FALSE(view->m_chkHeating.m_bChecked);
    EXPECT_FALSE(view->m_chkCooling.m_bChecked);
    // These members are the document's side of the page. The controls keep their old state until
    // Update copies the values over, 12.0 becoming "12 sec".
    view->m_dSwitchTime = 12.0;
    view->m_bHeating = TRUE;
    view->m_bCooling = FALSE;
    Update(view);
    EXPECT_EQ("12 sec", WindowText(hValue));
    EXPECT_TRUE(view->m_chkHeating.m_bChecked);
    EXPECT_FALSE(view->m_chkCooling.m_bChecked);
    EXPECT_EQ("Heating", WindowText(::GetDlgItem(page->View(), IDC_FAN_HEATING_CAPTION)));
    EXPECT_EQ("Fan Control", WindowText(::GetDlgItem(page->View(), IDC_FAN_TITLE)));
}

// nLabel counts from 1, as the step labels do, while start and expected are indexed from 0. dy is
// the vertical pointer move in chart units, upwards positive.
struct DragCase
{
    const char* pszName;
    double start[3];
    long nLabel;
    double dy;
    double expected[3];
};

// A neighbour keeps 7.5 away: step 2 moved from 50 by 40 asks for 90 and stops at 75 - 7.5 = 67.5.
// In the 30/35/40 rows the bounds cross, lower 37.5 and upper 32.5. A request for 36 is below the
// lower bound and gives 37.5; 38 passes it, exceeds the upper one and gives 32.5. Just one bound
// is applied per move, otherwise both rows would end alike.
const DragCase kDrags[] = {
    {"step 2 up 40 stops below step 3", {25, 50, 75}, 2, 40, {25, 67.5, 75}},
    {"step 2 down 40 stops above step 1", {25, 50, 75}, 2, -40, {25, 32.5, 75}},
    {"step 1 below 7.5", {25, 50, 75}, 1, -30, {7.5, 50, 75}},
    {"step 3 above 100", {25, 50, 75}, 3, 35, {25, 50, 100}},
    {"30/35/40 step 2 +1: lower bound first", {30, 35, 40}, 2, 1, {30, 37.5, 40}},
    {"30/35/40 step 2 +3: upper bound", {30, 35, 40}, 2, 3, {30, 32.5, 40}},
};

TEST_F(FanControlView, DraggingAStepLabelKeepsTheThresholdsApart)
{
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.pszName);
        Open(c.start);
        // The press acts on the label under the pointer, so the hover has to be established before
        // the drag.
        ASSERT_TRUE(Hover(*page, c.nLabel)) << "the label turns to the hover colour under the pointer";
        // One pointer move: each move is one step of the threshold.
        Drag(*page, 0.0, c.dy, true, 1);
        Pump(50);
        EXPECT_DOUBLE_EQ(c.expected[0], view->m_dStep1);
        EXPECT_DOUBLE_EQ(c.expected[1], view->m_dStep2);
        EXPECT_DOUBLE_EQ(c.expected[2], view->m_dStep3);
        EXPECT_EQ(0, view->m_nSelectedStep) << "the release ends the drag";
        // The chart and the label follow the dragged threshold.
        const double s = c.expected[c.nLabel - 1];
        // Label n sits on point 2 * n - 1. For step 2 stopped at 67.5 that is point 3, at x = 40 +
        // 0.2 * 67.5 = 53.5.
        const DataPoint corner = At(1, 2 * c.nLabel - 1);
        EXPECT_DOUBLE_EQ(40.0 + 0.2 * s, corner.x);
        EXPECT_DOUBLE_EQ(s, corner.y);
        char text[32];
        snprintf(text, sizeof text, "Step %ld: %.1f %%", c.nLabel, s);
        EXPECT_EQ(text, Label(("Step " + std::to_string(c.nLabel)).c_str()));
        page.reset();
    }
}

// With 30/35/40 the allowed range of step 2 is empty. The first move asks for 35.5 and is lifted
// to 37.5; the second starts from there, asks for 38 and is cut to 32.5. The button stays down
// throughout, so both moves belong to one drag.
TEST_F(FanControlView, ThresholdsCloserThanTheGapJumpOnEachMove)
{
    const double steps[3] = {30, 35, 40};
    Open(steps);
    ASSERT_TRUE(Hover(*page, 2));
    MouseButton(true);
    MoveByData(*page, 0.0, 0.5, 1);
    EXPECT_DOUBLE_EQ(37.5, view->m_dStep2) << "lower bound: step 1 + 7.5";
    MoveByData(*page, 0.0, 0.5, 1);
    EXPECT_DOUBLE_EQ(32.5, view->m_dStep2) << "then the upper bound: step 3 - 7.5";
    MouseButton(false);
}

// Each move is added to the threshold as limited, not to the place where the drag began. 50 + 30
// is held at 67.5, and 10 back gives 57.5; counted from the start it would be 70 and still stick
// at 67.5.
TEST_F(FanControlView, ADragFollowsThePointerBackFromALimit)
{
    Open();
    ASSERT_TRUE(Hover(*page, 2));
    MouseButton(true);
    MoveByData(*page, 0.0, 30.0);
    EXPECT_DOUBLE_EQ(67.5, view->m_dStep2);
    MoveByData(*page, 0.0, -10.0);
    MouseButton(false);
    // The tolerance covers the pointer's whole-pixel positions. A value held at a limit is
    // assigned exactly and is compared without one.
    EXPECT_NEAR(57.5, view->m_dStep2, 0.5) << "the threshold moves back as soon as the pointer reverses";
}

TEST_F(FanControlView, ARightPressOrAPressOffTheLabelsStartsNoDrag)
{
    Open();
    ASSERT_TRUE(Hover(*page, 2));
    // The pointer is still on label 2, so only the button differs from a drag that would work.
    Drag(*page, 0.0, 20.0, false);
    EXPECT_DOUBLE_EQ(50.0, view->m_dStep2) << "right button";
    EXPECT_EQ(0, view->m_nSelectedStep);
    // Off every label: the lower right of the plot area.
    long x = 0, y = 0;
    CChart2D::DataToPixel(page->Group(), 70.0, 5.0, x, y);
    MoveMouseTo(page->ChartWindow(), x, y);
    // All labels in the normal colour prove that the pointer is off them; without this check the
    // following drag could pass for the wrong reason.
    for (long n = 1; n <= 3; ++n)
        EXPECT_EQ(kNormal, FillOf(page->Chart(), n)) << "label " << n;
    Drag(*page, 0.0, 20.0);
    EXPECT_DOUBLE_EQ(25.0, view->m_dStep1);
    EXPECT_DOUBLE_EQ(50.0, view->m_dStep2);
    EXPECT_DOUBLE_EQ(75.0, view->m_dStep3);
    EXPECT_EQ(0, view->m_nSelectedStep);
}

TEST_F(FanControlView, HoverColoursFollowThePointer)
{
    Open();
    ASSERT_TRUE(Hover(*page, 1));
    EXPECT_EQ(kNormal, FillOf(page->Chart(), 2));
    ASSERT_TRUE(Hover(*page, 3));
    EXPECT_EQ(kNormal, FillOf(page->Chart(), 1)) << "the pointer left label 1";
    EXPECT_EQ(kHover, FillOf(page->Chart(), 3));
    // On the screen: the hot label in the hover colour, the others in the normal one.
    Pump(100);
    // The label bounds are pixels of the chart window, and right and bottom of the RECT lie one
    // past the label. The counts ask for more than 100 pixels and not for the full area, since the
    // text covers part of the fill.
    const auto pixelsIn = [&](long nLabel, COLORREF cr) {
        long nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
        CChart2D::GetLabelBounds(CChart2D::GetLabel(CChart2D::GetLabelList(page->Chart()), nLabel), nLeft, nTop,
                                 nWidth, nHeight);
        const RECT rc = {nLeft, nTop, nLeft + nWidth, nTop + nHeight};
        return CountPixels(page->ChartWindow(), cr, &rc);
    };
    EXPECT_GT(pixelsIn(3, kHover), 100);
    EXPECT_EQ(0, pixelsIn(1, kHover));
    EXPECT_GT(pixelsIn(1, kNormal), 100);
}

// Opens the switch-time dialog with a real click on the value label; `answer` gets the dialog.
void ClickSwitchTime(HWND hView, const std::function<void(HWND)>& answer)
{
    HWND hValue = ::GetDlgItem(hView, IDC_FAN_SWITCH_TIME);
    // ClickAt takes client coordinates of the window clicked. The answer has to end the dialog, as
    // both callers do with PressButton.
    const POINT c = ClientCenter(hValue);
    WithMessageBoxAnswer([&] { ClickAt(hValue, c.x, c.y); }, answer);
}

// TBM_SETPOS moves the thumb without telling the parent, so the WM_HSCROLL that a user's move
// would cause is sent by hand, with the position in the high word. Both messages are sent and not
// posted, so the dialog's text is current on return.
void SetSlider(HWND hDlg, int nPosition)
{
    HWND hSlider = ::GetDlgItem(hDlg, IDC_VALUE_SLIDER);
    ::SendMessageA(hSlider, TBM_SETPOS, TRUE, nPosition);
    ::SendMessageA(hDlg, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, nPosition), LPARAM(hSlider));
}

// Ends the dialog as its button does; a message, so that no other program's window on the shared
// desktop can take the click.
void PressButton(HWND hDlg, int nId)
{
    ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), LPARAM(::GetDlgItem(hDlg, nId)));
}

TEST_F(FanControlView, SwitchTimeDialogOffersWholeSecondsAndOnlyOKWrites)
{
    Open();
    view->m_dSwitchTime = 4.0;
    Update(view);
    // The start values of -1 lie outside the expected results, so a dialog that did not open shows
    // up as a failure.
    int nMin = -1, nMax = -1, nPos = -1;
    std::string strTitle, strValue;
    ClickSwitchTime(page->View(), [&](HWND hDlg) {
        HWND hSlider = ::GetDlgItem(hDlg, IDC_VALUE_SLIDER);
        nMin = int(::SendMessageA(hSlider, TBM_GETRANGEMIN, 0, 0));
        nMax = int(::SendMessageA(hSlider, TBM_GETRANGEMAX, 0, 0));
        nPos = int(::SendMessageA(hSlider, TBM_GETPOS, 0, 0));
        strTitle = WindowText(hDlg);
        // The slider is moved away from 4 before the cancel, so the unchanged 4.0 below shows that
        // the new position was discarded and not merely equal.
        SetSlider(hDlg, 9);
        strValue = WindowText(::GetDlgItem(hDlg, IDC_VALUE_TEXT));
        PressButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(15, nMax) << "one position per second from 0 to 15";
    EXPECT_EQ(4, nPos);
    EXPECT_EQ("Switch time", strTitle);
    EXPECT_EQ("9 ", strValue) << "whole seconds, no unit";
    EXPECT_DOUBLE_EQ(4.0, view->m_dSwitchTime) << "Cancel changes nothing";
    EXPECT_EQ("4 sec", WindowText(::GetDlgItem(page->View(), IDC_FAN_SWITCH_TIME)));

    // A second click at once would be a double click.
    Pump(::GetDoubleClickTime() + 50);
    // 15 is the top of the range, so this also shows that the last position reaches the member
    // without being cut.
    ClickSwitchTime(page->View(), [&](HWND hDlg) {
        SetSlider(hDlg, 15);
        PressButton(hDlg, IDOK);
    });
    EXPECT_DOUBLE_EQ(15.0, view->m_dSwitchTime);
    EXPECT_EQ("15 sec", WindowText(::GetDlgItem(page->View(), IDC_FAN_SWITCH_TIME)));
}

TEST_F(FanControlView, CheckBoxesSetTheirFlagsAtOnce)
{
    Open();
    HWND hHeating = ::GetDlgItem(page->View(), IDC_FAN_HEATING);
    HWND hCooling = ::GetDlgItem(page->View(), IDC_FAN_COOLING);
    // The click alone must change the flag; no Update runs in between. The two flags are
    // independent, so both can be set at once.
    ClickAt(hHeating, 4, 4);
    EXPECT_TRUE(view->m_bHeating);
    EXPECT_FALSE(view->m_bCooling);
    ClickAt(hCooling, 4, 4);
    EXPECT_TRUE(view->m_bCooling);
    ClickAt(hHeating, 4, 4);
    EXPECT_FALSE(view->m_bHeating);
    EXPECT_TRUE(view->m_bCooling);
    // The document's flags show again at its next update.
    view->m_bHeating = TRUE;
    view->m_bCooling = FALSE;
    Update(view);
    EXPECT_TRUE(view->m_chkHeating.m_bChecked);
    EXPECT_FALSE(view->m_chkCooling.m_bChecked);
}

TEST_F(FanControlView, AChartWithoutDispatchInterfaceIsReportedAndLeavesThePageAlone)
{
    // The watcher has to exist before the page, because the message box may appear while the
    // window is still being set up.
    MessageBoxWatcher boxes;
    view = new OtherTemplate<CFanControlSettings>(9159);
    // The page is built here without Open, which insists on a chart.
    page.reset(new PageWindow(view, 760, 420));
    EXPECT_TRUE(PumpUntil([&] { return !boxes.Texts().empty(); }));
    EXPECT_EQ(std::vector<std::string>{ComErrorBox(E_POINTER)}, boxes.Texts());
    view->m_dSwitchTime = 12.0;
    view->m_bHeating = TRUE;
    Update(view);
    EXPECT_EQ("2 sec", WindowText(::GetDlgItem(page->View(), IDC_FAN_SWITCH_TIME))) << "no update without a chart";
    EXPECT_FALSE(view->m_chkHeating.m_bChecked);
    EXPECT_EQ("Heating", WindowText(::GetDlgItem(page->View(), IDC_FAN_HEATING_CAPTION))) << "the labels are set up";
}

TEST_F(FanControlView, ChartFailuresOfTheHandlersAndUpdatesAreShownNotLogged)
{
    Open();
    LogCapture log;
    MessageBoxWatcher boxes;
    // Only the labels are removed. The series stay intact, so the calls that draw the staircase
    // still succeed and the failures come from the label calls alone.
    RemoveLabels(page->Chart());
    MoveMouseTo(page->ChartWindow(), 40, 40);
    EXPECT_TRUE(PumpUntil([&] { return !boxes.Texts().empty(); })) << "the hover test fails on the missing labels";
    // Boxes from the pointer move are counted first, so that the wait below ends only on a box
    // that the update added.
    const size_t nAfterMove = boxes.Texts().size();
    view->m_dStep1 = 20.0;
    Update(view);
    EXPECT_TRUE(PumpUntil([&] { return boxes.Texts().size() > nAfterMove; })) << "the label update reports its own";
    for (const std::string& text : boxes.Texts())
        EXPECT_EQ(0u, text.find("COM Error: ")) << text;
    // Step 1 at 20 puts the corner at 40 + 0.2 * 20 = 44, which shows that the update had written
    // the points before it met the missing labels.
    EXPECT_DOUBLE_EQ(44.0, At(1, 1).x) << "the staircase is drawn before the labels fail";
    EXPECT_EQ(std::string::npos, log.Text().find("CFanControlSettings::OnUpdate"));
}

} // namespace
