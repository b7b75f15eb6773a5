// The test programs' main: GoogleTest's, with a watchdog on every test.
#include "TestWatchdog.h"

#include <gtest/gtest.h>

namespace {

// Far above the slowest test measured under heavy load (see tests/CMakeLists.txt).
constexpr std::chrono::seconds kTestLimit(600);

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return testsupport::TestWatchdog::RunAllTests(kTestLimit);
}
