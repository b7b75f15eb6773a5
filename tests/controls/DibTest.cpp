/*
 * Checks how a CDib takes over a bitmap, derives a palette from it and draws it. MakeDibSection
 * supplies bitmaps of 16 x 8 pixels with or without a colour table. Attach hands them to the CDib,
 * which is why no test deletes the bitmap itself. Drawing is checked by reading single pixels from
 * a bitmap in memory.
 */
#include "CDib.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HBITMAP MakeDibSection(int nBitCount, int nColors)
{
    // There is always room for 256 colours, whatever nColors is, so nColors must not exceed 256.
    std::vector<BYTE> buffer(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFO* pInfo = reinterpret_cast<BITMAPINFO*>(buffer.data());
    pInfo->bmiHeader = {sizeof(BITMAPINFOHEADER), 16, 8, 1, WORD(nBitCount), BI_RGB, 0, 0, 0, DWORD(nColors), 0};
    // RGBQUAD starts with blue: entry i gets blue i, green 255 - i and red i / 2, so exchanged
    // channels are noticed.
    for (int i = 0; i < nColors; ++i)
        pInfo->bmiColors[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    void* pBits = nullptr;
    return ::CreateDIBSection(nullptr, pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
}

TEST(Dib, EightBitBitmapGetsAPaletteOfItsColourTable)
{
    CDib dib;
    ASSERT_TRUE(dib.Attach(MakeDibSection(8, 256)));
    EXPECT_EQ(dib.m_bm.bmWidth, 16);
    EXPECT_EQ(dib.m_bm.bmHeight, 8);
    ASSERT_EQ(dib.m_pal.GetEntryCount(), 256);
    PALETTEENTRY entries[256];
    ASSERT_EQ(::GetPaletteEntries(dib.m_pal, 0, 256, entries), 256u);
    EXPECT_EQ(entries[10].peRed, 5);  // rgbRed of entry 10 is i / 2
    EXPECT_EQ(entries[10].peGreen, 245);
    EXPECT_EQ(entries[10].peBlue, 10);
    EXPECT_EQ(entries[10].peFlags, 0);
    EXPECT_STREQ(dib.GetRuntimeClass()->m_lpszClassName, "CDib");
}

TEST(Dib, TrueColourBitmapGetsTheHalftonePalette)
{
    CDib dib;
    ASSERT_TRUE(dib.Attach(MakeDibSection(24, 0)));
    HDC hScreen = ::GetDC(nullptr);
    HPALETTE hHalftone = ::CreateHalftonePalette(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    // For a palette GetObject returns just the number of entries, as a WORD.
    WORD nHalftone = 0;
    ::GetObjectA(hHalftone, sizeof nHalftone, &nHalftone);
    ::DeleteObject(hHalftone);
    EXPECT_GT(nHalftone, 0);
    EXPECT_EQ(dib.m_pal.GetEntryCount(), int(nHalftone));
    // Deleting the bitmap also drops its palette and clears the stored measurements.
    dib.DeleteObject();
    EXPECT_EQ(dib.m_hObject, nullptr);
    EXPECT_EQ(dib.m_pal.m_hObject, nullptr);
    EXPECT_EQ(dib.m_bm.bmWidth, 0);
    EXPECT_FALSE(dib.Attach(nullptr));
}

TEST(Dib, DrawCopiesOrStretchesTheBitmap)
{
    CDib dib;
    ASSERT_TRUE(dib.Attach(MakeDibSection(24, 0)));
    {
        HDC hMem = ::CreateCompatibleDC(nullptr);
        // A bitmap can be selected into only one device context at a time, so it is taken out of
        // this one before Draw needs it.
        HGDIOBJ hOld = ::SelectObject(hMem, dib.m_hObject);
        RECT rc = {0, 0, 16, 8};
        HBRUSH hRed = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FillRect(hMem, &rc, hRed);
        ::DeleteObject(hRed);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
    }
    HDC hScreen = ::GetDC(nullptr);
    CDC target;
    target.Attach(::CreateCompatibleDC(hScreen));
    // Made from the screen's context, because a fresh memory context would give a monochrome
    // bitmap.
    HBITMAP hTarget = ::CreateCompatibleBitmap(hScreen, 64, 64);
    ::ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = ::SelectObject(target.m_hDC, hTarget);
    CRect dest(0, 0, 32, 16);
    // Without a source rectangle the whole bitmap is used: 16 x 8 is doubled to 32 x 16, so (31,
    // 15) is the last red pixel and (32, 16) is outside.
    EXPECT_TRUE(dib.Draw(&target, &dest, nullptr, FALSE, nullptr, FALSE));
    EXPECT_EQ(::GetPixel(target.m_hDC, 31, 15), RGB(255, 0, 0)) << "stretched to the destination";
    EXPECT_NE(::GetPixel(target.m_hDC, 32, 16), RGB(255, 0, 0));
    // Source and destination have the same size here, so nothing is stretched.
    CRect at(40, 40, 56, 48);
    CRect whole(0, 0, 16, 8);
    EXPECT_TRUE(dib.Draw(&target, &at, &whole, TRUE, nullptr, TRUE));
    EXPECT_EQ(::GetPixel(target.m_hDC, 41, 41), RGB(255, 0, 0)) << "drawn through DrawDib";
    EXPECT_EQ(dib.GetSize(&dib), CSize(16, 8));
    ::SelectObject(target.m_hDC, hOld);
    ::DeleteObject(hTarget);
    ::DeleteDC(target.Detach());
}

} // namespace
