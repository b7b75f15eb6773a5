// The set-point correction page with a real window: the range rule on update, the slider's ends,
// the right-click reset, and a device value read and written back through the document.
#include "ConfigTestSupport.h"
#include "GuiTestSupport.h"
#include "ViewHost.h"

#include "CAppStrings.h"
#include "CSetpointCorrection.h"

#include <gtest/gtest.h>

using namespace configtest;

namespace {

HWND Item(CWnd& view, int nId)
{
    return ::GetDlgItem(view.m_hWnd, nId);
}

int SliderPos(CWnd& view)
{
    return int(::SendMessageA(Item(view, IDC_SPC_SLIDER), TBM_GETPOS, 0, 0));
}

std::string ValueText(CWnd& view)
{
    return guitest::WindowText(Item(view, IDC_SPC_VALUE));
}

std::string Expected(double dValue)
{
    CString strText;
    strText.Format(g_AppStrings.m_strDxs, dValue);
    return strText.GetString();
}

struct CorrectionPage : PageFixture<CSetpointCorrection>
{
    CorrectionPage() : PageFixture(480, 260) {}
};

} // namespace

TEST(SetpointCorrection, DeviceValueIsKeptInRangeAndWrittenBack)
{
    struct Case
    {
        const char* stored;
        double dShown;
        int nPos;
        const char* written;
    };
    // 0.35 K lies in range: slider at 3, written back as read; 0.8 K is out of range and becomes 0.
    for (const Case& c : {Case{"0023", 0.35, 3, "0023"}, Case{"0050", 0.0, 0, "0000"}, Case{"003C", 0.6, 6, "003C"}}) {
        ViewHost host(480, 260);
        DocumentFixture f;
        ASSERT_TRUE(host.Show(*f.setpointCorrection));
        f.Open();
        f.Store("FCU 11", "UCPT_XsRange", c.stored);
        ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode) << c.stored;
        EXPECT_DOUBLE_EQ(c.dShown, f.setpointCorrection->m_dXsRange) << c.stored;
        EXPECT_EQ(c.nPos, SliderPos(*f.setpointCorrection)) << c.stored;
        EXPECT_EQ(Expected(f.setpointCorrection->m_dXsRange), ValueText(*f.setpointCorrection)) << c.stored;
        MessageBoxWatcher boxes;
        f.Apply();
        EXPECT_EQ(c.written, f.Stored("FCU 11", "UCPT_XsRange")) << c.stored;
        EXPECT_TRUE(boxes.Texts().empty());
    }
}

TEST(SetpointCorrection, SliderEndsGiveZeroAndSixTenths)
{
    CorrectionPage page;
    ASSERT_TRUE(page.bShown);
    CSetpointCorrection& v = *page.view;
    HWND hSlider = Item(v, IDC_SPC_SLIDER);
    EXPECT_EQ(0, ::SendMessageA(hSlider, TBM_GETRANGEMIN, 0, 0));
    EXPECT_EQ(6, ::SendMessageA(hSlider, TBM_GETRANGEMAX, 0, 0));

    // A click on the slider gives it the focus; End and Home move it to its ends.
    RECT rc;
    ::GetClientRect(hSlider, &rc);
    guitest::ClickAt(hSlider, rc.right - 4, rc.bottom / 2);
    guitest::PressKey(VK_END);
    EXPECT_EQ(6, SliderPos(v));
    EXPECT_DOUBLE_EQ(0.6, v.m_dXsRange);
    EXPECT_EQ(Expected(0.6), ValueText(v));
    guitest::SaveScreenshot(page.host.Host(), "setpoint_correction");

    guitest::PressKey(VK_HOME);
    EXPECT_EQ(0, SliderPos(v));
    EXPECT_EQ(0.0, v.m_dXsRange);
    EXPECT_EQ(Expected(0.0), ValueText(v));

    guitest::PressKey(VK_RIGHT);
    guitest::PressKey(VK_RIGHT);
    EXPECT_DOUBLE_EQ(0.2, v.m_dXsRange);
}

TEST(SetpointCorrection, RightClickPutsTheSliderBackToTheValue)
{
    CorrectionPage page;
    ASSERT_TRUE(page.bShown);
    CSetpointCorrection& v = *page.view;
    v.m_dXsRange = 0.4;
    ::SendMessageA(Item(v, IDC_SPC_SLIDER), TBM_SETPOS, TRUE, 1);
    ASSERT_EQ(1, SliderPos(v));
    // On the page beside the value label, away from the picture and the slider.
    RECT rcPage;
    ::GetClientRect(v.m_hWnd, &rcPage);
    guitest::MoveMouseTo(v.m_hWnd, 4, rcPage.bottom - 3);
    guitest::MouseButton(true, false);
    guitest::MouseButton(false, false);
    EXPECT_EQ(4, SliderPos(v));
    EXPECT_DOUBLE_EQ(0.4, v.m_dXsRange);
}

TEST(SetpointCorrection, SetCorrectionClampsAndShows)
{
    CorrectionPage page;
    ASSERT_TRUE(page.bShown);
    CSetpointCorrection& v = *page.view;
    const double cases[][3] = {{-0.5, 0.0, 0}, {0.9, 0.6, 6}, {0.35, 0.35, 3}};
    for (const auto& c : cases) {
        v.SetCorrection(c[0]);
        EXPECT_DOUBLE_EQ(c[1], v.GetCorrection()) << c[0];
        EXPECT_EQ(int(c[2]), SliderPos(v)) << c[0];
        EXPECT_EQ(Expected(c[1]), ValueText(v)) << c[0];
    }
    // Without a window the value alone changes.
    CSetpointCorrection loose;
    loose.SetCorrection(0.8);
    EXPECT_DOUBLE_EQ(0.6, loose.GetCorrection());
}
