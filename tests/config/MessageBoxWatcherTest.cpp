// The tests' message-box answering: ctest runs test programs side by side on one desktop, so a
// test answers only the boxes of its own process.
#include "ConfigTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace configtest;

namespace {

struct Search
{
    DWORD dwProcess;
    HWND hFound;
};

// Returning TRUE continues the enumeration and FALSE ends it, so the first visible dialog of the
// wanted process is kept. "#32770" is the system's window class for dialogs, message boxes
// included.
BOOL CALLBACK FindBoxOf(HWND hWnd, LPARAM lParam)
{
    Search* pSearch = reinterpret_cast<Search*>(lParam);
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    char cls[16] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    if (dwProcess != pSearch->dwProcess || !::IsWindowVisible(hWnd) || lstrcmpA(cls, "#32770") != 0)
        return TRUE;
    pSearch->hFound = hWnd;
    return FALSE;
}

// Returns null while the process shows no box, which lets the caller poll.
HWND BoxOf(DWORD dwProcess)
{
    Search search = {dwProcess, nullptr};
    ::EnumWindows(FindBoxOf, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

} // namespace

TEST(MessageBoxWatcher, AnswersOnlyTheBoxesOfItsOwnProcess)
{
    std::string commandLine = "\"" + testsupport::ModuleDir() + "config_box_probe.exe\" Another process";
    testsupport::StartedProgram other;
    ASSERT_TRUE(other.Start(commandLine));
    HWND hOther = nullptr;
    // Up to 6000 waits of 10 ms give the other program at least a minute to start.
    for (int i = 0; i < 6000 && !hOther; ++i) {
        ::Sleep(10);
        hOther = BoxOf(other.Id());
    }
    ASSERT_NE(nullptr, hOther) << "the other process shows its box";
    {
        // The watcher starts while the other box is already open, and the pause gives it time to
        // answer that box wrongly.
        MessageBoxWatcher boxes;
        ::Sleep(200);
        ::MessageBoxA(nullptr, "Own", "Plug-In", MB_OK | MB_ICONERROR);
        EXPECT_EQ(std::vector<std::string>{"Own"}, boxes.Texts());
    }
    EXPECT_TRUE(::IsWindow(hOther)) << "the other process's box is left alone";
    ::PostMessageA(hOther, WM_COMMAND, IDOK, 0);
    // The OK posted above closes the box, which lets the other program end.
    EXPECT_TRUE(other.WaitForEnd(60000));
}
