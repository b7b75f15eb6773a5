/*
 * Runs the registration dialog with real clicks and keys and compares its window, its message
 * boxes, the log and the registry with what is expected. RunModal calls a test's steps while the
 * dialog is open; the steps store what they see, and most checks follow once the dialog has
 * closed. Answer wraps one user action, waits for the message box it raises, copies the contents
 * and closes it. Each test has its own log file, and a registry key named after the process.
 */
#include "CDlgRegister.h"

#include "CAppStrings.h"
#include "CLogFile.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

using namespace guitest;

namespace {

// The key of a plug-in lies below this path in HKEY_LOCAL_MACHINE, so the tests need the right to
// write there.
const char kPlugIns[] = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\";

// What a message box showed.
struct Box
{
    // Stays false if no box came up; the other fields are then empty.
    bool bShown = false;
    std::string strCaption;
    std::string strText;
    HICON hIcon = nullptr;
};

// What a flat button shows of its caption: the width of its black pixels against the width of
// the caption drawn without its "&", and whether a black line runs below the baseline under the
// first letter.
struct Caption
{
    std::string strWindowText;
    int nInkWidth = 0;
    int nPlainWidth = 0;
    bool bFirstLetterUnderlined = false;
};

// Reads the pixels of the button on the screen, so the button must be painted and uncovered when
// this is called.
Caption ShownCaption(HWND hButton)
{
    Caption caption;
    caption.strWindowText = WindowText(hButton);
    // Without an "&" find returns npos, and npos + 1 is 0, so the whole text is taken.
    const std::string plain = caption.strWindowText.substr(caption.strWindowText.find('&') + 1);
    RECT rc;
    ::GetClientRect(hButton, &rc);
    HDC hDC = ::GetDC(hButton);
    // The widths are comparable only if the button draws its caption in this same font.
    HGDIOBJ hOld = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE plainSize = {}, firstSize = {};
    ::GetTextExtentPoint32A(hDC, plain.c_str(), int(plain.size()), &plainSize);
    ::GetTextExtentPoint32A(hDC, plain.c_str(), 1, &firstSize);
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    ::SelectObject(hDC, hOld);
    caption.nPlainWidth = plainSize.cx;
    // Starts with left beyond right: if no black pixel is found, the width comes out as -rc.right,
    // which fails the lower limit in the test.
    int left = rc.right, right = -1;
    // The outer 2 pixels are left out, so that the button's border does not count as ink.
    for (int y = 2; y < rc.bottom - 2; ++y)
        for (int x = 2; x < rc.right - 2; ++x)
            if (::GetPixel(hDC, x, y) == RGB(0, 0, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    caption.nInkWidth = right - left + 1;
    // Assumes text centred in height. For a button 40 high and a font of height 13 and ascent 11
    // this gives 20 - 6 + 11 = 25.
    const int baseline = rc.bottom / 2 - tm.tmHeight / 2 + tm.tmAscent;
    for (int y = baseline; y < rc.bottom - 2; ++y) {
        int n = 0;
        for (int x = left; x < left + firstSize.cx; ++x)
            n += ::GetPixel(hDC, x, y) == RGB(0, 0, 0) ? 1 : 0;
        // A row counts as the underline if at most 2 pixels are missing under the first letter:
        // for a letter 7 wide, 5 black pixels are enough.
        caption.bFirstLetterUnderlined = caption.bFirstLetterUnderlined || n >= firstSize.cx - 2;
    }
    ::ReleaseDC(hButton, hDC);
    return caption;
}

class DlgRegisterTest : public testing::Test
{
protected:
    // The process id keeps test programs that run at the same time apart. A key left by an earlier
    // process with the same id is removed first.
    DlgRegisterTest() : m_strKey("Ombrel Controls Test " + std::to_string(::GetCurrentProcessId()))
    {
        DeleteKey();
        m_log.Start(m_dir.File("register.txt").c_str());
    }
    ~DlgRegisterTest() override { DeleteKey(); }

    // The results are ignored, as the key often does not exist. m_strKey must not be empty here:
    // the path would then name the common Plug-Ins key, and the entries of all plug-ins would be
    // deleted.
    void DeleteKey() { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kPlugIns + m_strKey).c_str()); ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, (kPlugIns + m_strKey).c_str()); }
    bool KeyExists()
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kPlugIns + m_strKey).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(hKey);
        return true;
    }
    // The key is a parameter because an empty one is how a test makes the registration fail.
    void Fill(CDlgRegister& dlg, const std::string& strKey)
    {
        dlg.m_strKey = strKey.c_str();
        dlg.m_strProgId = "OmbrelTest.LNSPlugInAPI";
        dlg.m_strDescription = "Room controller";
        dlg.m_strLcaVersion = "3.0";
        dlg.m_strManufacturerName = "Tallix";
        dlg.m_strName = "Ombrel";
        dlg.m_strScope = "2";
    }
    // Clicks the dialog's button and answers the message box it shows; clicks in a row go to
    // different places (nPlace), so that two of them never make a double click.
    static Box ClickAndAnswer(HWND hDlg, int nId, int nPlace = 0)
    {
        return Answer([&] {
            HWND hButton = ::GetDlgItem(hDlg, nId);
            const POINT c = ClientCenter(hButton);
            // Place 0 is 40 pixels left of the centre, and each further place lies 20 pixels to
            // the right, so place 2 is the centre.
            ClickAt(hButton, c.x - 40 + 20 * nPlace, c.y);
        });
    }
    // Runs the user's action and answers the message box it shows.
    static Box Answer(const std::function<void()>& action)
    {
        Box box;
        WithMessageBoxAnswer(
            [&] {
                action();
                // The action may return before the box is up, so messages are handled until the
                // callback has seen it.
                PumpUntil([&] { return box.bShown; });
            },
            [&](HWND hBox) {
                // Everything is read before IDOK is posted, since the box and its controls are
                // gone afterwards.
                box.bShown = true;
                box.strCaption = WindowText(hBox);
                box.strText = WindowText(::GetDlgItem(hBox, 0xFFFF));
                box.hIcon = reinterpret_cast<HICON>(::SendDlgItemMessageA(hBox, 0x0440, STM_GETICON, 0, 0));
                ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
            });
        // Gives the box time to close and the dialog time to become active again before the next
        // action.
        Pump(50);
        return box;
    }
    std::string Log() { return testsupport::ReadFile(m_dir.File("register.txt")); }

    testsupport::TempDir m_dir;
    CLogFile m_log;
    std::string m_strKey;
};

TEST_F(DlgRegisterTest, InitialisesCaptionsTitleAndTaskBarStyle)
{
    CDlgRegister dlg;
    std::string strTitle;
    LONG_PTR exStyle = 0;
    RECT rcExit = {};
    std::vector<Caption> captions;
    // The dialog's windows exist only while RunModal runs, so their texts, styles and pixels are
    // copied into locals here.
    const INT_PTR result = RunModal(dlg, [&](HWND hDlg) {
        strTitle = WindowText(hDlg);
        exStyle = ::GetWindowLongPtrA(hDlg, GWL_EXSTYLE);
        ::GetClientRect(::GetDlgItem(hDlg, IDOK), &rcExit);
        // The buttons have to be painted before ShownCaption reads their pixels.
        Pump(50);
        for (int nId : {IDC_REGISTER, IDC_DEREGISTER, IDOK})
            captions.push_back(ShownCaption(::GetDlgItem(hDlg, nId)));
        SaveScreenshot(hDlg, "registration_dialog");
        const POINT c = ClientCenter(::GetDlgItem(hDlg, IDOK));
        ClickAt(::GetDlgItem(hDlg, IDOK), c.x, c.y);
    });
    EXPECT_EQ(result, IDOK) << "Exit ends the dialog";
    EXPECT_EQ(strTitle, g_AppStrings.m_strRegistrationTitle.str());
    // The captions of the string file show without their ampersands, the mnemonic underlined.
    const char* const texts[] = {"Register", "Deregister", "Quit"};
    ASSERT_EQ(captions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(captions[i].strWindowText, std::string("&") + texts[i]);
        EXPECT_LE(captions[i].nInkWidth, captions[i].nPlainWidth) << texts[i] << ": no ampersand drawn";
        // Together with the line above this allows a few pixels of side bearing: for a plain width
        // of 40 the ink may be 37 to 40 wide. A drawn "&" would make it wider.
        EXPECT_GT(captions[i].nInkWidth, captions[i].nPlainWidth - 4) << texts[i];
        EXPECT_TRUE(captions[i].bFirstLetterUnderlined) << texts[i];
    }
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_GT(rcExit.right, rcExit.bottom * 5) << "the buttons are wide and flat";
}

TEST_F(DlgRegisterTest, RegisterAndDeregisterReportInLogAndMessageBox)
{
    CDlgRegister dlg;
    Fill(dlg, m_strKey);
    Box registered, deregistered, missing;
    int nInitialFocusId = 0, nFocusId = 0;
    bool bOpenAfterKeys = false;
    RunModal(dlg, [&](HWND hDlg) {
        // The dialog opens with the focus on Register: Enter presses it. Tab then moves to
        // Deregister and Enter presses that one; then Alt+D, the mnemonic of "&Deregister",
        // presses it again.
        nInitialFocusId = ::GetDlgCtrlID(::GetFocus());
        // The focus comes back to the button after each box, and the next key relies on it.
        registered = Answer([&] { PressKey(VK_RETURN); });
        deregistered = Answer([&] {
            PressKey(VK_TAB);
            nFocusId = ::GetDlgCtrlID(::GetFocus());
            PressKey(VK_RETURN);
        });
        // The key was removed by the second step, so this third one has nothing to delete and must
        // report an error.
        missing = Answer([&] { PressKey('D', VK_MENU); });
        bOpenAfterKeys = ::IsWindow(hDlg) && ::IsWindowVisible(hDlg);
        // None of the keys ends the dialog, so the test has to close it.
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(nInitialFocusId, IDC_REGISTER);
    EXPECT_EQ(nFocusId, IDC_DEREGISTER);
    EXPECT_TRUE(bOpenAfterKeys) << "Enter on Deregister did not end the dialog";
    // LoadIcon returns shared handles for the system's icons, so comparing handles is enough to
    // tell which icon a box shows.
    const HICON hInfo = ::LoadIcon(nullptr, IDI_INFORMATION);
    const HICON hError = ::LoadIcon(nullptr, IDI_ERROR);
    ASSERT_TRUE(registered.bShown);
    EXPECT_EQ(registered.strCaption, "Plug-In");
    EXPECT_EQ(registered.strText, g_AppStrings.m_strSuccessPlugInReg.str());
    EXPECT_EQ(registered.hIcon, hInfo);
    ASSERT_TRUE(deregistered.bShown);
    EXPECT_EQ(deregistered.strText, g_AppStrings.m_strSuccessPlugInDereg.str());
    EXPECT_EQ(deregistered.hIcon, hInfo);
    ASSERT_TRUE(missing.bShown);
    EXPECT_EQ(missing.strText, g_AppStrings.m_strErrDeregPlugIn.str());
    EXPECT_EQ(missing.hIcon, hError);
    EXPECT_FALSE(KeyExists());

    // The positions of the messages in the log show their order: called, registered, deregistered,
    // failed.
    const std::string log = Log();
    const size_t called = log.find("CDlgRegister::OnRegister() called");
    const size_t done = log.find("Plug-In registered as OmbrelTest.LNSPlugInAPI");
    const size_t dereg = log.find("Deregistered the plug-in");
    const size_t failed = log.find("Failed to deregister the plug-in");
    ASSERT_NE(called, std::string::npos);
    ASSERT_NE(done, std::string::npos);
    ASSERT_NE(dereg, std::string::npos);
    ASSERT_NE(failed, std::string::npos);
    EXPECT_LT(called, done);
    EXPECT_LT(done, dereg);
    EXPECT_LT(dereg, failed);
    EXPECT_NE(log.find("CDlgRegister::OnDeregister() called"), std::string::npos);
}

TEST_F(DlgRegisterTest, FailedRegistrationShowsTheErrorText)
{
    CDlgRegister dlg;
    // With an empty key name the registration must fail.
    Fill(dlg, "");
    Box box;
    RunModal(dlg, [&](HWND hDlg) {
        box = ClickAndAnswer(hDlg, IDC_REGISTER);
        dlg.EndDialog(IDOK);
    });
    ASSERT_TRUE(box.bShown);
    EXPECT_EQ(box.strText, g_AppStrings.m_strErrRegPlugIn.str());
    EXPECT_EQ(box.hIcon, ::LoadIcon(nullptr, IDI_ERROR));
    EXPECT_NE(Log().find("Failed to register the plug-in"), std::string::npos);
}

TEST_F(DlgRegisterTest, SilentRegistrationLogsWithoutAMessageBox)
{
    CDlgRegister dlg;
    Fill(dlg, m_strKey);
    bool bBox = false;
    BOOL bResult = FALSE;
    // The callback runs only if a box appears, so bBox staying false is the proof. The extra 200
    // ms would catch a box that came late, and the answer would close it.
    WithMessageBoxAnswer([&] { bResult = dlg.RegisterSilently(); Pump(200); },
                         [&](HWND hBox) { bBox = true; ::PostMessageA(hBox, WM_COMMAND, IDOK, 0); });
    EXPECT_TRUE(bResult);
    EXPECT_FALSE(bBox);
    // The key is left in place by the test; the fixture's destructor removes it.
    EXPECT_TRUE(KeyExists());
    const std::string log = Log();
    const size_t silent = log.find("Plug-in silent register called");
    ASSERT_NE(silent, std::string::npos);
    EXPECT_LT(silent, log.find("Plug-In registered as OmbrelTest.LNSPlugInAPI"));
}

} // namespace
