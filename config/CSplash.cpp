/*
 * Runs the splash window on a thread of its own and lets another thread close it at any stage of
 * its creation. The constructor publishes the object and starts the thread, InitInstance creates
 * the window there, and HideSplash reaches it through atomic members.
 */
#include "CSplash.h"

#include "CSplashWnd.h"

IMPLEMENT_DYNAMIC(CSplash, CWinThread)

CSplash::CSplash(HBITMAP hBitmap, int nTimeout, CSplash** ppSelf, CCriticalSection* pSelfLock)
    : m_ppSelf(ppSelf), m_pSelfLock(pSelfLock), m_nTimeout(nTimeout)
{
    if (hBitmap)
        m_hBitmap = static_cast<HBITMAP>(::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    Start();
}

CSplash::CSplash(UINT nResourceId, int nTimeout, CSplash** ppSelf, CCriticalSection* pSelfLock)
    : m_ppSelf(ppSelf), m_pSelfLock(pSelfLock), m_nTimeout(nTimeout), m_nResourceId(int(nResourceId))
{
    Start();
}

void CSplash::Start()
{
    // Held until CreateThread has returned, so the destructor of a thread that ends at once has to
    // wait and cannot clear the pointer in between.
    CSingleLock lock(*m_pSelfLock);
    *m_ppSelf = this;
    if (!CreateThread())
        *m_ppSelf = nullptr;
}

CSplash::~CSplash()
{
    {
        CSingleLock lock(*m_pSelfLock);
        // Another splash may have stored itself since; its pointer must stay.
        if (*m_ppSelf == this)
            *m_ppSelf = nullptr;
    }
    CSplashWnd* pWnd = m_pSplashWnd;
    if (pWnd && pWnd->m_hWnd)
        pWnd->DestroyWindow();
    delete pWnd;
    if (m_hBitmap)
        ::DeleteObject(m_hBitmap);
}

BOOL CSplash::InitInstance()
{
    CSplashWnd* pWnd = new (std::nothrow) CSplashWnd;
    if (!pWnd)
        return FALSE;
    // Stored before the window is created, so that HideSplash can search for it during creation.
    m_pSplashWnd = pWnd;
    m_pMainWnd = pWnd;
    BOOL bCreated;
    if (m_hBitmap) {
        // The window's picture from here on.
        bCreated = pWnd->CreateFromBitmap(m_hBitmap, m_nTimeout);
        m_hBitmap = nullptr;
    } else {
        bCreated = pWnd->CreateFromResource(UINT(m_nResourceId), m_nTimeout);
    }
    if (!bCreated) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    // The order pairs with HideSplash, which sets m_bHide before it reads the handle. Here the
    // handle is stored before m_bHide is read, so at least one side sees the other and the window
    // gets its WM_CLOSE.
    m_hWndSplash = pWnd->m_hWnd;
    if (m_bHide)
        pWnd->SendMessage(WM_CLOSE);
    return TRUE;
}

namespace {

struct SplashSearch
{
    const CWnd* pWnd;
    HWND hWnd;
};

BOOL CALLBACK FindSplashWindow(HWND hWnd, LPARAM lParam)
{
    SplashSearch* pSearch = reinterpret_cast<SplashSearch*>(lParam);
    if (CWnd::FromHandlePermanent(hWnd) != pSearch->pWnd)
        return TRUE;
    pSearch->hWnd = hWnd;
    return FALSE;
}

} // namespace

void CSplash::HideSplash()
{
    m_bHide = true;
    HWND hWnd = m_hWndSplash;
    if (!hWnd) {
        // Still in its creation: the window is there once its thread has one of this object's.
        SplashSearch search = {m_pSplashWnd, nullptr};
        if (search.pWnd)
            ::EnumThreadWindows(m_nThreadID, FindSplashWindow, reinterpret_cast<LPARAM>(&search));
        hWnd = search.hWnd;
    }
    if (hWnd && ::IsWindow(hWnd))
        ::SendMessageA(hWnd, WM_CLOSE, 0, 0);
}

void CSplash::HideAndWait(CSplash** ppSelf, CCriticalSection* pSelfLock, DWORD dwWait)
{
    HANDLE hThread = nullptr;
    {
        // The object cannot be deleted while the lock is held, so its thread handle is duplicated
        // here. The wait comes after the lock is released, because the destructor needs that lock
        // before the thread can end.
        CSingleLock lock(*pSelfLock);
        CSplash* pSplash = *ppSelf;
        if (!pSplash)
            return;
        ::DuplicateHandle(::GetCurrentProcess(), pSplash->m_hThread, ::GetCurrentProcess(), &hThread, SYNCHRONIZE,
                          FALSE, 0);
        pSplash->HideSplash();
    }
    if (hThread) {
        ::WaitForSingleObject(hThread, dwWait);
        ::CloseHandle(hThread);
    }
}
