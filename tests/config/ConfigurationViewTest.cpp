// The configuration-bits page with real windows and real mouse input: each box sets its member,
// the digital-input rules, the send-on-delta group and its value dialogs, and a device read.
#include "ConfigTestSupport.h"
#include "GuiTestSupport.h"
#include "ViewHost.h"

#include "CAppStrings.h"
#include "CConfiguration.h"

#include <gtest/gtest.h>

using namespace configtest;

namespace {

// The page with its controls open to the tests.
class TestConfiguration : public CConfiguration
{
public:
    using CConfiguration::m_chkApplicationBits;
    using CConfiguration::m_chkDigitalInput2;
};

HWND Item(CWnd& view, int nId)
{
    return ::GetDlgItem(view.m_hWnd, nId);
}

// A click the control takes as a single click: a second one on the same spot waits for the end
// of the double-click time.
void Click(CWnd& view, int nId)
{
    // Remembers the last control clicked, across calls and tests. Clicks on two different controls
    // follow each other without a wait, since Windows makes a double click only of two clicks in
    // the same window.
    static HWND s_hLast = nullptr;
    HWND hCtrl = Item(view, nId);
    if (hCtrl == s_hLast)
        guitest::Pump(::GetDoubleClickTime() + 50);
    s_hLast = hCtrl;
    RECT rc;
    ::GetClientRect(hCtrl, &rc);
    guitest::ClickAt(hCtrl, rc.right / 2, rc.bottom / 2);
    guitest::Pump(100);
}

const int kSendOnDeltaGroup[] = {IDC_CFG_SEND_ON_DELTA, IDC_CFG_SOD_TEMP_LABEL, IDC_CFG_SOD_PERC_LABEL, IDC_CFG_SOD_TEMP,
                                 IDC_CFG_SOD_PERC};

// A page on its own, shown at 640 x 400.
struct ConfigurationPage : PageFixture<TestConfiguration>
{
    ConfigurationPage() : PageFixture(640, 400) {}
};

} // namespace

// Clicks all twelve boxes on and off again, one after the other: four named options and the eight
// application bits. Each case ends with its box cleared, so the next one starts from a page with
// no member set.
TEST(ConfigurationView, EachBoxSetsItsMemberAndClearsItAgain)
{
    ConfigurationPage page;
    ASSERT_TRUE(page.bShown);
    TestConfiguration& v = *page.view;
    struct Case
    {
        int nId;
        BOOL* pMember;
    };
    std::vector<Case> cases = {{IDC_CFG_REVERSE_HEATING, &v.m_bReverseHeating},
                               {IDC_CFG_REVERSE_COOLING, &v.m_bReverseCooling},
                               {IDC_CFG_CHANGE_OVER, &v.m_bChangeOver},
                               {IDC_CFG_DIGITAL_INPUT2, &v.m_bDigitalInput2}};
    // Relies on the resource IDs of Bits 9 to 16 being consecutive: i = 7 gives IDC_CFG_BIT9 + 7,
    // the box of Bit 16, and element 7 of the member array.
    for (int i = 0; i < 8; ++i)
        cases.push_back({IDC_CFG_BIT9 + i, &v.m_bApplicationBits[i]});

    for (const Case& c : cases) {
        Click(v, c.nId);
        EXPECT_TRUE(guitest::PumpUntil([&] { return *c.pMember != FALSE; }, 1500)) << c.nId;
        int nSet = 0;
        for (const Case& other : cases)
            nSet += *other.pMember ? 1 : 0;
        EXPECT_EQ(1, nSet) << c.nId << ": only its own member";
        Click(v, c.nId);
        EXPECT_TRUE(guitest::PumpUntil([&] { return *c.pMember == FALSE; }, 1500)) << c.nId;
    }
    // The tick shows in the box of a checked application bit only.
    Click(v, IDC_CFG_BIT9);
    // The tick is recognised by its pure red pixels. More than 5 are asked for, not an exact
    // number, so that the drawing may differ a little in size; the box next to it must have none.
    EXPECT_GT(guitest::CountPixels(Item(v, IDC_CFG_BIT9), RGB(255, 0, 0)), 5);
    EXPECT_EQ(0, guitest::CountPixels(Item(v, IDC_CFG_BIT9 + 1), RGB(255, 0, 0)));
}

TEST(ConfigurationView, UncheckingDigitalInput2DisablesTheRadiosAndKeepsTheSensorKind)
{
    ConfigurationPage page;
    ASSERT_TRUE(page.bShown);
    TestConfiguration& v = *page.view;
    v.m_bDigitalInput2 = 1;
    v.m_bDewPoint = 1;
    v.OnUpdate(nullptr, 0, nullptr);
    EXPECT_TRUE(v.m_chkDigitalInput2.m_bChecked);
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(Item(v, IDC_CFG_DEWPOINT), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(Item(v, IDC_CFG_PRESENCE), BM_GETCHECK, 0, 0));

    Click(v, IDC_CFG_DIGITAL_INPUT2);
    EXPECT_EQ(0, v.m_bDigitalInput2);
    EXPECT_TRUE(v.m_bDewPoint) << "the sensor kind stays";
    EXPECT_FALSE(::IsWindowEnabled(Item(v, IDC_CFG_DEWPOINT)));
    EXPECT_FALSE(::IsWindowEnabled(Item(v, IDC_CFG_PRESENCE)));
    Click(v, IDC_CFG_PRESENCE);
    EXPECT_EQ(0, v.m_bDigitalInput2) << "a disabled radio takes no click";

    Click(v, IDC_CFG_DIGITAL_INPUT2);
    EXPECT_EQ(1, v.m_bDigitalInput2);
    EXPECT_TRUE(::IsWindowEnabled(Item(v, IDC_CFG_DEWPOINT)));
    EXPECT_TRUE(::IsWindowEnabled(Item(v, IDC_CFG_PRESENCE)));

    // A later read of a presence sensor leaves one radio checked, not two.
    v.m_bDewPoint = 0;
    // Going from dew point to presence, the update has to clear the old radio as well as set the
    // new one. BM_SETCHECK on one radio button leaves the others of its group as they are.
    v.OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(Item(v, IDC_CFG_DEWPOINT), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(Item(v, IDC_CFG_PRESENCE), BM_GETCHECK, 0, 0));
}

// Works on a fresh page, where the member is 0 yet the radios are enabled. A click on either radio
// then turns the digital input on and picks the sensor kind: presence gives m_bDewPoint 0, dew
// point gives 1. The checkbox is a separate control and keeps its look, so member and box differ
// here.
TEST(ConfigurationView, ARadioSetsDigitalInput2WhileItsBoxStaysUnchecked)
{
    ConfigurationPage page;
    ASSERT_TRUE(page.bShown);
    TestConfiguration& v = *page.view;
    ASSERT_EQ(0, v.m_bDigitalInput2);
    ASSERT_TRUE(::IsWindowEnabled(Item(v, IDC_CFG_PRESENCE))) << "enabled until the box is first clicked";

    Click(v, IDC_CFG_PRESENCE);
    EXPECT_EQ(1, v.m_bDigitalInput2);
    EXPECT_FALSE(v.m_bDewPoint);
    EXPECT_FALSE(v.m_chkDigitalInput2.m_bChecked) << "the box does not change";

    Click(v, IDC_CFG_DEWPOINT);
    EXPECT_EQ(1, v.m_bDigitalInput2);
    EXPECT_TRUE(v.m_bDewPoint);
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(Item(v, IDC_CFG_PRESENCE), BM_GETCHECK, 0, 0));
}

TEST(ConfigurationView, SendOnDeltaGroupOnlyForTheExtendedKind)
{
    ConfigurationPage page;
    ASSERT_TRUE(page.bShown);
    TestConfiguration& v = *page.view;
    // Both values are set before the first update, so the old text found below proves that the
    // update skips the texts for the other kind, and not that there was nothing to show.
    v.m_dSendOnDeltaPercent = 2.5;
    v.m_dSendOnDeltaTemp = 0.5;
    v.m_bExtendedDevice = false;
    v.OnUpdate(nullptr, 0, nullptr);
    for (int nId : kSendOnDeltaGroup)
        EXPECT_FALSE(::IsWindowVisible(Item(v, nId))) << nId;
    EXPECT_EQ("50 %", guitest::WindowText(Item(v, IDC_CFG_SOD_PERC))) << "the texts stay as they were";

    v.m_bExtendedDevice = true;
    v.OnUpdate(nullptr, 0, nullptr);
    for (int nId : kSendOnDeltaGroup)
        EXPECT_TRUE(::IsWindowVisible(Item(v, nId))) << nId;
    EXPECT_EQ("2.5 %", guitest::WindowText(Item(v, IDC_CFG_SOD_PERC)));
    // \xB0 is the degree sign in the Western ANSI code page. The K can follow directly, as it is
    // no hex digit; a letter from A to F would become part of the escape.
    EXPECT_EQ("0.5 \xB0K", guitest::WindowText(Item(v, IDC_CFG_SOD_TEMP)));
    EXPECT_EQ(g_AppStrings.m_strSendOnDeltaTemp.GetString(), guitest::WindowText(Item(v, IDC_CFG_SOD_TEMP_LABEL)));
    guitest::Pump(100);
    guitest::SaveScreenshot(page.host.Host(), "configuration");
}

namespace {

struct DialogSeen
{
    std::string caption;
    int nMin = -1, nMax = -1, nPos = -1;
    std::string text;
};

// Clicks the value label, looks at the dialog that opens, moves its slider with a key and ends it
// with a click on OK or Cancel.
DialogSeen EditValue(CWnd& view, int nLabel, WORD wKey, int nButton)
{
    // The first lambda opens the dialog with a click, the second gets its window handle and has to
    // close it through one of its buttons. seen is captured by reference and is filled by the time
    // the call returns.
    DialogSeen seen;
    guitest::WithMessageBoxAnswer([&] { Click(view, nLabel); }, [&](HWND hDlg) {
        guitest::PumpUntil([&] { return ::IsWindowVisible(hDlg) != FALSE; });
        // Control 1065 is the slider, as the trackbar messages show, and 1067 the text of its
        // value. Both are read before the key press, because End or Home changes them.
        HWND hSlider = ::GetDlgItem(hDlg, 1065);
        seen.caption = guitest::WindowText(hDlg);
        seen.nMin = int(::SendMessageA(hSlider, TBM_GETRANGEMIN, 0, 0));
        seen.nMax = int(::SendMessageA(hSlider, TBM_GETRANGEMAX, 0, 0));
        seen.nPos = int(::SendMessageA(hSlider, TBM_GETPOS, 0, 0));
        seen.text = guitest::WindowText(::GetDlgItem(hDlg, 1067));
        ::SetFocus(hSlider);
        // A key goes to the window with the focus, hence SetFocus first. On a trackbar End jumps
        // to the maximum and Home to the minimum, so the result does not depend on pixel
        // positions.
        guitest::PressKey(wKey);
        guitest::SaveScreenshot(hDlg, "send_on_delta_dialog");
        RECT rc;
        ::GetClientRect(::GetDlgItem(hDlg, nButton), &rc);
        guitest::ClickAt(::GetDlgItem(hDlg, nButton), rc.right / 2, rc.bottom / 2);
    });
    return seen;
}

} // namespace

TEST(ConfigurationView, SendOnDeltaDialogsOfferTheirRangesAndKeepCancelledValues)
{
    ConfigurationPage page;
    ASSERT_TRUE(page.bShown);
    TestConfiguration& v = *page.view;
    v.m_bExtendedDevice = true;
    v.m_dSendOnDeltaPercent = 2.5;
    v.m_dSendOnDeltaTemp = 0.5;
    v.OnUpdate(nullptr, 0, nullptr);

    // Percentage: 1.0 to 15.0 in 140 steps of 0.1, starting at 2.5; End and OK give 15.0.
    DialogSeen seen = EditValue(v, IDC_CFG_SOD_PERC, VK_END, IDOK);
    EXPECT_EQ(g_AppStrings.m_strSendOnDeltaPerc.GetString(), seen.caption);
    EXPECT_EQ(0, seen.nMin);
    EXPECT_EQ(140, seen.nMax);
    // Step 15 is (2.5 - 1.0) / 0.1. The upper end follows the same way: 1.0 + 140 * 0.1 = 15.0,
    // which End and OK put into the member.
    EXPECT_EQ(15, seen.nPos);
    EXPECT_EQ("2.5 %", seen.text);
    EXPECT_DOUBLE_EQ(15.0, v.m_dSendOnDeltaPercent);
    EXPECT_EQ("15.0 %", guitest::WindowText(Item(v, IDC_CFG_SOD_PERC)));

    // Temperature: 0.1 to 5.0 in 49 steps; Home and Cancel leave member and text.
    seen = EditValue(v, IDC_CFG_SOD_TEMP, VK_HOME, IDCANCEL);
    EXPECT_EQ(g_AppStrings.m_strSendOnDeltaTemp.GetString(), seen.caption);
    EXPECT_EQ(49, seen.nMax);
    // Step 4 is (0.5 - 0.1) / 0.1. Home would move the slider to step 0, that is 0.1, so a member
    // still at 0.5 shows that Cancel dropped the change.
    EXPECT_EQ(4, seen.nPos);
    EXPECT_EQ("0.5 \xB0K", seen.text);
    EXPECT_DOUBLE_EQ(0.5, v.m_dSendOnDeltaTemp);
    EXPECT_EQ("0.5 \xB0K", guitest::WindowText(Item(v, IDC_CFG_SOD_TEMP)));

    // Temperature again: End and OK give 5.0.
    seen = EditValue(v, IDC_CFG_SOD_TEMP, VK_END, IDOK);
    EXPECT_DOUBLE_EQ(5.0, v.m_dSendOnDeltaTemp);
    EXPECT_EQ("5.0 \xB0K", guitest::WindowText(Item(v, IDC_CFG_SOD_TEMP)));
}

TEST(ConfigurationView, DeviceReadShowsTheApplicationByteAndTheDeviceKind)
{
    struct Case
    {
        const char* subsystem;
        const char* device;
        bool bExtended;
    };
    for (const Case& c : {Case{"Floor 1", "FCU 11", true}, Case{"Floor 2", "PELL 21", false}}) {
        ViewHost host(640, 400);
        DocumentFixture f;
        ASSERT_TRUE(host.Show(*f.configuration));
        f.Open();
        // The values are written to the database before Configure reads them. The second byte, 80,
        // has just its top bit set, which is Bit 9; the loop below checks that Bits 10 to 16 stay
        // without a tick.
        f.Store(c.device, "UCPT_ApplCase", "0080");
        if (c.bExtended)
            f.Store(c.device, "SCPT_27", "0190");  // 2.0 %
        ASSERT_EQ(0, f.Configure(c.subsystem, c.device).wCode) << c.device;
        CConfiguration& v = *f.configuration;
        guitest::Pump(50);
        EXPECT_GT(guitest::CountPixels(Item(v, IDC_CFG_BIT9), RGB(255, 0, 0)), 5) << c.device << ": Bit 9 ticked";
        for (int i = 1; i < 8; ++i)
            EXPECT_EQ(0, guitest::CountPixels(Item(v, IDC_CFG_BIT9 + i), RGB(255, 0, 0))) << c.device << " Bit " << 9 + i;
        EXPECT_EQ(c.bExtended, ::IsWindowVisible(Item(v, IDC_CFG_SOD_PERC)) != FALSE) << c.device;
        if (c.bExtended) {
            EXPECT_EQ("2.0 %", guitest::WindowText(Item(v, IDC_CFG_SOD_PERC)));
        }
    }
}

TEST(ConfigurationView, LabelsTakeTheirColoursBordersAndTexts)
{
    ConfigurationPage page;
    ASSERT_TRUE(page.bShown);
    struct Case
    {
        int nId;
        COLORREF crBk;    // CLR_NONE: the default background
        bool bBorder;
        // Null for the two values, whose text depends on the device data; their text is then not
        // compared.
        const CString* pText;
    };
    const COLORREF kHeading = RGB(235, 235, 235), kCaption = RGB(215, 215, 215);
    const Case cases[] = {
        {IDC_CFG_REVERSE_OPERATION, kHeading, true, &g_AppStrings.m_strReverseOperation},
        {IDC_CFG_CHANGE_OVER_LABEL, kHeading, true, &g_AppStrings.m_strChangeOver},
        {IDC_CFG_DIGITAL_INPUT2_LABEL, kHeading, true, &g_AppStrings.m_strDigitalInput2},
        {IDC_CFG_SEND_ON_DELTA, kHeading, true, &g_AppStrings.m_strSendOnDelta},
        {IDC_CFG_APPLICATION_BITS, kHeading, true, &g_AppStrings.m_strApplicationBits},
        {IDC_CFG_HEATING_LABEL, kCaption, true, &g_AppStrings.m_strHeating},
        {IDC_CFG_COOLING_LABEL, kCaption, true, &g_AppStrings.m_strCooling},
        {IDC_CFG_PRESENCE_LABEL, kCaption, true, &g_AppStrings.m_strPresenceSensor},
        {IDC_CFG_DEWPOINT_LABEL, kCaption, true, &g_AppStrings.m_strDewpointSensor},
        {IDC_CFG_SOD_TEMP_LABEL, kCaption, true, &g_AppStrings.m_strSendOnDeltaTemp},
        {IDC_CFG_SOD_PERC_LABEL, kCaption, true, &g_AppStrings.m_strSendOnDeltaPerc},
        {IDC_CFG_SOD_TEMP, kCaption, true, nullptr},
        {IDC_CFG_SOD_PERC, kCaption, true, nullptr},
        {IDC_CFG_BIT9_LABEL, CLR_NONE, false, &g_AppStrings.m_strBit9},
        {IDC_CFG_BIT16_LABEL, CLR_NONE, false, &g_AppStrings.m_strBit16},
    };
    for (const Case& c : cases) {
        // FromHandlePermanent finds a C++ object that is attached to the window and makes no
        // temporary one, and the cast gives null for another class. A control the page has not
        // bound to a CLabelCtrl therefore stops the test at the ASSERT, before its members are
        // read.
        CLabelCtrl* pLabel = dynamic_cast<CLabelCtrl*>(CWnd::FromHandlePermanent(Item(*page.view, c.nId)));
        ASSERT_NE(nullptr, pLabel) << c.nId;
        EXPECT_EQ(RGB(0, 0, 255), pLabel->m_crTextColor) << c.nId;
        EXPECT_EQ(c.crBk == CLR_NONE, pLabel->m_bSysBkColor != FALSE) << c.nId;
        if (c.crBk != CLR_NONE) {
            EXPECT_EQ(c.crBk, pLabel->m_crBkColor) << c.nId;
        }
        EXPECT_EQ(c.bBorder, pLabel->GetBorder() != FALSE) << c.nId;
        if (c.pText) {
            EXPECT_EQ(c.pText->GetString(), guitest::WindowText(pLabel->m_hWnd)) << c.nId;
        }
    }
    // The two values are the clickable ones: they turn green under the pointer.
    CLabelCtrl* pValue = dynamic_cast<CLabelCtrl*>(CWnd::FromHandlePermanent(Item(*page.view, IDC_CFG_SOD_PERC)));
    ASSERT_NE(nullptr, pValue);
    EXPECT_TRUE(pValue->m_bHoverHighlight);
    EXPECT_EQ(RGB(0, 255, 0), pValue->m_crHighlightColor);
}
