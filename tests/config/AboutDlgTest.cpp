// The about box under Xvfb: resized to the product picture with the running program's version,
// its template size without the picture, and a link that only ever opens a web address.
#include "GuiTestSupport.h"

#include "CAboutDlg.h"
#include "CAppStrings.h"
#include "CSplashWnd.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

SIZE ClientSize(HWND hWnd)
{
    // A client rectangle starts at (0, 0), so its right and bottom are the width and height.
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    return SIZE{rc.right, rc.bottom};
}

// Above the windows other test programs may open meanwhile.
void OnTop(HWND hDlg)
{
    ::SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(hDlg);
    // Pumping lets the window handle its new place and activation before a click is aimed at it.
    guitest::Pump(50);
}

// Clicks with real mouse input, so the item must be visible and not covered; OnTop is called first
// for that reason.
void ClickItem(HWND hDlg, int nId)
{
    HWND hItem = ::GetDlgItem(hDlg, nId);
    const POINT center = guitest::ClientCenter(hItem);
    guitest::ClickAt(hItem, center.x, center.y);
}

} // namespace

TEST(AboutDlg, TakesThePictureSizeAndShowsTheProgramsVersion)
{
    // A working folder without the picture: it is found beside the program.
    testsupport::TempDir empty;
    testsupport::ScopedCurrentFolder folder(empty.Path());
    CAboutDlg dlg;
    SIZE size = {};
    std::string version, link;
    COLORREF crBand = 0;
    // The lambda runs while the box is open and only collects values. They are checked once the
    // box has closed.
    const INT_PTR result = guitest::RunModal(dlg, [&](HWND hDlg) {
        OnTop(hDlg);
        // The wait gives the box time to paint before a pixel is read from it.
        guitest::Pump(150);
        size = ClientSize(hDlg);
        version = guitest::WindowText(::GetDlgItem(hDlg, IDC_ABOUT_VERSION));
        link = guitest::WindowText(::GetDlgItem(hDlg, IDC_ABOUT_WEB_LINK));
        // With a client height of 300, row 290 lies in the picture's bottom band.
        crBand = guitest::PixelAt(hDlg, 10, 290);
        guitest::SaveScreenshot(hDlg, "about");
        ClickItem(hDlg, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(480, size.cx);
    EXPECT_EQ(300, size.cy);
    CString strVersion;
    // The version is the running test program's own, put into the same format text that the box
    // uses.
    strVersion.Format(g_AppStrings.m_strVersionInfo, "3.1.4.15");
    EXPECT_EQ(strVersion.GetString(), version);
    EXPECT_EQ(strVersion.GetString(), std::string(VersionInfoText().GetString()));
    EXPECT_EQ(g_AppStrings.m_strWebLink.GetString(), link);
    EXPECT_EQ(g_AppStrings.m_strOk.GetString(), std::string(dlg.m_btnOK.GetText().GetString()));
    EXPECT_EQ(RGB(0x1F, 0x4E, 0x8C), crBand) << "the picture is drawn";
    EXPECT_EQ(nullptr, dlg.m_dib.m_hObject) << "the picture is released";
}

TEST(AboutDlg, KeepsItsTemplateSizeWithoutThePicture)
{
    testsupport::TempDir empty;
    testsupport::ScopedCurrentFolder folder(empty.Path());
    CAboutDlg dlg;
    // The name exists neither in the empty working folder nor beside the program, so both places
    // come up empty.
    dlg.m_pszPicture = "no-such-picture.bmp";
    SIZE size = {}, expected = {};
    std::string version;
    COLORREF crCorner = 0;
    const INT_PTR result = guitest::RunModal(dlg, [&](HWND hDlg) {
        OnTop(hDlg);
        guitest::Pump(150);
        size = ClientSize(hDlg);
        // The template size is in dialog units. MapDialogRect converts it with the dialog's own
        // font, so the expected pixels hold for whatever font is in use.
        RECT rc = {0, 0, 388, 250};
        ::MapDialogRect(hDlg, &rc);
        expected = SIZE{rc.right, rc.bottom};
        version = guitest::WindowText(::GetDlgItem(hDlg, IDC_ABOUT_VERSION));
        // Five pixels in from the bottom right corner, where nothing but the background should
        // show.
        crCorner = guitest::PixelAt(hDlg, size.cx - 5, size.cy - 5);
        guitest::SaveScreenshot(hDlg, "about_without_picture");
        // The box's own loop takes the key; should it go astray, OK ends the box so the test cannot hang.
        guitest::SendKey(VK_ESCAPE);
        ::SetTimer(hDlg, 77, 2000, [](HWND hWnd, UINT, UINT_PTR, DWORD) { ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0); });
    });
    EXPECT_EQ(IDCANCEL, result) << "Escape ends the box";
    EXPECT_EQ(expected.cx, size.cx);
    EXPECT_EQ(expected.cy, size.cy);
    EXPECT_EQ(std::string(VersionInfoText().GetString()), version) << "the texts show all the same";
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), crCorner) << "the dialog's own background, no left-overs";
}

TEST(AboutDlg, LinkOpensOnlyAWebAddress)
{
    struct Case
    {
        const char* text;
        bool bOpened;
    };
    // The scheme may be in upper or lower case and a query is accepted. Other schemes, plain
    // paths, a scheme with no host, an empty text and an address containing a quote and spaces are
    // refused.
    const Case cases[] = {
        {"http://www.ombrel.example/", true},
        {"HTTPS://www.ombrel.example/support?a=1&b=2", true},
        {"C:\\Windows\\system32\\calc.exe", false},
        {"calc.exe", false},
        {"file:///C:/Windows/system32/calc.exe", false},
        {"ftp://www.ombrel.example/", false},
        {"http://", false},
        {"http://x\" & calc.exe", false},
        {"", false},
    };
    // g_AppStrings is shared with the other tests, so the original link is kept and put back at
    // the end. The loop uses only EXPECT checks, which do not return early, so the restoring line
    // is reached even after a failed case.
    const CString strShipped = g_AppStrings.m_strWebLink;
    for (const Case& c : cases) {
        EXPECT_EQ(c.bOpened, CAboutDlg::IsWebAddress(c.text) != FALSE) << c.text;
        g_AppStrings.m_strWebLink = c.text;
        std::vector<std::string> opened;
        CAboutDlg dlg;
        // The hook takes the place of the real opening and notes the address, so no browser starts
        // during the test.
        dlg.m_fnOpenLink = [&](LPCSTR lpszAddress) { opened.push_back(lpszAddress); };
        guitest::RunModal(dlg, [&](HWND hDlg) {
            OnTop(hDlg);
            ClickItem(hDlg, IDC_ABOUT_WEB_LINK);
            // The link leaves the box open, so OK is needed to end the modal loop.
            ClickItem(hDlg, IDOK);
        });
        if (c.bOpened) {
            EXPECT_EQ(std::vector<std::string>{c.text}, opened);
        } else {
            // IsWebAddress is also checked directly above; this shows that the click handler obeys
            // the same rule.
            EXPECT_TRUE(opened.empty()) << c.text;
        }
    }
    g_AppStrings.m_strWebLink = strShipped;
}
