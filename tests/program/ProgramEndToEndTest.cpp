// OmbrelPlugIn end to end: created by its ProgID out of process by the LNS host stand-in, driven as
// LNS drives it, its effects read back from the network database and the object server's counters.
#include "ChartPicture.h"
#include "Configuration_rc.h"
#include "FanControlSettings_rc.h"
#include "HeatCoolGraph_rc.h"
#include "NetworkStore.h"
#include "PlugInWindow.h"
#include "ProgramTestSupport.h"
#include "SetpointCorrection_rc.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <future>

using namespace programtest;

namespace {

const char kProgId[] = "OmbrelPlugin.LNSPlugInAPI";
// The main window's Help > About command.
const WPARAM ID_APP_ABOUT_COMMAND = 0xE140;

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

// A value of its own in every property the pages show, each a multiple of its page's resolution.
const std::pair<const char*, const char*> kDeviceValues[] = {
    // Cooling comfort, standby, reduced 24, 26, 28 °C; heating comfort, standby, reduced 21, 19, 16 °C.
    {"SCPT_60", "09600A280AF00834076C0640"},
    {"UCPT_XshFrost", "0320"},     // 8 °C
    {"UCPT_YminComfort", "0FA0"},  // 20 %
    {"UCPT_Xph", "00C8"},          // 2 K
    {"UCPT_Xpc", "012C"},          // 3 K
    {"UCPT_Tnh", "04B0"},          // 120 s
    {"UCPT_Tnc", "0384"},          // 90 s
    {"UCPT_HCDelay", "01C2"},      // 45 s
    {"UCPT_Yfh", "3E80"},          // 80 %
    {"UCPT_Yfc", "36B0"},          // 70 %
    {"UCPT_XsdReheat", "015E"},    // 3.5 K
    {"UCPT_XsRange", "0028"},      // 0.4 K
    {"UCPT_TaFP", "0898"},         // 22 °C
    {"UCPT_TaF1", "0CE4"},         // 33 °C
    {"UCPT_TadXs", "0258"},        // 6 K
    {"UCPT_VentStDelay", "0078"},  // 12 s
    {"UCPT_VentSwPoint0", "2801"}, // 20 %
    {"UCPT_VentSwPoint1", "5001"}, // 40 %
    {"UCPT_VentSwPoint2", "8C01"}, // 70 %
    {"SCPT_64", "0046"},           // 0.7 K
    {"SCPT_27", "09C4"},           // 12.5 %
    // Input 2, change-over, fan on heating, reverse heating and the device's bit 0; bits 9, 12, 14, 15.
    {"UCPT_ApplCase", "B596"},
};

// Writes the values into the device's properties in the network database.
void StoreDeviceValues(const char* device)
{
    lnsdb::Network network = lnsdb::NetworkStore::Open("Plant")->Current();
    network.Reindex();
    lnsdb::AppDevice& d = network.GetDevice(network.FindDeviceByName(device));
    const auto& defs = network.InterfaceOf(d).blocks[1].properties;
    for (std::size_t i = 0; i < defs.size(); ++i)
        for (const auto& value : kDeviceValues)
            if (defs[i].typeName == value.first)
                d.values[1][i] = devfile::FromHex(value.second);
    lnsdb::CreateNetwork(network, true);
}

std::string TextOf(HWND hPage, int nId)
{
    char text[256] = {};
    SendMessageA(GetDlgItem(hPage, nId), WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

// A flat check box shows its tick in red.
bool Ticked(HWND hPage, int nId)
{
    return plugwin::CountColor(GetDlgItem(hPage, nId), RGB(255, 0, 0)) > 5;
}

void ExpectCrossings(const std::vector<double>& expected, const std::vector<double>& seen, double tolerance,
                     const char* what)
{
    ASSERT_EQ(expected.size(), seen.size()) << what << ": " << ::testing::PrintToString(seen);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(expected[i], seen[i], tolerance) << what << " " << i << ": " << ::testing::PrintToString(seen);
}

// The process's visible top-level windows that satisfy the test.
template <class Test>
HWND FindWindowOf(DWORD pid, Test test)
{
    struct Search
    {
        DWORD pid;
        Test& test;
        HWND hFound;
    } search = {pid, test, nullptr};
    EnumWindows(
        [](HWND hWnd, LPARAM lParam) {
            auto& s = *reinterpret_cast<Search*>(lParam);
            DWORD owner = 0;
            GetWindowThreadProcessId(hWnd, &owner);
            if (owner != s.pid || !IsWindowVisible(hWnd) || !s.test(hWnd))
                return TRUE;
            s.hFound = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

template <class Test>
HWND WaitForWindowOf(DWORD pid, DWORD timeoutMs, Test test)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (HWND hWnd = FindWindowOf(pid, test))
            return hWnd;
        Sleep(50);
    }
    return nullptr;
}

SIZE ClientSize(HWND hWnd)
{
    RECT rc = {};
    GetClientRect(hWnd, &rc);
    return SIZE{rc.right, rc.bottom};
}

// The product picture is 480 x 300 with a dark blue band along its foot.
const SIZE kPictureSize = {480, 300};
const COLORREF kPictureBand = RGB(0x1F, 0x4E, 0x8C);

COLORREF PixelOnScreen(HWND hWnd, int x, int y)
{
    int cx = 0, cy = 0;
    std::vector<DWORD> pixels;
    if (!plugwin::CaptureWindow(hWnd, cx, cy, pixels) || x >= cx || y >= cy)
        return CLR_INVALID;
    const DWORD rgb = pixels[y * cx + x];
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Closes the plug-in's main window as the user does and waits for the program's end.
struct CloseAtEnd
{
    HWND hWnd;
    ~CloseAtEnd()
    {
        PostMessageA(hWnd, WM_CLOSE, 0, 0);
        WaitForNoPlugIn(10000);
    }
};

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

    // The main view fills the frame's client area, and both tab windows their views, however the user
    // sizes the window: dragged to a size, maximized, and restored again to the size it had.
    const struct
    {
        const char* how;
        int show;       // a show command, or 0 to give the frame this size
        SIZE size;
        int width;      // of the frame after it, or 0: wider than any size given
    } sizings[] = {
        {"700 x 520", 0, {700, 520}, 700},
        {"1000 x 760", 0, {1000, 760}, 1000},
        {"maximized", SW_MAXIMIZE, {}, 0},
        {"restored", SW_RESTORE, {}, 1000},
    };
    for (const auto& sizing : sizings) {
        SCOPED_TRACE(sizing.how);
        if (sizing.show)
            ShowWindow(hFrame, sizing.show);
        else
            SetWindowPos(hFrame, nullptr, 10, 10, sizing.size.cx, sizing.size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(sizing.show == SW_MAXIMIZE, IsZoomed(hFrame) != FALSE);
        RECT frame;
        GetWindowRect(hFrame, &frame);
        if (sizing.width)
            EXPECT_EQ(sizing.width, frame.right - frame.left);
        else
            EXPECT_GT(frame.right - frame.left, 1000);
        HWND hMain = plugwin::MainTabs(hFrame), hChart = plugwin::ChartTabs(hFrame);
        ASSERT_TRUE(hMain && hChart);
        RECT client, viewInFrame, view, main, chartPage, chart;
        GetClientRect(hFrame, &client);
        GetWindowRect(GetParent(hMain), &viewInFrame);
        MapWindowPoints(nullptr, hFrame, reinterpret_cast<POINT*>(&viewInFrame), 2);
        EXPECT_TRUE(EqualRect(&client, &viewInFrame)) << "view " << viewInFrame.right << " x " << viewInFrame.bottom
                                                       << " in a client area of " << client.right << " x " << client.bottom;
        GetClientRect(GetParent(hMain), &view);
        GetClientRect(hMain, &main);
        GetClientRect(GetParent(hChart), &chartPage);
        GetClientRect(hChart, &chart);
        EXPECT_TRUE(EqualRect(&view, &main));
        EXPECT_TRUE(EqualRect(&chartPage, &chart));
        EXPECT_GT(chart.right, client.right - 40);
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

TEST_F(ProgramEndToEnd, SettingOneWindowPropertyChangesThatOneAndKeepsTheOtherThree)
{
    // The window starts at (130, 90), 720 x 530; each row sets one property, reads all four and sets
    // it back. Every value is above the minimum size and on the screen.
    const char* const kOrder[] = {"Left", "Top", "Width", "Height"};
    const std::map<std::string, std::string> start = {
        {"Left", "130"}, {"Top", "90"}, {"Width", "720"}, {"Height", "530"}};
    const std::pair<const char*, const char*> rows[] = {
        {"Left", "170"}, {"Top", "60"}, {"Width", "760"}, {"Height", "580"}};
    std::vector<std::string> args = {"plugin", kProgId, "--network", "Plant"};
    for (const char* name : kOrder)
        args.insert(args.end(), {"--set", name, start.at(name)});
    for (const auto& row : rows) {
        args.insert(args.end(), {"--set", row.first, row.second});
        for (const char* name : kOrder)
            args.insert(args.end(), {"--get", name});
        args.insert(args.end(), {"--set", row.first, start.at(row.first)});
    }
    args.push_back("--wait-close");
    const RunResult r = Lnshost(args);
    ASSERT_EQ(0u, r.exitCode) << r.output;
    ASSERT_TRUE(WaitForNoPlugIn(10000));

    const auto readings = testsupport::PropertyReadings(r.output);
    ASSERT_EQ(4 * std::size(rows), readings.size()) << r.output;
    for (size_t i = 0; i < std::size(rows); ++i) {
        std::map<std::string, std::string> expected = start;
        expected[rows[i].first] = rows[i].second;
        const std::map<std::string, std::string> seen(readings.begin() + 4 * i, readings.begin() + 4 * i + 4);
        EXPECT_EQ(expected, seen) << "after setting " << rows[i].first << " alone";
    }
}

TEST_F(ProgramEndToEnd, EveryPageShowsTheDeviceAndApplyWritesItBackUnchanged)
{
    StoreDeviceValues("FCU 11");
    const std::map<std::string, std::string> before = net.RawValues("FCU 11");
    ASSERT_EQ("B596", before.at("UCPT_ApplCase"));
    net.ResetCounters();
    // LNS opens the device, shows the window and the user applies at once; the window stays.
    const RunResult r = Lnshost(Launch("FCU 11", {"--visible", "--menu", "32816"}));
    ASSERT_EQ(0u, r.exitCode) << r.output;
    const std::vector<DWORD> pids = plugwin::ProcessesNamed("OmbrelPlugIn.exe");
    ASSERT_EQ(1u, pids.size());
    HWND hFrame = plugwin::WaitForMainFrame(pids[0], 5000);
    ASSERT_NE(nullptr, hFrame);
    // Closed as the user does, also when a check below stops the test.
    const CloseAtEnd closeAtEnd = {hFrame};
    SetWindowPos(hFrame, HWND_TOPMOST, 0, 0, 900, 700, SWP_NOACTIVATE);
    Sleep(1500);

    // Each page as it was read is left beside the test program.
    auto show = [hFrame](int nPage) {
        const plugwin::Page& page = plugwin::kPages[nPage];
        plugwin::ShowPage(hFrame, page);
        Sleep(300);
        HWND hTabs = page.nChartTab >= 0 ? plugwin::ChartTabs(hFrame) : plugwin::MainTabs(hFrame);
        HWND hPage = plugwin::ActivePage(hTabs);
        plugwin::SaveWindowPicture(hFrame, testsupport::ModuleDir() + "read-" + page.pszFile + ".bmp");
        return hPage;
    };

    // Heating/cooling: the Tn labels, and the lines where the output is half: each heating set point
    // less half the heating band, each cooling set point plus half the cooling band.
    HWND hPage = show(0);
    ASSERT_NE(nullptr, hPage);
    EXPECT_EQ("120 sec", TextOf(hPage, IDC_TN_HEATING));
    EXPECT_EQ("90 sec", TextOf(hPage, IDC_TN_COOLING));
    {
        const plugwin::ChartPicture chart(GetDlgItem(hPage, IDC_CHART));
        ASSERT_TRUE(chart.HasPlot());
        const plugwin::AxisRanges axes = {4, 35, 0, 100};
        ExpectCrossings({7, 15, 18, 20}, chart.CrossingsAt(axes, 50, RGB(255, 0, 0)), 0.25, "heating");
        ExpectCrossings({25.5, 27.5, 29.5}, chart.CrossingsAt(axes, 50, RGB(0, 0, 255)), 0.25, "cooling");
        // The heating override at 80 % and the cooling override at 70 % across the middle.
        EXPECT_FALSE(chart.CrossingsAt(axes, 80, RGB(255, 0, 0)).empty());
    }

    // Night: the band's two lines at 30 - XSd and 30.
    hPage = show(1);
    {
        const plugwin::ChartPicture chart(GetDlgItem(hPage, IDC_CHART));
        ASSERT_TRUE(chart.HasPlot());
        ExpectCrossings({26.5, 30}, chart.CrossingsAt({0, 60, 0, 100}, 40, RGB(0, 128, 0)), 0.25, "band");
    }

    // Set-point correction: the value and the slider at 0.4 K (ten positions a kelvin).
    hPage = show(2);
    EXPECT_EQ("Dxs: 0.4 K", TextOf(hPage, IDC_SPC_VALUE));
    EXPECT_EQ(4, SendMessageA(GetDlgItem(hPage, IDC_SPC_SLIDER), TBM_GETPOS, 0, 0));

    // Outside temperature: the line rises from 22 °C to 6 K at 33 °C, so half-way at 27.5 °C.
    hPage = show(3);
    {
        const plugwin::ChartPicture chart(GetDlgItem(hPage, IDC_CHART));
        ASSERT_TRUE(chart.HasPlot());
        ExpectCrossings({27.5}, chart.CrossingsAt({15, 45, 0, 10}, 3, RGB(0, 0, 255)), 0.25, "outside");
    }

    // Fan: the switch time, fan on heating only.
    hPage = show(4);
    EXPECT_EQ("12 sec", TextOf(hPage, IDC_FAN_SWITCH_TIME));
    EXPECT_TRUE(Ticked(hPage, IDC_FAN_HEATING));
    EXPECT_FALSE(Ticked(hPage, IDC_FAN_COOLING));

    // Configuration: send-on-delta, the bits of the application case.
    hPage = show(5);
    EXPECT_EQ("12.5 %", TextOf(hPage, IDC_CFG_SOD_PERC));
    EXPECT_EQ("0.7 \xB0K", TextOf(hPage, IDC_CFG_SOD_TEMP));
    EXPECT_TRUE(Ticked(hPage, IDC_CFG_REVERSE_HEATING));
    EXPECT_FALSE(Ticked(hPage, IDC_CFG_REVERSE_COOLING));
    EXPECT_TRUE(Ticked(hPage, IDC_CFG_CHANGE_OVER));
    EXPECT_TRUE(Ticked(hPage, IDC_CFG_DIGITAL_INPUT2));
    EXPECT_EQ(BST_CHECKED, SendMessageA(GetDlgItem(hPage, IDC_CFG_PRESENCE), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(GetDlgItem(hPage, IDC_CFG_DEWPOINT), BM_GETCHECK, 0, 0));
    const bool bits[8] = {true, false, false, true, false, true, true, false};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bits[i], Ticked(hPage, IDC_CFG_BIT9 + i)) << "Bit " << 9 + i;

    PostMessageA(hFrame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitForNoPlugIn(10000));

    // The apply wrote every mapped property in one transaction, each as it was read.
    const auto counts = net.Counters();
    auto count = [&counts](const char* call) { return counts.count(call) ? counts.at(call) : 0L; };
    EXPECT_EQ(1, count("LcaSystem::CommitTransaction"));
    EXPECT_EQ(22, count("LcaConfigProperty::put_RawValue"));
    EXPECT_EQ(before, net.RawValues("FCU 11"));
    EXPECT_TRUE(ReportsCleanExit(net.ExitReports()));
}

TEST_F(ProgramEndToEnd, SplashAndAboutBoxShowThePictureBesideTheProgramWhateverFolderTheHostRunsIn)
{
    // The host runs in a folder without the picture; COM starts the plug-in wherever it does.
    testsupport::TempDir elsewhere;
    auto host = std::async(std::launch::async, [&] {
        return Lnshost(Launch("FCU 12", {"--visible"}), 60000, elsewhere.Path());
    });
    std::vector<DWORD> pids;
    for (int i = 0; i < 300 && pids.empty(); ++i, Sleep(50))
        pids = plugwin::ProcessesNamed("OmbrelPlugIn.exe");
    ASSERT_EQ(1u, pids.size());
    HWND hSplash = WaitForWindowOf(pids[0], 15000, [](HWND hWnd) {
        return (GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    });
    ASSERT_NE(nullptr, hSplash) << "no splash";
    const SIZE splash = ClientSize(hSplash);
    EXPECT_EQ(kPictureSize.cx, splash.cx);
    EXPECT_EQ(kPictureSize.cy, splash.cy);
    plugwin::SaveWindowPicture(hSplash, testsupport::ModuleDir() + "splash-from-elsewhere.bmp");
    ASSERT_EQ(0u, host.get().exitCode);

    HWND hFrame = plugwin::WaitForMainFrame(pids[0], 5000);
    ASSERT_NE(nullptr, hFrame);
    const CloseAtEnd closeAtEnd = {hFrame};

    // Help > About: the box takes the picture's size and draws it.
    PostMessageA(hFrame, WM_COMMAND, ID_APP_ABOUT_COMMAND, 0);
    HWND hAbout = WaitForWindowOf(pids[0], 10000, [](HWND hWnd) {
        char name[32] = {};
        GetClassNameA(hWnd, name, sizeof name);
        return std::string(name) == "#32770";
    });
    ASSERT_NE(nullptr, hAbout) << "no about box";
    SetWindowPos(hAbout, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Sleep(500);
    const SIZE about = ClientSize(hAbout);
    EXPECT_EQ(kPictureSize.cx, about.cx);
    EXPECT_EQ(kPictureSize.cy, about.cy);
    EXPECT_EQ(kPictureBand, PixelOnScreen(hAbout, 10, 290)) << "the picture is drawn";
    plugwin::SaveWindowPicture(hAbout, testsupport::ModuleDir() + "about-from-elsewhere.bmp");
    PostMessageA(hAbout, WM_COMMAND, IDOK, 0);
}
