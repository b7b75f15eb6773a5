/*
 * Times the running test from a second thread. GoogleTest's events call Arm, which stores a name
 * and a new deadline under the mutex and wakes Watch; Disarm stores an empty name, which makes
 * Watch wait without a deadline. If a deadline passes unchanged, Watch ends the whole process,
 * since a hung thread cannot be made to return.
 */
#include "TestWatchdog.h"

#include <windows.h>

namespace testsupport {

int TestWatchdog::RunAllTests(std::chrono::seconds limit)
{
    TestWatchdog watchdog(limit);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(&watchdog);
    const int result = RUN_ALL_TESTS();
    // Append handed ownership to GoogleTest, which would delete this stack object; Release takes
    // it back.
    listeners.Release(&watchdog);
    return result;
}

TestWatchdog::TestWatchdog(std::chrono::seconds limit) : m_limit(limit), m_thread(&TestWatchdog::Watch, this)
{
}

TestWatchdog::~TestWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex, so Watch cannot miss it between testing the flag and starting to
        // wait.
        m_stopping = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void TestWatchdog::OnTestSuiteStart(const ::testing::TestSuite& suite)
{
    Arm(std::string("the set-up of ") + suite.name());
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& test)
{
    Arm(std::string(test.test_suite_name()) + "." + test.name());
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo& test)
{
    Arm(std::string("the tear-down after ") + test.test_suite_name() + "." + test.name());
}

void TestWatchdog::Arm(const std::string& what)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = what;
        m_deadline = std::chrono::steady_clock::now() + m_limit;
    }
    m_changed.notify_one();
}

void TestWatchdog::Disarm()
{
    Arm(std::string());
}

void TestWatchdog::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (m_running.empty()) {
            m_changed.wait(lock);
            continue;
        }
        // A wake-up means new state or nothing at all, so everything is looked at again. The clock
        // is checked too because Arm may have moved the deadline just as the wait timed out.
        if (m_changed.wait_until(lock, m_deadline) == std::cv_status::no_timeout ||
            std::chrono::steady_clock::now() < m_deadline)
            continue;
        // Straight to the handle: the hung test may hold the C library's stream locks.
        const std::string message = "\nTestWatchdog: " + m_running + " still ran after " +
                                    std::to_string(m_limit.count()) + " s: the test program is ended\n";
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), message.data(), DWORD(message.size()), &written, nullptr);
        TerminateProcess(GetCurrentProcess(), kHangExitCode);
    }
}

} // namespace testsupport
