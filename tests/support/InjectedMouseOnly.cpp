/*
 * Drops hardware mouse events in a low-level hook owned by a separate thread. The constructor
 * returns once that thread has tried to set the hook, and the destructor ends it with WM_QUIT and
 * waits for it. Windows calls the hook through the message loop of the thread that set it, so Run
 * must keep fetching messages.
 */
#include "InjectedMouseOnly.h"

namespace testsupport {

InjectedMouseOnly::InjectedMouseOnly()
{
    HANDLE hReady = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    m_hThread = ::CreateThread(nullptr, 0, Run, hReady, 0, &m_threadId);
    // Until the hook is set, or the thread has ended without it.
    const HANDLE waits[] = {hReady, m_hThread};
    if (m_hThread)
        ::WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    ::CloseHandle(hReady);
}

InjectedMouseOnly::~InjectedMouseOnly()
{
    if (!m_hThread)
        return;
    ::PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
}

void InjectedMouseOnly::Ensure()
{
    static InjectedMouseOnly filter;
}

DWORD WINAPI InjectedMouseOnly::Run(void* pReady)
{
    // Peeking creates the thread's message queue before the constructor returns, so the
    // destructor's WM_QUIT has somewhere to go.
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    HHOOK hHook = ::SetWindowsHookExA(WH_MOUSE_LL, Filter, ::GetModuleHandleA(nullptr), 0);
    ::SetEvent(static_cast<HANDLE>(pReady));
    if (!hHook)
        return 1;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageA(&msg);
    ::UnhookWindowsHookEx(hHook);
    return 0;
}

LRESULT CALLBACK InjectedMouseOnly::Filter(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HC_ACTION && !(reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->flags & LLMHF_INJECTED))
        return 1;
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

} // namespace testsupport
