// GDI wrappers: objects own their handles and device contexts put back what was selected.
#include "afx/afxwin.h"

#include <gtest/gtest.h>

namespace {

// Handle ownership is checked in both directions: the destructor deletes what the wrapper still
// holds, and Detach hands the object to the caller.
TEST(GdiTest, ObjectsOwnTheirHandles)
{
    HGDIOBJ handle = nullptr;
    {
        CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
        handle = pen.m_hObject;
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(GetObjectType(handle), DWORD(OBJ_PEN));
    }
    // GetObjectType returns 0 for a handle that is no longer valid, so this passes only if the end
    // of the scope deleted the pen.
    EXPECT_EQ(GetObjectType(handle), 0u);

    CBrush brush(RGB(4, 5, 6));
    HGDIOBJ detached = brush.Detach();
    EXPECT_EQ(brush.m_hObject, nullptr);
    EXPECT_EQ(GetObjectType(detached), DWORD(OBJ_BRUSH));
    // After Detach the wrapper holds nothing to delete, so the test has to free the brush itself.
    DeleteObject(detached);
}

TEST(GdiTest, MemoryContextRestoresItsObjectsSoTheyCanBeDeleted)
{
    CDC screen;
    screen.Attach(GetDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(screen, 20, 10));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
        HGDIOBJ originalPen = GetCurrentObject(memory, OBJ_PEN);
        // A new memory context holds a one-pixel monochrome bitmap, so the 20 by 10 bitmap must be
        // selected before drawing.
        CBitmap* pOld = memory.SelectObject(&bitmap);
        ASSERT_NE(pOld, nullptr);
        CPen* pOldPen = memory.SelectObject(&pen);
        EXPECT_EQ(pOldPen->m_hObject, originalPen);
        memory.FillSolidRect(0, 0, 20, 10, RGB(10, 20, 30));
        memory.MoveTo(0, 5);
        // LineTo leaves out its end point: columns 0 to 19 of row 5 turn blue, while row 2 keeps
        // the fill colour.
        memory.LineTo(20, 5);
        EXPECT_EQ(memory.GetPixel(3, 2), RGB(10, 20, 30));
        EXPECT_EQ(memory.GetPixel(3, 5), RGB(0, 0, 255));
        // Only the pen is put back by hand; the bitmap is still selected when the scope ends, and
        // the selection into `other` below depends on its release.
        EXPECT_EQ(memory.SelectObject(pOldPen)->m_hObject, pen.m_hObject);
    }
    // Free again: a bitmap can be selected into only one context at a time.
    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(&screen));
    EXPECT_NE(other.SelectObject(&bitmap), nullptr);
    EXPECT_EQ(other.GetPixel(3, 2), RGB(10, 20, 30));
    // A context from GetDC is given back with ReleaseDC, so the wrapper must let go of it first.
    ReleaseDC(nullptr, screen.Detach());
}

TEST(GdiTest, PaletteAndFontWrappers)
{
    // LOGPALETTE declares room for a single entry, so the second colour lies directly behind it in
    // `more`.
    struct { LOGPALETTE header; PALETTEENTRY more[1]; } pal = {};
    pal.header.palVersion = 0x300;
    pal.header.palNumEntries = 2;
    pal.header.palPalEntry[0] = { 255, 0, 0, 0 };
    pal.more[0] = { 0, 0, 255, 0 };
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&pal.header));
    EXPECT_EQ(palette.GetEntryCount(), 2);

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, "Arial"));
    LOGFONTA lf = {};
    ASSERT_TRUE(font.GetLogFont(&lf));
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // The size is in tenths of a point, so 100 means 10 points; a negative lfHeight gives
    // character height instead of cell height.
    EXPECT_LT(lf.lfHeight, 0);
}

TEST(GdiTest, RectangleArithmetic)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(15, 15, 115, 65));
    r.DeflateRect(5, 5);
    EXPECT_EQ(r.TopLeft(), CPoint(20, 20));
    EXPECT_TRUE(r.PtInRect(CPoint(20, 20)));
    // After both steps r is (20, 20, 110, 60). The left and top edges belong to it, the right and
    // bottom edges do not.
    EXPECT_FALSE(r.PtInRect(CPoint(110, 60)));
    CRect flipped(10, 10, 0, 0);
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 10, 10));
    // The low word holds 0xFFFD, which must be read as a signed 16-bit number to come back as -3.
    EXPECT_EQ(CPoint(MAKELPARAM(-3, 7)), CPoint(-3, 7));
}

} // namespace
