// User-interface threads: their own message loop, ended by WM_QUIT, with ExitInstance last.
#include "afx/afxwin.h"

#include <gtest/gtest.h>

namespace {

// The test creates this event before the thread runs, and InitInstance sets it once the window
// exists. It is the signal that the thread can take messages.
HANDLE g_started = nullptr;
LONG g_exitCalls = 0;
LONG g_pings = 0;
const UINT WM_THREAD_PING = WM_APP + 7;

class CUiThread : public CWinThread
{
    DECLARE_DYNCREATE(CUiThread)
public:
    BOOL InitInstance() override
    {
        m_pMainWnd = new CWnd;
        m_pMainWnd->CreateEx(0, nullptr, "ui", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        SetEvent(g_started);
        // TRUE lets the thread enter its message loop; FALSE would end it at once.
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // A message posted to a thread has no window, so DispatchMessage would deliver it nowhere;
        // it has to be caught here.
        if (pMsg->message == WM_THREAD_PING)
            InterlockedIncrement(&g_pings);
        return CWinThread::PreTranslateMessage(pMsg);
    }
    int ExitInstance() override
    {
        // A window can be destroyed only by the thread that created it, so this happens here and
        // not in the test.
        delete m_pMainWnd;
        m_pMainWnd = nullptr;
        InterlockedIncrement(&g_exitCalls);
        return 7;
    }
};
IMPLEMENT_DYNCREATE(CUiThread, CWinThread)

TEST(ThreadTest, RunsItsOwnLoopUntilQuit)
{
    g_started = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // Started suspended, so the handle and id can be copied before the thread could end and delete
    // its object.
    CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CUiThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(pThread, nullptr);
    // Kept for the test: the object is deleted as the thread ends.
    HANDLE hThread = nullptr;
    DuplicateHandle(GetCurrentProcess(), pThread->m_hThread, GetCurrentProcess(), &hThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    const DWORD id = pThread->m_nThreadID;
    pThread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(g_started, 5000), WAIT_OBJECT_0);
    EXPECT_NE(id, GetCurrentThreadId());
    PostThreadMessageA(id, WM_THREAD_PING, 0, 0);
    // Posted after the ping, so the loop handles the ping before it ends.
    PostThreadMessageA(id, WM_QUIT, 0, 0);
    ASSERT_EQ(WaitForSingleObject(hThread, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeThread(hThread, &code);
    // The 7 returned by ExitInstance becomes the thread's exit code.
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(g_exitCalls, 1);
    EXPECT_EQ(g_pings, 1);
    CloseHandle(hThread);
    CloseHandle(g_started);
}

} // namespace
