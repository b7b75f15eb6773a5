#include "CDlgRegister.h"

#include "CAppStrings.h"
#include "CLogFile.h"
#include "GuiTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace guitest;

namespace {

const char kPlugIns[] = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\";

// What a message box showed.
struct Box
{
    bool bShown = false;
    std::string strCaption;
    std::string strText;
    HICON hIcon = nullptr;
};

class DlgRegisterTest : public testing::Test
{
protected:
    DlgRegisterTest() : m_strKey("Ombrel Controls Test " + std::to_string(::GetCurrentProcessId()))
    {
        DeleteKey();
        m_log.Start(m_dir.File("register.txt").c_str());
    }
    ~DlgRegisterTest() override { DeleteKey(); }

    void DeleteKey() { ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kPlugIns + m_strKey).c_str()); ::RegDeleteKeyA(HKEY_LOCAL_MACHINE, (kPlugIns + m_strKey).c_str()); }
    bool KeyExists()
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, (kPlugIns + m_strKey).c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(hKey);
        return true;
    }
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
        Box box;
        WithMessageBoxAnswer(
            [&] {
                HWND hButton = ::GetDlgItem(hDlg, nId);
                const POINT c = ClientCenter(hButton);
                ClickAt(hButton, c.x - 40 + 20 * nPlace, c.y);
                PumpUntil([&] { return box.bShown; }, 3000);
            },
            [&](HWND hBox) {
                box.bShown = true;
                box.strCaption = WindowText(hBox);
                box.strText = WindowText(::GetDlgItem(hBox, 0xFFFF));
                box.hIcon = reinterpret_cast<HICON>(::SendDlgItemMessageA(hBox, 0x0440, STM_GETICON, 0, 0));
                ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
            });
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
    const INT_PTR result = RunModal(dlg, [&](HWND hDlg) {
        strTitle = WindowText(hDlg);
        exStyle = ::GetWindowLongPtrA(hDlg, GWL_EXSTYLE);
        ::GetClientRect(::GetDlgItem(hDlg, IDOK), &rcExit);
        SaveScreenshot(hDlg, "registration_dialog");
        const POINT c = ClientCenter(::GetDlgItem(hDlg, IDOK));
        ClickAt(::GetDlgItem(hDlg, IDOK), c.x, c.y);
    });
    EXPECT_EQ(result, IDOK) << "Exit ends the dialog";
    EXPECT_EQ(strTitle, g_AppStrings.m_strRegistrationTitle.str());
    EXPECT_STREQ(dlg.m_btnRegister.GetText(), "&Register");
    EXPECT_STREQ(dlg.m_btnDeregister.GetText(), "&Deregister");
    EXPECT_STREQ(dlg.m_btnExit.GetText(), "&Quit");
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_TOOLWINDOW);
    EXPECT_GT(rcExit.right, rcExit.bottom * 5) << "the buttons are wide and flat";
}

TEST_F(DlgRegisterTest, RegisterAndDeregisterReportInLogAndMessageBox)
{
    CDlgRegister dlg;
    Fill(dlg, m_strKey);
    Box registered, deregistered, missing;
    RunModal(dlg, [&](HWND hDlg) {
        registered = ClickAndAnswer(hDlg, IDC_REGISTER);
        deregistered = ClickAndAnswer(hDlg, IDC_DEREGISTER, 1);
        missing = ClickAndAnswer(hDlg, IDC_DEREGISTER, 2);
        dlg.EndDialog(IDOK);
    });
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
    WithMessageBoxAnswer([&] { bResult = dlg.RegisterSilently(); Pump(200); },
                         [&](HWND hBox) { bBox = true; ::PostMessageA(hBox, WM_COMMAND, IDOK, 0); });
    EXPECT_TRUE(bResult);
    EXPECT_FALSE(bBox);
    EXPECT_TRUE(KeyExists());
    const std::string log = Log();
    const size_t silent = log.find("Plug-in silent register called");
    ASSERT_NE(silent, std::string::npos);
    EXPECT_LT(silent, log.find("Plug-In registered as OmbrelTest.LNSPlugInAPI"));
}

} // namespace
