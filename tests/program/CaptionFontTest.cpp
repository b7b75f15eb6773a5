// The prefix the programs run in has the font of the caption buttons: without Marlett, Wine draws
// a title bar's minimize, maximize and close buttons as the letters "0", "1" and "r".
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

TEST(CaptionFont, MarlettIsInstalledAndNotSubstituted)
{
    LOGFONTA wanted = {};
    wanted.lfCharSet = SYMBOL_CHARSET;
    lstrcpyA(wanted.lfFaceName, "Marlett");
    HDC hdc = ::GetDC(nullptr);
    bool bFound = false;
    ::EnumFontFamiliesExA(
        hdc, &wanted,
        [](const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM lParam) {
            *reinterpret_cast<bool*>(lParam) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&bFound), 0);
    EXPECT_TRUE(bFound) << "no Marlett font in the prefix";

    HFONT hFont = ::CreateFontIndirectA(&wanted);
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    char face[LF_FACESIZE] = {};
    ::GetTextFaceA(hdc, sizeof face, face);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(nullptr, hdc);
    EXPECT_EQ(std::string("Marlett"), face);
}
