/*
 * Tests a font object that keeps a LOGFONTA description and a text colour beside its GDI font
 * handle. The setters are checked for what they return and what they store, and GetLogFont shows
 * what the handle itself holds. ContractFont writes the description as comma-separated text and
 * ExtractFont reads it back. The last tests follow the colour into a device context and drive the
 * common font dialog through guitest::WithMessageBoxAnswer.
 */
#include "CEditableFont.h"

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(EditableFont, DefaultFontAndItsTextForm)
{
    CEditableFont font;
    EXPECT_NE(font.m_hObject, nullptr);
    // Thirteen LOGFONTA numbers come first, from lfHeight to lfPitchAndFamily, then the face name
    // and last the colour.
    EXPECT_STREQ(font.ContractFont(), "-12,0,0,0,400,0,0,0,0,0,0,2,18,Times New Roman,0");
    LOGFONTA lf = {};
    ASSERT_TRUE(font.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -12);
}

TEST(EditableFont, SettersReturnThePreviousValueAndRecreateTheFont)
{
    CEditableFont font;
    EXPECT_FALSE(font.SetBold(FALSE));
    EXPECT_EQ(font.SetWeight(150), 400);
    EXPECT_EQ(font.GetWeight(), 150);
    EXPECT_FALSE(font.SetBold(TRUE)) << "150 is not bold";
    EXPECT_TRUE(font.IsBold());
    EXPECT_TRUE(font.SetBold(FALSE));

    EXPECT_EQ(font.SetCharHeight(17), -12);
    // SetCharHeight stores the negated value, which GDI takes as a character height; SetHeight
    // below stores 17 as it is, a cell height.
    EXPECT_EQ(font.GetHeight(), -17);
    font.SetHeight(17);
    EXPECT_EQ(font.GetHeight(), 17);
    LOGFONTA lf = {};
    ASSERT_TRUE(font.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, 17) << "the font handle follows the description";

    // LF_FACESIZE is 32 with the terminator, so 31 of the 40 characters stay. This call returns
    // the new, shortened name, while the CString call below returns the name it replaces.
    EXPECT_STREQ(font.SetFaceName("0123456789012345678901234567890123456789"), "0123456789012345678901234567890");
    EXPECT_STREQ(font.SetFaceName(CString("Arial")), "0123456789012345678901234567890");
    EXPECT_STREQ(font.GetFaceName(), "Arial");
    EXPECT_EQ(font.SetItalic(1), 0);
    EXPECT_TRUE(font.IsItalic());
}

TEST(EditableFont, TextFormRoundTrip)
{
    CEditableFont source("Courier New");
    source.SetHeight(-20);
    source.SetWeight(700);
    source.SetUnderline(1);
    source.SetCharSet(238);
    source.SetPitchAndFamily(49);
    source.SetFontColor(RGB(12, 34, 56));
    CEditableFont copy;
    copy.ExtractFont(source.ContractFont());
    // The comparison stops before lfFaceName, because bytes behind the terminator may differ
    // between equal names.
    EXPECT_EQ(memcmp(&copy.m_lf, &source.m_lf, offsetof(LOGFONTA, lfFaceName)), 0);
    EXPECT_STREQ(copy.m_lf.lfFaceName, "Courier New");
    EXPECT_EQ(copy.GetFontColor(), RGB(12, 34, 56));
}

TEST(EditableFont, TextFormWithMissingFieldsLeavesThemEmpty)
{
    CEditableFont font;
    // Four commas close four fields: height -15, then width, escapement and orientation, all 0. No
    // comma follows 700, so it is not taken as the weight.
    font.ExtractFont("-15,0,0,0,700");
    EXPECT_EQ(font.GetHeight(), -15) << "fields before the last comma are read";
    EXPECT_EQ(font.GetWeight(), 0) << "without a comma the field is empty";
    EXPECT_STREQ(font.GetFaceName(), "");
    EXPECT_EQ(font.GetFontColor(), COLORREF(700)) << "the rest of the text is the colour";

    font.ExtractFont("1,2,3,4,5,1,1,1,0,0,0,0,0,A face name longer than thirty-one characters,255");
    EXPECT_EQ(font.GetFaceName().GetLength(), 31);
    EXPECT_EQ(font.GetFontColor(), COLORREF(255));
    EXPECT_TRUE(font.IsStrikeOut());
}

TEST(EditableFont, FontColourFollowsIntoTheGivenDC)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    CEditableFont font;
    font.SetFontColor(RGB(1, 2, 3));
    EXPECT_NE(::GetTextColor(hDC), RGB(1, 2, 3));
    font.SetDC(hDC);
    EXPECT_EQ(font.SetFontColor(RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(::GetTextColor(hDC), RGB(4, 5, 6));
    ::DeleteDC(hDC);
}

TEST(EditableFont, ChooseFontTakesTheDialogsChoice)
{
    CEditableFont font("Arial");
    font.SetFontColor(RGB(255, 0, 0));
    bool bShown = false;
    BOOL bResult = FALSE;
    // ChooseFont blocks in the dialog's own message loop, where a timer delivers the answer.
    // Posting IDOK lets that callback return before the dialog closes.
    guitest::WithMessageBoxAnswer([&] { bResult = font.ChooseFont(nullptr, nullptr, nullptr); },
                                  [&](HWND hDialog) {
                                      bShown = true;
                                      ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
                                  });
    EXPECT_TRUE(bShown);
    EXPECT_TRUE(bResult);
    EXPECT_EQ(font.GetFontColor(), RGB(255, 0, 0)) << "the dialog started from the font's colour";
    LOGFONTA lf = {};
    ASSERT_TRUE(font.GetLogFont(&lf));
    EXPECT_EQ(memcmp(&lf, &font.m_lf, sizeof lf), 0) << "the font handle was made from the choice";

    guitest::WithMessageBoxAnswer([&] { bResult = font.ChooseFont(nullptr, nullptr, nullptr); },
                                  [&](HWND hDialog) { ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_FALSE(bResult);
}

} // namespace
