// Benchmark of OmbrelPlugIn out of process (a program, not a test; run it by hand under Wine and
// Xvfb). Prints, each against a floor measured in the same run:
// - launch to filled: lnshost creating the plug-in, opening the network and sending command 13 for
//   an app device until it returns (the window filled), against lnshost driving the minimal test
//   automation server (tests/e2e plugin_test_server) to its first answer;
// - one apply: its object-server calls and the time it adds to a launch;
// - the plug-in process's peak memory, against the test server's.
#include "PlugInWindow.h"
#include "ProgramTestSupport.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace programtest;

namespace {

const int kRuns = 5;
const int kApplies = 20;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimedLnshost(const std::vector<std::string>& args)
{
    const auto start = std::chrono::steady_clock::now();
    const RunResult r = Lnshost(args);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (r.exitCode != 0)
        std::printf("  (lnshost failed: %s)\n", r.output.c_str());
    WaitForNoPlugIn(10000);
    return ms;
}

std::vector<std::string> Launch(const char* progId, std::vector<std::string> more)
{
    std::vector<std::string> args = {"plugin", progId, "--interface", "LON1", "--network", "Plant"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Peak working set of the one running process of that name, while it shows its window.
SIZE_T PeakMemory(const char* exeName)
{
    const std::vector<DWORD> pids = plugwin::ProcessesNamed(exeName);
    if (pids.empty())
        return 0;
    HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pids[0]);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    const BOOL ok = h && GetProcessMemoryInfo(h, &counters, sizeof(counters));
    if (h)
        CloseHandle(h);
    return ok ? counters.PeakWorkingSetSize : 0;
}

void CloseWindowsOf(const char* exeName)
{
    for (DWORD pid : plugwin::ProcessesNamed(exeName)) {
        if (HWND h = plugwin::WaitForMainFrame(pid, 5000))
            PostMessageA(h, WM_CLOSE, 0, 0);
    }
    WaitForNoPlugIn(10000);
    for (int i = 0; i < 100 && !plugwin::ProcessesNamed(exeName).empty(); ++i)
        Sleep(100);
}

} // namespace

int main()
{
    NetworkFixture net;
    // The test server writes its COM registration when started without switches.
    RunProgram("\"" + testsupport::ModuleDir() + "..\\e2e\\plugin_test_server.exe\"");
    const std::string path = DevicePath("Floor 1", "FCU 11");

    // Warm both up once (first loads of the programs and DLLs).
    TimedLnshost(Launch("OmbrelTest.PlugIn", {"--get", "Version"}));
    TimedLnshost(Launch("OmbrelPlugin.LNSPlugInAPI", {"--send", "13", "7", path}));

    // Applies in a row in one launch, each a menu command sent and answered.
    std::vector<std::string> applyArgs = {"--send", "13", "7", path};
    for (int i = 0; i < kApplies; ++i) {
        applyArgs.push_back("--menu");
        applyArgs.push_back("32816");
    }
    std::vector<double> floor, filled, applied;
    for (int i = 0; i < kRuns; ++i) {
        floor.push_back(TimedLnshost(Launch("OmbrelTest.PlugIn", {"--get", "Version"})));
        filled.push_back(TimedLnshost(Launch("OmbrelPlugin.LNSPlugInAPI", {"--send", "13", "7", path})));
        applied.push_back(TimedLnshost(Launch("OmbrelPlugin.LNSPlugInAPI", applyArgs)));
    }
    const double msFloor = Median(floor), msFilled = Median(filled), msApplied = Median(applied);
    std::printf("Launch to filled (median of %d): %.0f ms; floor, test server to its first answer: %.0f ms; "
                "ratio %.2f\n", kRuns, msFilled, msFloor, msFilled / msFloor);

    net.ResetCounters();
    TimedLnshost(Launch("OmbrelPlugin.LNSPlugInAPI", {"--send", "13", "7", path, "--menu", "32816"}));
    const auto counts = net.Counters();
    auto count = [&counts](const char* call) { return counts.count(call) ? counts.at(call) : 0L; };
    const double msApply = (msApplied - msFilled) / kApplies;
    std::printf("One apply: %ld property writes, %ld transaction started, %ld committed; %.1f ms each (%d in a row), "
                "%.3f of the launch to filled\n", count("LcaConfigProperty::put_RawValue"),
                count("LcaSystem::StartTransaction"), count("LcaSystem::CommitTransaction"), msApply, kApplies,
                msApply / msFilled);

    Lnshost(Launch("OmbrelPlugin.LNSPlugInAPI", {"--send", "13", "7", path, "--visible"}));
    const SIZE_T plugIn = PeakMemory("OmbrelPlugIn.exe");
    CloseWindowsOf("OmbrelPlugIn.exe");
    Lnshost(Launch("OmbrelTest.PlugIn", {"--visible"}));
    const SIZE_T server = PeakMemory("plugin_test_server.exe");
    CloseWindowsOf("plugin_test_server.exe");
    std::printf("Peak memory of the plug-in with its window shown: %.1f MB; test server: %.1f MB; ratio %.2f\n",
                plugIn / 1048576.0, server / 1048576.0, server ? double(plugIn) / double(server) : 0.0);
    return 0;
}
