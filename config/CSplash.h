// CSplash: the splash screen's user-interface thread. It shares one thing with the main thread: the
// application's pointer to it, guarded by the application's lock. The thread ends when its window
// is gone and then deletes this object, which first clears that pointer under the lock.
#pragma once

#include "afx/CCriticalSection.h"
#include "afx/CWinThread.h"

#include <atomic>

class CSplashWnd;

class CSplash : public CWinThread
{
    DECLARE_DYNAMIC(CSplash)
public:
    // Shows a copy of the picture (the caller keeps its own handle) for at least nTimeout ms
    // (-1: until closed). Before its thread starts it stores itself in *ppSelf under *pSelfLock, so
    // the caller need not assign the result.
    CSplash(HBITMAP hBitmap, int nTimeout, CSplash** ppSelf, CCriticalSection* pSelfLock);
    // The same with a bitmap resource of the program.
    CSplash(UINT nResourceId, int nTimeout, CSplash** ppSelf, CCriticalSection* pSelfLock);
    ~CSplash() override;

    BOOL InitInstance() override;
    // Closes the splash window while it exists and waits until its thread has handled that. Call it
    // under the lock, with the pointer not null.
    void HideSplash();

    // The application's exit: under the lock, closes the splash *ppSelf when there is one; then,
    // outside the lock, waits up to dwWait ms for its thread to end.
    static void HideAndWait(CSplash** ppSelf, CCriticalSection* pSelfLock, DWORD dwWait = 5000);

    CSplash** m_ppSelf;
    CCriticalSection* m_pSelfLock;
    int m_nTimeout;
    HBITMAP m_hBitmap = nullptr;
    int m_nResourceId = -1;
    std::atomic<CSplashWnd*> m_pSplashWnd{nullptr};

private:
    void Start();

    // Set by HideSplash: a window created after it is closed at once.
    std::atomic<bool> m_bHide{false};
    // The window, for HideSplash on the main thread.
    std::atomic<HWND> m_hWndSplash{nullptr};
};
