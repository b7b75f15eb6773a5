/*
 * Creates a progress control on the test dialog and checks its bar, frame and caption by pixel.
 * Show sets position and text, forces a repaint and pumps, so the checks after it see the finished
 * picture.
 */
#include "CTextProgressCtrl.h"

#include "GuiTestSupport.h"
#include "TestDialog.h"

#include <gtest/gtest.h>

using namespace guitest;

namespace {

const COLORREF kBar = RGB(153, 153, 204);
const COLORREF kBackground = RGB(204, 204, 204);

class TextProgressTest : public TestDialogFixture
{
protected:
    void SetUp() override
    {
        TestDialogFixture::SetUp();
        ASSERT_TRUE(m_progress.Create(WS_VISIBLE, CRect(10, 215, 174, 239), m_dlg.get(), 950));
        m_progress.SetRange32(0, 100);
    }
    void TearDown() override
    {
        // The control goes first, while the dialog that is its parent still exists.
        m_progress.DestroyWindow();
        TestDialogFixture::TearDown();
    }
    void Show(int nPos, const char* pszText)
    {
        m_progress.SetPos(nPos);
        m_progress.SetText(pszText);
        m_progress.RedrawWindow();
        Pump(30);
    }

    CTextProgressCtrl m_progress;
};

TEST_F(TextProgressTest, FillsUpToThePositionAndWritesTheCaptionAcross)
{
    Show(50, "Half way");
    RECT rc;
    m_progress.GetClientRect(&rc);
    // The bar runs inside a frame of 2 pixels: a client 164 wide gives 2 + 160 * 50 / 100 = 82, so
    // column 81 is the last filled one and 82 the first empty one.
    const int edge = 2 + (rc.right - 4) * 50 / 100;
    EXPECT_EQ(PixelAt(m_progress.m_hWnd, 3, 3), kBar);
    EXPECT_EQ(PixelAt(m_progress.m_hWnd, edge - 1, 3), kBar);
    EXPECT_EQ(PixelAt(m_progress.m_hWnd, edge, 3), kBackground);
    EXPECT_EQ(PixelAt(m_progress.m_hWnd, rc.right - 3, 3), kBackground);
    EXPECT_EQ(PixelAt(m_progress.m_hWnd, 0, 0), RGB(128, 128, 128)) << "the etched frame of erasing";
    EXPECT_EQ(PixelAt(m_progress.m_hWnd, 1, 1), RGB(255, 255, 255));
    EXPECT_GT(CountPixels(m_progress.m_hWnd, RGB(60, 60, 80)), 0) << "caption over the filled part";
    EXPECT_GT(CountPixels(m_progress.m_hWnd, RGB(128, 128, 128)), 4) << "caption over the empty part";
    EXPECT_STREQ(m_progress.GetText(), "Half way");

    Show(0, "");
    RECT inner = {2, 2, rc.right - 2, rc.bottom - 2};

    // At position 0 without a caption, each pixel inside the frame must be background.
    EXPECT_EQ(CountPixels(m_progress.m_hWnd, kBackground, &inner), (inner.right - 2) * (inner.bottom - 2));
}

} // namespace
