// The splash screen on its own thread under Xvfb: picture and version, the time-out that waits for
// the main window, closing by mouse, key and the application's exit, and rapid start/stop rounds
// against HideSplash. No splash thread or window may outlive its test.
#include "GuiTestSupport.h"

#include "CAppStrings.h"
#include "CSplash.h"
#include "CSplashWnd.h"
#include "TestSupport.h"

#include "afx/CWinApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Version text of the splash, as the test program's version block gives it.
const COLORREF kVersionColor = RGB(0, 25, 210);
// The picture's bottom band.
const COLORREF kBandColor = RGB(0x1F, 0x4E, 0x8C);

struct FoundWindow
{
    HWND hWnd = nullptr;
    int nCount = 0;
};

BOOL CALLBACK CountThreadWindow(HWND hWnd, LPARAM lParam)
{
    FoundWindow* pFound = reinterpret_cast<FoundWindow*>(lParam);
    if (!::IsWindowVisible(hWnd))
        return TRUE;
    pFound->hWnd = hWnd;
    ++pFound->nCount;
    return TRUE;
}

FoundWindow WindowsOf(DWORD dwThreadId)
{
    FoundWindow found;
    ::EnumThreadWindows(dwThreadId, CountThreadWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The application's side: its pointer to the splash, the lock, the picture and its main window.
class SplashFixture : public testing::Test
{
protected:
    SplashFixture()
    {
        m_hPicture = static_cast<HBITMAP>(::LoadImageA(nullptr, (testsupport::ModuleDir() + "omb_splash.bmp").c_str(),
                                                       IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    }
    ~SplashFixture() override
    {
        // Nothing of a splash may be left: its object, thread or window.
        {
            CSingleLock lock(m_csSplash);
            EXPECT_EQ(nullptr, m_pSplash);
        }
        for (HANDLE hThread : m_threads) {
            EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hThread, 5000)) << "splash thread still running";
            ::CloseHandle(hThread);
        }
        for (DWORD dwId : m_threadIds)
            EXPECT_EQ(0, WindowsOf(dwId).nCount);
        m_app.m_pMainWnd = nullptr;
        m_mainWnd.DestroyWindow();
        if (m_hPicture)
            ::DeleteObject(m_hPicture);
    }

    // Starts a splash as the application does and remembers its thread.
    DWORD Start(int nTimeout, HBITMAP hPicture)
    {
        new CSplash(hPicture, nTimeout, &m_pSplash, &m_csSplash);
        CSingleLock lock(m_csSplash);
        if (!m_pSplash)
            return 0;
        HANDLE hThread = nullptr;
        ::DuplicateHandle(::GetCurrentProcess(), m_pSplash->m_hThread, ::GetCurrentProcess(), &hThread, SYNCHRONIZE,
                          FALSE, 0);
        m_threads.push_back(hThread);
        m_threadIds.push_back(m_pSplash->m_nThreadID);
        return m_pSplash->m_nThreadID;
    }
    DWORD Start(int nTimeout) { return Start(nTimeout, m_hPicture); }

    HWND WaitForWindow(DWORD dwThreadId)
    {
        HWND hWnd = nullptr;
        guitest::PumpUntil([&] { return (hWnd = WindowsOf(dwThreadId).hWnd) != nullptr; }, 5000);
        return hWnd;
    }

    // The application's main window comes into being.
    void CreateMainWindow()
    {
        m_mainWnd.CreateEx(0, "Static", "main", WS_POPUP | WS_VISIBLE, 700, 600, 200, 100, nullptr, nullptr);
        m_app.m_pMainWnd = &m_mainWnd;
    }

    // The application's exit.
    void Exit()
    {
        CSingleLock lock(m_csSplash);
        if (m_pSplash)
            m_pSplash->HideSplash();
    }

    bool ThreadEnded(DWORD dwThreadId)
    {
        for (size_t i = 0; i < m_threadIds.size(); ++i) {
            if (m_threadIds[i] == dwThreadId)
                return ::WaitForSingleObject(m_threads[i], 5000) == WAIT_OBJECT_0;
        }
        return false;
    }

    CWinApp m_app;
    CWnd m_mainWnd;
    CSplash* m_pSplash = nullptr;
    CCriticalSection m_csSplash;
    HBITMAP m_hPicture = nullptr;
    std::vector<HANDLE> m_threads;
    std::vector<DWORD> m_threadIds;
};

} // namespace

TEST_F(SplashFixture, ShowsThePictureWithTheVersionAndWaitsForTheMainWindow)
{
    ASSERT_NE(nullptr, m_hPicture);
    const DWORD dwThread = Start(300);
    HWND hSplash = WaitForWindow(dwThread);
    ASSERT_NE(nullptr, hSplash);

    RECT rc;
    ::GetWindowRect(hSplash, &rc);
    EXPECT_EQ(480, rc.right - rc.left);
    EXPECT_EQ(300, rc.bottom - rc.top);
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((work.left + work.right) / 2, (rc.left + rc.right) / 2, 1) << "centred";
    EXPECT_TRUE(::GetWindowLongA(hSplash, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    guitest::Pump(100);
    EXPECT_EQ(kBandColor, guitest::PixelAt(hSplash, 10, 290));
    const RECT rcText = {20, 20, 300, 45};
    EXPECT_GT(guitest::CountPixels(hSplash, kVersionColor, &rcText), 20) << "version text";
    guitest::SaveScreenshot(hSplash, "splash");

    // Its time is up, but there is no main window yet: it stays.
    guitest::Pump(900);
    EXPECT_TRUE(::IsWindowVisible(hSplash));

    CreateMainWindow();
    EXPECT_TRUE(guitest::PumpUntil([&] { return !::IsWindow(hSplash); }, 5000));
    EXPECT_TRUE(ThreadEnded(dwThread));
    EXPECT_EQ(m_mainWnd.m_hWnd, ::GetForegroundWindow()) << "the main window comes forward";
}

TEST_F(SplashFixture, ClickOrKeyClosesItAndTheMainWindowComesForward)
{
    ASSERT_NE(nullptr, m_hPicture);
    CreateMainWindow();
    const char* const ways[] = {"left", "right", "middle", "key"};
    for (const char* way : ways) {
        const DWORD dwThread = Start(-1);
        HWND hSplash = WaitForWindow(dwThread);
        ASSERT_NE(nullptr, hSplash) << way;
        guitest::Pump(100);
        const POINT center = guitest::ClientCenter(hSplash);
        guitest::MoveMouseTo(hSplash, center.x, center.y);
        INPUT input = {};
        if (way[0] == 'k') {
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = VK_SPACE;
        } else {
            input.type = INPUT_MOUSE;
            input.mi.dwFlags = way[0] == 'l' ? MOUSEEVENTF_LEFTDOWN
                                             : (way[0] == 'r' ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_MIDDLEDOWN);
        }
        ::SendInput(1, &input, sizeof(input));
        EXPECT_TRUE(guitest::PumpUntil([&] { return !::IsWindow(hSplash); }, 5000)) << way;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        input.mi.dwFlags = way[0] == 'l' ? MOUSEEVENTF_LEFTUP
                                         : (way[0] == 'r' ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_MIDDLEUP);
        ::SendInput(1, &input, sizeof(input));
        EXPECT_TRUE(ThreadEnded(dwThread)) << way;
        guitest::Pump(50);
        EXPECT_EQ(m_mainWnd.m_hWnd, ::GetForegroundWindow()) << way;
    }
}

TEST_F(SplashFixture, ApplicationExitClosesItFirstAndLaterDoesNothing)
{
    ASSERT_NE(nullptr, m_hPicture);
    const DWORD dwThread = Start(5000);
    HWND hSplash = WaitForWindow(dwThread);
    ASSERT_NE(nullptr, hSplash);
    Exit();
    EXPECT_FALSE(::IsWindow(hSplash)) << "closed before HideSplash returns";
    EXPECT_TRUE(ThreadEnded(dwThread));
    {
        CSingleLock lock(m_csSplash);
        EXPECT_EQ(nullptr, m_pSplash);
    }
    Exit();

    // The exit with its wait: the thread has ended when it returns.
    const DWORD dwSecond = Start(5000);
    ASSERT_NE(nullptr, WaitForWindow(dwSecond));
    CSplash::HideAndWait(&m_pSplash, &m_csSplash);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_threads.back(), 0));
    CSplash::HideAndWait(&m_pSplash, &m_csSplash);
}

TEST_F(SplashFixture, NoPictureNoSplash)
{
    // Handed no picture (and no resource), the thread shows nothing and ends.
    const DWORD dwThread = Start(5000, nullptr);
    ASSERT_NE(0u, dwThread);
    EXPECT_TRUE(ThreadEnded(dwThread));
    EXPECT_EQ(0, WindowsOf(dwThread).nCount);
}

TEST_F(SplashFixture, FromABitmapResource)
{
    new CSplash(UINT(155), -1, &m_pSplash, &m_csSplash);
    DWORD dwThread = 0;
    {
        CSingleLock lock(m_csSplash);
        ASSERT_NE(nullptr, m_pSplash);
        dwThread = m_pSplash->m_nThreadID;
        HANDLE hThread = nullptr;
        ::DuplicateHandle(::GetCurrentProcess(), m_pSplash->m_hThread, ::GetCurrentProcess(), &hThread, SYNCHRONIZE,
                          FALSE, 0);
        m_threads.push_back(hThread);
        m_threadIds.push_back(dwThread);
    }
    HWND hSplash = WaitForWindow(dwThread);
    ASSERT_NE(nullptr, hSplash);
    BITMAP bm = {};
    HBITMAP hResource = static_cast<HBITMAP>(
        ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(155), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ::GetObjectA(hResource, sizeof(bm), &bm);
    ::DeleteObject(hResource);
    RECT rc;
    ::GetWindowRect(hSplash, &rc);
    EXPECT_EQ(bm.bmWidth, rc.right - rc.left);
    EXPECT_EQ(bm.bmHeight, rc.bottom - rc.top);
    Exit();
    EXPECT_TRUE(ThreadEnded(dwThread));
}

TEST_F(SplashFixture, FiftyRapidRoundsAgainstHideSplashNeitherHangNorLeak)
{
    ASSERT_NE(nullptr, m_hPicture);
    CreateMainWindow();
    // The application's thread plays on a worker, so that a deadlock shows as a time-out here.
    std::atomic<int> nDone{0};
    std::thread app([&] {
        for (int round = 0; round < 50; ++round) {
            // Time-outs around the moment of the exit: the splash closes itself as HideSplash comes.
            const int nTimeout = round % 5 == 0 ? 5000 : (round % 7) * 5;
            Start(nTimeout);
            std::this_thread::sleep_for(std::chrono::milliseconds((round * 7) % 31));
            if (round % 2 == 0)
                Exit();
            else
                CSplash::HideAndWait(&m_pSplash, &m_csSplash);
            // The round ends when its splash has gone.
            while (true) {
                {
                    CSingleLock lock(m_csSplash);
                    if (!m_pSplash)
                        break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ++nDone;
        }
    });
    const bool bFinished = guitest::PumpUntil([&] { return nDone == 50; }, 120000);
    EXPECT_TRUE(bFinished) << "rounds done: " << nDone;
    if (!bFinished) {
        app.detach();
        FAIL() << "a round hangs";
    }
    app.join();
}
