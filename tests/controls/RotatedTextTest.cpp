/*
 * Checks CRotatedText without a window: the tests draw into memory bitmaps filled with one colour
 * and read single pixels back. Prepare builds the text block for an angle and leaves its size in
 * m_rcResult; Draw then places that block in a client rectangle, so Prepare has to come first.
 * Expected positions are worked out from the measured block, because text extents depend on the
 * font of the machine. RotateBlt is tested by itself with three coloured pixels, whose targets are
 * known exactly.
 */
#include "CRotatedText.h"
#include "../../controls/FlatDraw.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A memory DC of the screen's format with a bitmap of the size, filled with one colour and the GUI font.
class MemoryCanvas
{
public:
    MemoryCanvas(int cx, int cy, COLORREF crFill)
    {
        HDC hScreen = ::GetDC(nullptr);
        m_hDC = ::CreateCompatibleDC(hScreen);
        // The bitmap has to be made from the screen DC: a new memory DC holds a monochrome bitmap
        // of 1 x 1, and a bitmap compatible with that would have no colours.
        m_hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        ::ReleaseDC(nullptr, hScreen);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        ::SelectObject(m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
        RECT rc = {0, 0, cx, cy};
        UniqueGdi<HBRUSH> brush(::CreateSolidBrush(crFill));
        ::FillRect(m_hDC, &rc, brush.get());
    }
    // The old bitmap goes back in first, since a bitmap cannot be deleted while it is selected
    // into a DC.
    ~MemoryCanvas()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    HDC Dc() const { return m_hDC; }
    COLORREF Pixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // Measures with the font selected in this DC, the one the text under test is given, so the
    // result can be compared with m_rcResult.
    SIZE Extent(const char* psz) const
    {
        SIZE s = {0, 0};
        ::GetTextExtentPoint32A(m_hDC, psz, lstrlenA(psz), &s);
        return s;
    }

private:
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

// Makes RotateBlt callable from the tests and takes over the base class constructors.
class RotatedTextProbe : public CRotatedText
{
public:
    using CRotatedText::CRotatedText;
    using CRotatedText::RotateBlt;
};

// Three pixels settle a turn: the origin, the end of the first row and the start of the second. A
// mirrored block would put at least one of them elsewhere.
struct RotationCase
{
    int nAngle;
    POINT red, green, blue;  // where source pixels (0,0), (3,0) and (0,1) of a 4 x 2 block land
};

class RotateBltTest : public testing::TestWithParam<RotationCase>
{
};

TEST_P(RotateBltTest, MovesEachPixelByTheRotationTable)
{
    const RotationCase& c = GetParam();
    // The canvas is larger than the 4 x 2 block, so a pixel that lands outside its target area is
    // still counted below.
    MemoryCanvas source(8, 8, kWhite);
    ::SetPixel(source.Dc(), 0, 0, kRed);
    ::SetPixel(source.Dc(), 3, 0, kGreen);
    ::SetPixel(source.Dc(), 0, 1, kBlue);
    MemoryCanvas dest(8, 8, kWhite);
    RotatedTextProbe text(dest.Dc(), "", 0, 0);
    // For 90 degrees, green at (3, 0) goes to (2 - 1 - 0, 3) = (1, 3) and blue at (0, 1) to (2 - 1
    // - 1, 0) = (0, 0). The case of 45 expects the same places as 0: an angle without a rule of
    // its own leaves the block unturned.
    text.RotateBlt(source.Dc(), dest.Dc(), RECT{0, 0, 4, 2}, c.nAngle);

    EXPECT_EQ(dest.Pixel(c.red.x, c.red.y), kRed);
    EXPECT_EQ(dest.Pixel(c.green.x, c.green.y), kGreen);
    EXPECT_EQ(dest.Pixel(c.blue.x, c.blue.y), kBlue);
    int nColoured = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            nColoured += dest.Pixel(x, y) != kWhite ? 1 : 0;
    EXPECT_EQ(nColoured, 3) << "nothing else of the block is coloured";
}

// w = 4, h = 2: 90 gives (h-1-y, x), 180 (w-1-x, h-1-y), 270 (y, w-1-x).
INSTANTIATE_TEST_SUITE_P(Angles, RotateBltTest,
                         testing::Values(RotationCase{0, {0, 0}, {3, 0}, {0, 1}},
                                         RotationCase{90, {1, 0}, {1, 3}, {0, 0}},
                                         RotationCase{180, {3, 1}, {0, 1}, {3, 0}},
                                         RotationCase{270, {0, 3}, {0, 0}, {1, 3}},
                                         RotationCase{45, {0, 0}, {3, 0}, {0, 1}}));

TEST(RotatedText, PrepareSizesTheBlockAndTurnsItsRectangle)
{
    MemoryCanvas canvas(200, 100, kWhite);
    const SIZE extent = canvas.Extent("Label");
    CRotatedText text(canvas.Dc(), "Label", 0, 0);
    ASSERT_TRUE(text.Prepare(0));
    EXPECT_EQ(text.m_rcResult.right, extent.cx);
    EXPECT_EQ(text.m_rcResult.bottom, extent.cy);
    // Preparing again replaces the first result. Width and height change places: an extent of 28 x
    // 13 becomes a rectangle of 13 x 28.
    ASSERT_TRUE(text.Prepare(90));
    EXPECT_EQ(text.m_nAngle, 90);
    EXPECT_EQ(text.m_rcResult.right, extent.cy);
    EXPECT_EQ(text.m_rcResult.bottom, extent.cx);
    text.Reset();
    EXPECT_EQ(text.m_hResultDC, nullptr);
    EXPECT_EQ(text.m_nAngle, 0);
    EXPECT_FALSE(text.Draw(RECT{0, 0, 200, 100})) << "nothing prepared after Reset";
}

TEST(RotatedText, EmptyLinesAreDroppedAndEmptyTextDrawsNothing)
{
    MemoryCanvas canvas(200, 100, kGreen);
    const SIZE a = canvas.Extent("Top");
    const SIZE b = canvas.Extent("Bottom");
    // Splitting at the breaks gives five pieces, three of them empty. Two lines remain, each as
    // high as the taller one, and the block is as wide as the wider one.
    CRotatedText twoLines(canvas.Dc(), "\nTop\n\nBottom\n", 0, 0);
    ASSERT_TRUE(twoLines.Prepare(0));
    EXPECT_EQ(twoLines.m_rcResult.bottom, 2 * std::max(a.cy, b.cy));
    EXPECT_EQ(twoLines.m_rcResult.right, std::max(a.cx, b.cx));

    for (const char* psz : {"", "\n\n"}) {
        CRotatedText empty(canvas.Dc(), psz, 1, 1);
        // Text without any line is no failure: Prepare succeeds with an empty rectangle, and Draw
        // must leave the canvas green.
        ASSERT_TRUE(empty.Prepare(0));
        EXPECT_TRUE(::IsRectEmpty(&empty.m_rcResult));
        empty.Draw(RECT{0, 0, 200, 100});
        for (int x = 0; x < 200; x += 7)
            ASSERT_EQ(canvas.Pixel(x, 50), kGreen) << "x " << x;
    }
}

TEST(RotatedText, BlockWiderThanTheClientStartsAtItsLeftEdge)
{
    MemoryCanvas canvas(100, 40, kGreen);
    CRotatedText text(canvas.Dc(), "WWWWWWWWWWWW", 2, 0);
    text.m_crBlock = kRed;
    ASSERT_TRUE(text.Prepare(0));
    // Makes sure the text is too wide for the client of 20, whatever the font; otherwise nothing
    // would be cut.
    ASSERT_GT(text.m_rcResult.right, 20);
    EXPECT_TRUE(text.Draw(RECT{0, 0, 20, 40}));
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(canvas.Pixel(19, 0), kRed);
    EXPECT_EQ(canvas.Pixel(20, 0), kGreen) << "the block is cut at the client's right side";
    EXPECT_GT(text.m_rcResult.right, 20) << "the result rectangle keeps its size";
}

TEST(RotatedText, AlignsTheBlockInTheClient)
{
    MemoryCanvas canvas(200, 100, kGreen);
    CRotatedText text(canvas.Dc(), "Mid", 1, 2);
    text.m_crBlock = kRed;
    ASSERT_TRUE(text.Prepare(0));
    const int bw = text.m_rcResult.right;
    const int bh = text.m_rcResult.bottom;
    text.Draw(RECT{0, 0, 200, 100});
    // With a block of 21 x 13, x is 179 / 2 = 89 and the top row is 100 - 13 = 87, so it covers
    // columns 89 to 109 and rows 87 to 99. Each probed corner is paired with a neighbour just
    // outside.
    const int x = (200 - bw) / 2;
    EXPECT_EQ(canvas.Pixel(x, 100 - bh), kRed);
    EXPECT_EQ(canvas.Pixel(x - 1, 100 - bh), kGreen);
    EXPECT_EQ(canvas.Pixel(x, 100 - bh - 1), kGreen);
    EXPECT_EQ(canvas.Pixel(x + bw - 1, 99), kRed);
    EXPECT_EQ(canvas.Pixel(x + bw, 99), kGreen);
}

TEST(RotatedText, CentredSideLinesEndSixPixelsFromBlockAndEdge)
{
    MemoryCanvas canvas(200, 40, kGreen);
    CRotatedText text(canvas.Dc(), "Side", 1, 1);
    text.m_bSideLines = TRUE;
    ASSERT_TRUE(text.Prepare(0));
    const int bw = text.m_rcResult.right;
    ASSERT_TRUE(text.Draw(RECT{0, 0, 200, 40}));
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const int y = 20;
    // With bw = 24 the left line covers x 6 to 81 (its end, 100 - 12 - 6 = 82, is no longer drawn)
    // and the right one x 118 to 193, which leaves six pixels free at each edge.
    const int leftEnd = 100 - bw / 2 - 6;
    const int rightStart = 100 + bw / 2 + 6;
    EXPECT_EQ(canvas.Pixel(5, y), kGreen);
    EXPECT_EQ(canvas.Pixel(6, y), shadow);
    EXPECT_EQ(canvas.Pixel(leftEnd - 1, y), shadow);
    EXPECT_EQ(canvas.Pixel(leftEnd, y), kGreen);
    EXPECT_EQ(canvas.Pixel(rightStart - 1, y), kGreen);
    EXPECT_EQ(canvas.Pixel(rightStart, y), shadow);
    EXPECT_EQ(canvas.Pixel(193, y), shadow);
    EXPECT_EQ(canvas.Pixel(194, y), kGreen);
    EXPECT_EQ(canvas.Pixel(50, y - 1), kGreen) << "the lines lie at the block's vertical middle";
}

TEST(RotatedText, EmbossedTextIgnoresTheTextColour)
{
    MemoryCanvas canvas(100, 30, kGreen);
    CRotatedText text(canvas.Dc(), "Emboss", 0, 0);
    text.m_crText = kBlue;
    text.m_bEmbossed = TRUE;
    ASSERT_TRUE(text.Prepare(0));
    text.Draw(RECT{0, 0, 100, 30});
    int nBlue = 0, nShadow = 0, nLight = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const COLORREF cr = canvas.Pixel(x, y);
            // A comparison adds 0 or 1. Blue was set as the text colour, so a single blue pixel
            // means that the embossing let it through.
            nBlue += cr == kBlue;
            nShadow += cr == ::GetSysColor(COLOR_BTNSHADOW);
            nLight += cr == ::GetSysColor(COLOR_BTNHIGHLIGHT);
        }
    EXPECT_EQ(nBlue, 0);
    EXPECT_GT(nShadow, 0);
    EXPECT_GT(nLight, 0);
}

} // namespace
