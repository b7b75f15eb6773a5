// lnshost driving an automation server out of process: property order, commands, gets, dispatch
// exceptions, message boxes and menu commands (against the fake plug-in beside the test).
#include "FakePlugInIds.h"
#include "LnsHostTestSupport.h"
#include "LnsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// Member order matters: the class is registered before any test runs lnshost, and the destructor's
// body ends the plug-ins while m_before still exists and the registry keys are still there.
// GoogleTest builds a new fixture for each test, so the list of earlier processes is taken afresh
// each time.
class LnsHostPlugin : public ::testing::Test
{
protected:
    ~LnsHostPlugin() override { EndFakePlugIns(99); }

    // Ends the fake plug-ins started since the test began with the exit code, as from outside.
    void EndFakePlugIns(UINT exitCode)
    {
        // A process that was already running when the fixture was built is spared, so just those
        // that appeared during the test are ended.
        for (DWORD id : testsupport::ProcessIdsNamed("fake_plugin.exe")) {
            if (std::find(m_before.begin(), m_before.end(), id) != m_before.end())
                continue;
            if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
                TerminateProcess(process, exitCode);
                // TerminateProcess returns before the process is gone. The wait, at most 10
                // seconds, keeps a dying plug-in and its windows from being found by a later step.
                WaitForSingleObject(process, 10000);
                CloseHandle(process);
            }
        }
    }

    int Host(const std::string& args, std::string& output)
    {
        return lnshosttest::RunLnsHost("plugin " FAKE_PLUGIN_PROGID " " + args, output);
    }

    const lnshosttest::FakePlugInRegistration m_registration{FAKE_PLUGIN_PROGID, FAKE_PLUGIN_CLSID};
    const std::vector<DWORD> m_before = testsupport::ProcessIdsNamed("fake_plugin.exe");
};

} // namespace

TEST_F(LnsHostPlugin, SetsTheNetworkPropertiesInHostOrderThenSendsAndGets)
{
    std::string output;
    // The options stand in another order than the expected log: --send comes before --remote and
    // --interface, yet the log has interface, remote flag and network name first and the command
    // last.
    ASSERT_EQ(0, Host("--network Demo --send 13 7 \"LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11\" "
                      "--remote --interface LON1 --get Name --get Log", output)) << output;
    EXPECT_EQ("Name=Change Me\n"
              "Log=NetworkInterfaceName=LON1;Remote=True;NetworkName=Demo;"
              "SendCommand=13,7,LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11\n",
              output);
}

TEST_F(LnsHostPlugin, DispatchExceptionsPrintTheirCodeAndDescription)
{
    struct Case { const char* args; const char* output; };
    const Case cases[] = {
        {"--network Broken --get Log", "error 20001: Could not open\n"},
        {"--network Demo --send 99 7 x --get Log", "error 20000: Invalid Path passes\n"},
        {"--network Demo --set Name Other", "error 20006: This property is read only!\n"},
        {"--network Demo --get Nothing", "error 0x80020006: the object has no member Nothing\n"}};
    // Each case must exit with 1 and print its error alone, so a --get Log after the failing step
    // yields no line. Plug-in errors appear in decimal, the unknown member's HRESULT in
    // hexadecimal.
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(1, Host(c.args, output)) << c.args;
        EXPECT_EQ(c.output, output) << c.args;
    }
    std::string output;
    EXPECT_EQ(2, Host("--send 13 7", output)) << "a network name is required";
}

TEST_F(LnsHostPlugin, AnswersMessageBoxesAndSendsMenuCommands)
{
    std::string output;
    // Answering the box does not hide the failure: its text is printed first, then the error, and
    // the exit code is still 1.
    EXPECT_EQ(1, Host("--network Demo --answer-boxes --send 77 7 x", output));
    EXPECT_EQ("messagebox Plug-In: Something failed\nerror 20000: Empty Description\n", output);

    EXPECT_EQ(0, Host("--network Demo --answer-boxes --visible --menu 32816 --get Log --wait-close", output)) << output;
    EXPECT_EQ("messagebox Plug-In: Applied\nLog=NetworkName=Demo;Visible=True\n", output);
}

TEST_F(LnsHostPlugin, AnswersOnlyMessageBoxesAndLeavesThePlugInsOtherDialogsOpen)
{
    // Under user control the plug-in outlives the run, with its dialog "Settings" (a text, an edit
    // field and OK); the menu command's box is answered beside it.
    std::string output;
    EXPECT_EQ(0, Host("--network Demo --answer-boxes --send 55 7 x --send 66 7 x --menu 32816", output)) << output;
    EXPECT_EQ("messagebox Plug-In: Applied\n", output);
    // "#32770" is the window class of standard Windows dialogs, so class and title together pick
    // out this one.
    HWND settings = FindWindowA("#32770", "Settings");
    ASSERT_NE(nullptr, settings) << "the dialog was closed";
    EXPECT_TRUE(IsWindowVisible(settings));
}

TEST_F(LnsHostPlugin, WaitCloseReportsAPlugInEndedFromOutside)
{
    // Both cases end lnshost with 3; what differs is the printed form, decimal for 7 and
    // hexadecimal for 0xC0000005.
    struct Case { UINT exitCode; const char* output; };
    const Case cases[] = {{7, "plugin process ended with exit code 7\n"},
                          {0xC0000005, "plugin process ended with exit code 0xC0000005\n"}};
    for (const Case& c : cases) {
        std::string output;
        int code = -1;
        // Host blocks until lnshost ends, so it runs on a thread of its own while this one ends
        // the plug-in. The thread writes code and output, which may be read here after the join.
        std::thread host([&] { code = Host("--network Demo --send 55 7 x --wait-close", output); });
        // The release has come and lnshost waits: the plug-in is ended.
        HWND released = nullptr;
        // Looks up to 300 times, 100 ms apart, so about 30 seconds at most.
        for (int i = 0; i < 300 && !(released = FindWindowA("FakePlugInFrame", "Released")); ++i)
            Sleep(100);
        // This and the join come before the assertion on released: a failed assertion returns from
        // the test, and destroying a thread that was not joined would terminate the whole test
        // program.
        EndFakePlugIns(c.exitCode);
        host.join();
        ASSERT_NE(nullptr, released) << output;
        EXPECT_EQ(3, code) << c.output;
        EXPECT_EQ(c.output, output);
    }
}
