// A test program for the watchdog's tests: its tests hang, or end after a second, under a watchdog
// with the limit in seconds given first on the command line.
#include "TestWatchdog.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

void WaitForEver()
{
    for (;;)
        Sleep(1000);
}

class HangingSetUp : public testing::Test
{
public:
    static void SetUpTestSuite() { WaitForEver(); }
};

class HangingTearDown : public testing::Test
{
public:
    static void TearDownTestSuite() { WaitForEver(); }
};

} // namespace

TEST(Hangs, ForEver)
{
    WaitForEver();
}

TEST_F(HangingSetUp, NeverRuns) {}

TEST_F(HangingTearDown, Ends) {}

class TakesItsTime : public testing::TestWithParam<int>
{
};

TEST_P(TakesItsTime, ASecond)
{
    Sleep(1000);
}

INSTANTIATE_TEST_SUITE_P(Eight, TakesItsTime, testing::Range(0, 8));

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2)
        return 2;
    return testsupport::TestWatchdog::RunAllTests(std::chrono::seconds(std::atoi(argv[1])));
}
