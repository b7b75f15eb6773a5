// The chart pages with the document on the object server: a device read fills them, a drag then
// "Apply Changes" writes the new values in the apply transaction; and the pages as they show the
// demo network's device.
#include "CFanControlSettings.h"
#include "COutsideTempInfluence.h"
#include "CSwitchDiffNightView.h"
#include "ChartViewTestSupport.h"
#include "ConfigTestSupport.h"
#include "GuiTestSupport.h"
#include "NetworkDescription.h"
#include "NetworkStore.h"

#include <gtest/gtest.h>

using namespace charttest;
using namespace configtest;
using namespace guitest;

namespace {

// The three chart pages as windows side by side, joined to the document in its order of views.
struct ChartPages
{
    explicit ChartPages(CDocument* pDoc)
        : night(switchDiff = new CSwitchDiffNightView, kExactPageWidth, kExactPageHeight, pDoc, 0, 40),
          outside(outsideTemp = new COutsideTempInfluence, 560, 330, pDoc, 680, 40),
          fanPage(fan = new CFanControlSettings, 620, 300, pDoc, 0, 520)
    {
    }

    CSwitchDiffNightView* switchDiff;
    COutsideTempInfluence* outsideTemp;
    CFanControlSettings* fan;
    PageWindow night;
    PageWindow outside;
    PageWindow fanPage;
};

TEST(ChartPagesDocument, DeviceReadFillsThePagesAndApplyWritesTheDraggedValues)
{
    MessageBoxWatcher boxes;
    DocumentFixture f(false);
    f.Store("FCU 11", "UCPT_VentSwPoint0", "3C01");
    f.Store("FCU 11", "UCPT_VentSwPoint1", "4601");
    f.Store("FCU 11", "UCPT_VentSwPoint2", "5001");
    f.Store("FCU 11", "UCPT_TaFP", "0708");
    f.Store("FCU 11", "UCPT_TaF1", "0DAC");
    f.Store("FCU 11", "UCPT_TadXs", "04B0");
    f.Store("FCU 11", "UCPT_XsdReheat", "00FA");
    {
        ChartPages pages(f.doc);
        f.Open();
        const DispatchError e = f.Configure("Floor 1", "FCU 11");
        ASSERT_EQ(0, e.wCode) << e.description;

        // Read: thresholds drawn as read, outside-temperature values corrected, the band at 2.5.
        EXPECT_DOUBLE_EQ(35.0, pages.fan->m_dStep2);
        EXPECT_DOUBLE_EQ(47.0, PointOf(pages.fanPage.Chart(), 1, 3).x);
        EXPECT_EQ("Step 2: 35.0 %", LabelText(pages.fanPage.Chart(), "Step 2"));
        EXPECT_DOUBLE_EQ(20.0, pages.outsideTemp->m_dTaFP);
        EXPECT_DOUBLE_EQ(10.0, pages.outsideTemp->m_dTadXs);
        EXPECT_DOUBLE_EQ(20.0, PointOf(pages.outside.Chart(), 1, 2).x);
        EXPECT_DOUBLE_EQ(2.5, pages.switchDiff->m_dXsd);
        EXPECT_DOUBLE_EQ(27.5, PointOf(pages.night.Chart(), 1, 1).x);

        // Drags: the band 3 units wider, fan step 2 by +1 (stops at step 1 + 7.5).
        ASSERT_TRUE(Hover(pages.night, 1));
        Drag(pages.night, -3.0, 0.0);
        EXPECT_NEAR(5.5, pages.switchDiff->m_dXsd, 1e-9);
        ASSERT_TRUE(Hover(pages.fanPage, 2));
        Drag(pages.fanPage, 0.0, 1.0, true, 1);
        EXPECT_DOUBLE_EQ(37.5, pages.fan->m_dStep2);
        EXPECT_EQ("00FA", f.Stored("FCU 11", "UCPT_XsdReheat")) << "nothing is written before the apply";

        f.Apply();
        EXPECT_EQ("0226", f.Stored("FCU 11", "UCPT_XsdReheat")) << "5.50 K";
        EXPECT_EQ("4B01", f.Stored("FCU 11", "UCPT_VentSwPoint1"));
        EXPECT_EQ("3C01", f.Stored("FCU 11", "UCPT_VentSwPoint0"));
        // The corrections of the outside-temperature page reach the device with the apply.
        EXPECT_EQ("07D0", f.Stored("FCU 11", "UCPT_TaFP"));
        EXPECT_EQ("0DAC", f.Stored("FCU 11", "UCPT_TaF1"));
        EXPECT_EQ("03E8", f.Stored("FCU 11", "UCPT_TadXs"));
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST(ChartPagesDocument, ThePagesShowTheDemoDevice)
{
    MessageBoxWatcher boxes;
    DocumentFixture f(false);
    const std::string demoFolder = testsupport::ModuleDir() + "demo";
    const std::string demo = testsupport::ReadFile(demoFolder + "\\demo-network.json");
    ASSERT_FALSE(demo.empty());
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(demo, {lnstest::DeviceFolder(), demoFolder}), false);
    {
        ChartPages pages(f.doc);
        ASSERT_TRUE(f.doc->OnNewDocument());
        ASSERT_EQ(0, PutText(f.doc, 8, "Demo").wCode);
        const DispatchError e = SendCommand(f.doc, 13, 7, PathOf("Demo", "Demo", "Floor 1", "FCU 11"));
        ASSERT_EQ(0, e.wCode) << e.description;
        Pump(200);
        // What the device holds, as the pages show it.
        std::printf("FCU 11: steps %.1f/%.1f/%.1f %%, switch time %.0f s, heating %d, cooling %d; FP %.2f, F1 %.2f, "
                    "TAdxs %.2f; XSd %.2f\n",
                    pages.fan->m_dStep1, pages.fan->m_dStep2, pages.fan->m_dStep3, pages.fan->m_dSwitchTime,
                    pages.fan->m_bHeating, pages.fan->m_bCooling, pages.outsideTemp->m_dTaFP,
                    pages.outsideTemp->m_dTaF1, pages.outsideTemp->m_dTadXs, pages.switchDiff->m_dXsd);
        SaveScreenshot(pages.night.Frame(), "switch-diff-night-FCU11");
        SaveScreenshot(pages.outside.Frame(), "outside-temp-FCU11");
        SaveScreenshot(pages.fanPage.Frame(), "fan-control-FCU11");
        // A label under the pointer shows the hover colour.
        ASSERT_TRUE(Hover(pages.fanPage, 2));
        Pump(100);
        SaveScreenshot(pages.fanPage.Frame(), "fan-control-FCU11-hover");
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

} // namespace
