/*
 * Gives each user-interface thread an object and a message loop, with a thread-local pointer
 * leading from the running thread to its object. AfxBeginThread creates and starts the object;
 * ThreadProc then takes it through InitInstance, Run and ExitInstance and leaves its disposal to
 * Delete. Run calls OnIdle while the queue is empty and offers each message to PreTranslateMessage
 * before dispatching it.
 */
#include "afx/CWinThread.h"

#include "afx/CWnd.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {
thread_local CWinThread* t_pThread = nullptr;
}

CWinThread* AfxGetThread()
{
    return t_pThread;
}

void AfxPostQuitMessage(int nExitCode)
{
    ::PostQuitMessage(nExitCode);
}

CWinThread::CWinThread() = default;

CWinThread::~CWinThread()
{
    if (m_hThread)
        ::CloseHandle(m_hThread);
    if (t_pThread == this)
        t_pThread = nullptr;
}

void CWinThread::AttachToCurrentThread()
{
    t_pThread = this;
    m_nThreadID = ::GetCurrentThreadId();
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize)
{
    // The handle is kept until the destructor closes it, so one object starts at most one thread.
    if (m_hThread)
        return FALSE;
    m_hThread = ::CreateThread(nullptr, nStackSize, ThreadProc, this, dwCreateFlags, &m_nThreadID);
    return m_hThread != nullptr;
}

DWORD WINAPI CWinThread::ThreadProc(LPVOID pParam)
{
    CWinThread* pThread = static_cast<CWinThread*>(pParam);
    t_pThread = pThread;
    const int code = pThread->InitInstance() ? pThread->Run() : pThread->ExitInstance();
    // The temporary wrappers hang on a plain thread-local pointer, so they must be freed before
    // the thread ends.
    CWnd::DeleteTempMap();
    t_pThread = nullptr;
    pThread->Delete();
    return DWORD(code);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    // From the window the message is for up to its top-level parent.
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* p = CWnd::FromHandlePermanent(h)) {
            if (p->PreTranslateMessage(pMsg))
                return TRUE;
        }
        // GetParent returns the owner of a popup, so without this stop the walk would go on into
        // the owner's windows.
        if (!(::GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG lCount)
{
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinThread::Run()
{
    MSG msg;
    for (;;) {
        LONG idle = 0;
        // The base OnIdle returns FALSE, so it runs once and GetMessage then waits.
        while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) && OnIdle(idle++)) {
        }
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // 0 means WM_QUIT and -1 an error.
        if (got == 0 || got == -1)
            break;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    m_nExitCode = int(msg.wParam);
    return ExitInstance();
}

CWinThread* AfxBeginThread(const CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags)
{
    CWinThread* pThread = static_cast<CWinThread*>(pThreadClass->CreateObject());
    if (!pThread)
        return nullptr;
    // Starting suspended lets m_hThread be stored and the priority be set before InitInstance can
    // run.
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize)) {
        pThread->Delete();
        return nullptr;
    }
    ::SetThreadPriority(pThread->m_hThread, nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}
