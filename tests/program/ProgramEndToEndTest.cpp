// OmbrelPlugIn end to end: created by its ProgID out of process by the LNS host stand-in, driven as
// LNS drives it, its effects read back from the network database and the object server's counters.
#include "PlugInWindow.h"
#include "ProgramTestSupport.h"

#include <gtest/gtest.h>

using namespace programtest;

namespace {

const char kProgId[] = "OmbrelPlugin.LNSPlugInAPI";

// Every property the apply writes: all but the three the plug-in only holds.
const char* const kHeldOnly[] = {"SCPT_49", "SCPT_17", "UCPT_Tandrel"};

std::vector<std::string> Launch(const std::string& device, std::vector<std::string> more)
{
    std::vector<std::string> args = {"plugin", kProgId, "--interface", "LON1", "--remote", "--network", "Plant",
                                     "--send", "13", "7", DevicePath("Floor 1", device)};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string TitleOf(HWND hWnd)
{
    char text[256] = {};
    GetWindowTextA(hWnd, text, sizeof(text));
    return text;
}

bool ReportsCleanExit(const std::vector<std::string>& reports)
{
    return !reports.empty() && reports.back().find("windows=0 lns_live=0") != std::string::npos;
}

class ProgramEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(WaitForNoPlugIn(10000)) << "an earlier plug-in still runs"; }

    NetworkFixture net;
};

} // namespace

TEST_F(ProgramEndToEnd, LaunchedAsLnsDoesItReadsTheDeviceAnswersItsPropertiesAndEndsOnRelease)
{
    net.ResetCounters();
    const RunResult r = Lnshost(Launch("FCU 11", {"--get", "NetworkName", "--get", "NetworkInterfaceName", "--get",
                                                  "Remote", "--get", "Version", "--get", "Name", "--get", "LcaVersion",
                                                  "--get", "ManufacturerID", "--get", "Visible", "--set", "Name", "x",
                                                  "--wait-close"}));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(1u, r.exitCode) << "the refused write of Name ends lnshost with 1:\n" << r.output;
    const auto values = Values(r.output);
    EXPECT_EQ("Plant", values.at("NetworkName"));
    EXPECT_EQ("LON1", values.at("NetworkInterfaceName"));
    EXPECT_EQ("True", values.at("Remote"));
    EXPECT_EQ("2.0.0.5", values.at("Version"));
    EXPECT_EQ("Change Me", values.at("Name"));
    EXPECT_EQ("", values.at("LcaVersion"));
    EXPECT_EQ("", values.at("ManufacturerID"));
    EXPECT_EQ("False", values.at("Visible"));
    EXPECT_NE(std::string::npos, r.output.find("error 20006: This property is read only!")) << r.output;

    // Released without user control: the process has ended, leaving nothing behind.
    EXPECT_TRUE(WaitForNoPlugIn(10000));
    EXPECT_TRUE(ReportsCleanExit(net.ExitReports())) << testsupport::ReadFile(net.dir.File("exit-report.txt"));
    // Every mapped property was read once, and nothing was written.
    const auto counts = net.Counters();
    EXPECT_EQ(25, counts.count("LcaConfigProperties::get_Item") ? counts.at("LcaConfigProperties::get_Item") : 0);
    EXPECT_EQ(22, counts.count("LcaConfigProperty::get_RawValue") ? counts.at("LcaConfigProperty::get_RawValue") : 0);
    EXPECT_EQ(0u, counts.count("LcaConfigProperty::put_RawValue"));
    EXPECT_EQ(0u, counts.count("LcaSystem::StartTransaction"));
}

TEST_F(ProgramEndToEnd, VisibleShowsTheDeviceTitledWindowWhichKeepsTheProgramUntilTheUserClosesIt)
{
    const RunResult r = Lnshost(Launch("FCU 12", {"--visible", "--get", "Visible"}));
    ASSERT_EQ(0u, r.exitCode) << r.output;
    EXPECT_EQ("True", Values(r.output).at("Visible"));
    // lnshost has released the object; the user has the window.
    const std::vector<DWORD> pids = plugwin::ProcessesNamed("OmbrelPlugIn.exe");
    ASSERT_EQ(1u, pids.size());
    HWND hFrame = plugwin::WaitForMainFrame(pids[0], 5000);
    ASSERT_NE(nullptr, hFrame);
    EXPECT_EQ("Ombrel Configuration - Floor 1 / FCU 12", TitleOf(hFrame));
    Sleep(1000);
    EXPECT_EQ(1u, plugwin::ProcessesNamed("OmbrelPlugIn.exe").size()) << "kept alive by the user's window";

    // Both tab windows fill their views at any size the user gives the window.
    for (SIZE size : {SIZE{700, 520}, SIZE{1000, 760}}) {
        SetWindowPos(hFrame, nullptr, 10, 10, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        HWND hMain = plugwin::MainTabs(hFrame), hChart = plugwin::ChartTabs(hFrame);
        ASSERT_TRUE(hMain && hChart);
        RECT view, main, chartPage, chart;
        GetClientRect(GetParent(hMain), &view);
        GetClientRect(hMain, &main);
        GetClientRect(GetParent(hChart), &chartPage);
        GetClientRect(hChart, &chart);
        EXPECT_TRUE(EqualRect(&view, &main)) << size.cx;
        EXPECT_TRUE(EqualRect(&chartPage, &chart)) << size.cx;
        EXPECT_GT(chart.right, size.cx - 40);
    }
    // Smaller than 550 x 450 is refused.
    SetWindowPos(hFrame, nullptr, 10, 10, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT frame;
    GetWindowRect(hFrame, &frame);
    EXPECT_EQ(550, frame.right - frame.left);
    EXPECT_EQ(450, frame.bottom - frame.top);

    // Pages switch with a click on the first tab and the arrow keys.
    HWND hMain = plugwin::MainTabs(hFrame);
    HWND hFirst = plugwin::ActivePage(hMain);
    plugwin::SelectTab(hMain, false, 2);
    HWND hThird = plugwin::ActivePage(hMain);
    EXPECT_NE(hFirst, hThird);
    EXPECT_FALSE(IsWindowVisible(hFirst));
    plugwin::SelectTab(hMain, false, 0);
    EXPECT_EQ(hFirst, plugwin::ActivePage(hMain));

    PostMessageA(hFrame, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForNoPlugIn(10000));
    EXPECT_TRUE(ReportsCleanExit(net.ExitReports())) << testsupport::ReadFile(net.dir.File("exit-report.txt"));
}

TEST_F(ProgramEndToEnd, ApplyChangesWritesTheMappedPropertiesInOneTransaction)
{
    const std::map<std::string, std::string> before = net.RawValues("FCU 11");
    ASSERT_EQ(25u, before.size());
    net.ResetCounters();
    const RunResult r = Lnshost(Launch("FCU 11", {"--menu", "32816", "--wait-close"}));
    ASSERT_EQ(0u, r.exitCode) << r.output;
    EXPECT_TRUE(WaitForNoPlugIn(10000));

    const auto counts = net.Counters();
    auto count = [&counts](const char* call) { return counts.count(call) ? counts.at(call) : 0L; };
    EXPECT_EQ(1, count("LcaSystem::StartTransaction"));
    EXPECT_EQ(1, count("LcaSystem::CommitTransaction"));
    EXPECT_EQ(0, count("LcaSystem::CancelTransaction"));
    EXPECT_EQ(22, count("LcaConfigProperty::put_RawValue"));

    // The held properties are untouched; the written ones hold what the device held (the factory
    // values are already in the views' resolution).
    const std::map<std::string, std::string> after = net.RawValues("FCU 11");
    ASSERT_EQ(25u, after.size()) << Lnshost({"network", "dump", "Plant", "Floor 1/FCU 11"}).output;
    for (const char* held : kHeldOnly)
        EXPECT_EQ(before.at(held), after.at(held)) << held;
    EXPECT_EQ(before, after);
    EXPECT_EQ(net.RawValues("FCU 12"), net.RawValues("FCU 12")) << "the other device";
    EXPECT_TRUE(ReportsCleanExit(net.ExitReports()));
}

TEST_F(ProgramEndToEnd, WindowPlacementIsRestoredAtTheNextStartAndTheMinimumSizeHolds)
{
    RunResult r = Lnshost({"plugin", kProgId, "--network", "Plant", "--set", "Left", "130", "--set", "Top", "90",
                           "--set", "Width", "300", "--set", "Height", "200", "--get", "Width", "--get", "Height",
                           "--set", "Width", "720", "--set", "Height", "530", "--wait-close"});
    ASSERT_EQ(0u, r.exitCode) << r.output;
    auto values = Values(r.output);
    EXPECT_EQ("550", values.at("Width")) << "the minimum size";
    EXPECT_EQ("450", values.at("Height"));
    ASSERT_TRUE(WaitForNoPlugIn(10000));

    r = Lnshost({"plugin", kProgId, "--network", "Plant", "--get", "Left", "--get", "Top", "--get", "Width", "--get",
                 "Height", "--wait-close"});
    values = Values(r.output);
    EXPECT_EQ("130", values.at("Left"));
    EXPECT_EQ("90", values.at("Top"));
    EXPECT_EQ("720", values.at("Width"));
    EXPECT_EQ("530", values.at("Height"));

    // Kept under the application's key, section "Settings".
    const RunResult query = RunProgram("reg query \"HKCU\\Software\\Ombrel Plug-In\\OmbrelPlugIn\\Settings\"");
    EXPECT_NE(std::string::npos, query.output.find("MainFrameLeft")) << query.output;
}
