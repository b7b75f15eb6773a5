// Ends the test program when a test (or a suite's or the program's set-up or tear-down) runs past a
// limit, naming what ran: a hung test fails its ctest entry, however long the tests before it took.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class TestWatchdog : public ::testing::EmptyTestEventListener
{
public:
    // Exit code of a program the watchdog ends.
    static constexpr unsigned kHangExitCode = 3;

    // Runs the tests GoogleTest was given, under a watchdog with the limit: RUN_ALL_TESTS's result.
    static int RunAllTests(std::chrono::seconds limit);

    explicit TestWatchdog(std::chrono::seconds limit);
    ~TestWatchdog() override;
    TestWatchdog(const TestWatchdog&) = delete;
    TestWatchdog& operator=(const TestWatchdog&) = delete;

    void OnEnvironmentsSetUpStart(const ::testing::UnitTest&) override { Arm("the global set-up"); }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest&) override { Disarm(); }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override;
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Disarm(); }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest&) override { Arm("the global tear-down"); }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest&) override { Disarm(); }

private:
    // What runs from now on, with the limit counted from now.
    void Arm(const std::string& what);
    void Disarm();
    void Watch();

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_running;  // empty: nothing watched
    std::chrono::steady_clock::time_point m_deadline;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace testsupport
