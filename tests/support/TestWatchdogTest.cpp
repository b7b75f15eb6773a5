// The watchdog on a probe program: a hang ends the program naming what hung; tests that each end in
// time run on however long they take together.
#include "TestSupport.h"
#include "TestWatchdog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

DWORD RunProbe(const std::string& args, std::string& output)
{
    return testsupport::RunProgram("\"" + testsupport::ModuleDir() + "watchdog_probe.exe\" " + args, &output);
}

struct HangCase
{
    const char* filter;
    const char* running;  // as the watchdog names it
};

void PrintTo(const HangCase& hang, std::ostream* pStream)
{
    *pStream << hang.filter;
}

class WatchdogHang : public testing::TestWithParam<HangCase>
{
};

TEST_P(WatchdogHang, EndsTheProgramNamingWhatRan)
{
    std::string output;
    EXPECT_EQ(testsupport::TestWatchdog::kHangExitCode, RunProbe(std::string("1 --gtest_filter=") + GetParam().filter, output))
        << output;
    EXPECT_NE(std::string::npos, output.find(std::string("TestWatchdog: ") + GetParam().running + " still ran after 1 s"))
        << output;
}

INSTANTIATE_TEST_SUITE_P(Cases, WatchdogHang, testing::Values(
    HangCase{"Hangs.*", "Hangs.ForEver"},
    HangCase{"HangingSetUp.*", "the set-up of HangingSetUp"},
    HangCase{"HangingTearDown.*", "the tear-down after HangingTearDown.Ends"}));

TEST(Watchdog, LeavesTestsThatEachEndInTimeRunningLongerThanTheLimitTogether)
{
    // Eight tests of a second in one suite under a limit of five.
    std::string output;
    EXPECT_EQ(0u, RunProbe("5 --gtest_filter=Eight/TakesItsTime.*", output)) << output;
    EXPECT_EQ(std::string::npos, output.find("TestWatchdog")) << output;
}

} // namespace
