/*
 * Tests how the flat slider paints itself through the trackbar's custom draw notifications. One
 * test sends made-up notifications to the dialog and checks the replies; the others let the real
 * control paint and read its pixels, or count its custom draws. Focus, idle time, keys and
 * dragging are covered, the last two for a horizontal and a vertical slider.
 */
#include "GuiTestSupport.h"
#include "TestDialog.h"

#include <gtest/gtest.h>


using namespace guitest;

namespace {

class FlatSliderTest : public TestDialogFixture
{
protected:
    // Sends one NM_CUSTOMDRAW notification to the dialog as if the slider had raised it, with a
    // memory DC to paint on, and returns the reply. As a side effect it overwrites
    // m_lastThumbPixel, whatever the stage or item was.
    LRESULT CustomDraw(DWORD dwStage, DWORD_PTR item, RECT rc = RECT{0, 0, 20, 20})
    {
        HDC hScreen = ::GetDC(nullptr);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        // The bitmap is made from the screen DC because a new memory DC holds a monochrome bitmap,
        // and one compatible with that would lose the colours.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 40, 40);
        ::ReleaseDC(nullptr, hScreen);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        NMCUSTOMDRAW draw = {};
        draw.hdr.hwndFrom = m_dlg->m_slider.m_hWnd;
        draw.hdr.idFrom = IDC_SLIDER;
        draw.hdr.code = NM_CUSTOMDRAW;
        draw.dwDrawStage = dwStage;
        draw.dwItemSpec = item;
        draw.hdc = hDC;
        draw.rc = rc;
        const LRESULT result = m_dlg->SendMessage(WM_NOTIFY, IDC_SLIDER, LPARAM(&draw));
        // The pixel has to be read while the bitmap is still selected. (7,10) lies inside the 11 x
        // 21 thumb that the test passes.
        m_lastThumbPixel = ::GetPixel(hDC, 7, 10);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
        return result;
    }
    // Samples the live thumb at the same offset, 7 right and 10 down from its corner, that
    // CustomDraw reads.
    COLORREF ThumbFill()
    {
        RECT rc;
        m_dlg->m_slider.GetThumbRect(&rc);
        return PixelAt(m_dlg->m_slider.m_hWnd, rc.left + 7, rc.top + 10);
    }

    COLORREF m_lastThumbPixel = 0;
};

TEST_F(FlatSliderTest, CustomDrawStagesPaintChannelAndThumbThemselves)
{
    // This reply asks the trackbar for a notification per item; without it the channel and thumb
    // stages would not arrive.
    EXPECT_EQ(CustomDraw(CDDS_PREPAINT, 0), LRESULT(CDRF_NOTIFYITEMDRAW));
    EXPECT_EQ(CustomDraw(CDDS_ITEMPREPAINT, TBCD_TICS), LRESULT(CDRF_DODEFAULT));
    EXPECT_EQ(CustomDraw(CDDS_ITEMPREPAINT, TBCD_CHANNEL), LRESULT(CDRF_SKIPDEFAULT));
    EXPECT_EQ(CustomDraw(CDDS_ITEMPREPAINT, TBCD_THUMB, RECT{0, 0, 11, 21}), LRESULT(CDRF_SKIPDEFAULT));
    EXPECT_EQ(m_lastThumbPixel, RGB(192, 192, 192));
    EXPECT_EQ(CustomDraw(CDDS_POSTPAINT, 0), LRESULT(0));
}

TEST_F(FlatSliderTest, FocusRepaintsTheThumbInFocusColours)
{
    CFlatSliderCtrl& slider = m_dlg->m_slider;
    EXPECT_EQ(ThumbFill(), RGB(192, 192, 192));
    RECT rcChannel;
    slider.GetChannelRect(&rcChannel);
    EXPECT_EQ(PixelAt(slider.m_hWnd, rcChannel.right - 3, rcChannel.top), RGB(100, 100, 255));

    slider.SetFocus();
    EXPECT_TRUE(slider.m_bFocus);
    // SetFocus changes m_bFocus before it returns, but the repaint comes later through the message
    // queue, so the colour is waited for.
    EXPECT_TRUE(PumpUntil([&] { return ThumbFill() == RGB(160, 160, 192); }));
    m_dlg->m_btnFlat.SetFocus();
    EXPECT_FALSE(slider.m_bFocus);
    EXPECT_TRUE(PumpUntil([&] { return ThumbFill() == RGB(192, 192, 192); }));
}

TEST_F(FlatSliderTest, IdleSliderIsNotRepaintedOverAndOver)
{
    Pump(100);
    ASSERT_GT(m_dlg->m_nSliderCustomDraws, 0) << "it was painted through custom draw";
    // The first paint is over, so the count restarts. A paint handler that invalidated its own
    // window would keep raising it.
    m_dlg->m_nSliderCustomDraws = 0;
    Pump(300);
    EXPECT_EQ(m_dlg->m_nSliderCustomDraws, 0);
    m_dlg->m_slider.SetPos(30);
    Pump(50);
    EXPECT_GT(m_dlg->m_nSliderCustomDraws, 0) << "a new position repaints";
}

// Moves larger than the thumb (PageDown, End, a drag back) leave no trace of the thumb behind, on a
// horizontal and on a vertical slider.
TEST_F(FlatSliderTest, MovedThumbLeavesNoTrail)
{
    for (CFlatSliderCtrl* pSlider : {&m_dlg->m_slider, &m_dlg->m_sliderVert}) {
        const bool bVertical = pSlider == &m_dlg->m_sliderVert;
        pSlider->SetRange(0, 100, TRUE);
        pSlider->SetPos(0);
        pSlider->SetFocus();
        Pump(50);
        RECT rcThumb;
        pSlider->GetThumbRect(&rcThumb);
        PressKey(VK_NEXT);
        // A trackbar's default page is a fifth of its range, so PageDown goes from 0 to 20.
        ASSERT_EQ(pSlider->GetPos(), 20) << bVertical;
        Pump(50);
        if (!bVertical)
            SaveScreenshot(m_dlg->m_hWnd, "slider_after_page_down");
        EXPECT_EQ(ThumbTrailPixels(pSlider->m_hWnd, rcThumb), 0) << "PageDown, vertical " << bVertical;

        pSlider->GetThumbRect(&rcThumb);
        PressKey(VK_END);
        ASSERT_EQ(pSlider->GetPos(), 100);
        Pump(50);
        EXPECT_EQ(ThumbTrailPixels(pSlider->m_hWnd, rcThumb), 0) << "End, vertical " << bVertical;

        // Drag the thumb back towards the start.
        pSlider->GetThumbRect(&rcThumb);
        // Gripping the middle of the thumb makes it follow the pointer; six steps of 10 pixels
        // then carry it 60 pixels back.
        const POINT grip = {(rcThumb.left + rcThumb.right) / 2, (rcThumb.top + rcThumb.bottom) / 2};
        MoveMouseTo(pSlider->m_hWnd, grip.x, grip.y);
        MouseButton(true);
        for (int i = 1; i <= 6; ++i)
            MoveMouseTo(pSlider->m_hWnd, bVertical ? grip.x : grip.x - 10 * i, bVertical ? grip.y - 10 * i : grip.y);
        MouseButton(false);
        Pump(50);
        EXPECT_LT(pSlider->GetPos(), 100) << "the drag moved the thumb";
        EXPECT_EQ(ThumbTrailPixels(pSlider->m_hWnd, rcThumb), 0) << "drag, vertical " << bVertical;
    }
}

} // namespace
