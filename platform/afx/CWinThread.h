// CWinThread: a thread with a message loop; CWinApp is the first of them.
#pragma once

#include "afx/CCmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    // Starts the thread: InitInstance, then Run when it succeeds, else ExitInstance.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0);
    DWORD ResumeThread() { return ::ResumeThread(m_hThread); }
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::PostThreadMessageA(m_nThreadID, message, wParam, lParam); }

    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return m_nExitCode; }
    // The message loop: ends at WM_QUIT with the result of ExitInstance.
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnIdle(LONG lCount);
    // Deletes the object when m_bAutoDelete is set; called as the thread ends.
    virtual void Delete();
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    CWnd* m_pMainWnd = nullptr;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    int m_nExitCode = 0;

protected:
    // Makes the calling thread this object's (for the application, the main thread).
    void AttachToCurrentThread();

private:
    static DWORD WINAPI ThreadProc(LPVOID pParam);
};

// The thread object of the calling thread, or NULL.
CWinThread* AfxGetThread();
// A user-interface thread of the given class, created and started (suspended with CREATE_SUSPENDED).
CWinThread* AfxBeginThread(const CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0);
void AfxPostQuitMessage(int nExitCode);
