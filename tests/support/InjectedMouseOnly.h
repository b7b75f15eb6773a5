// The desktop's mouse input limited to what programs send (SendInput, SetCursorPos), for the tests
// that drive the pointer.
#pragma once

#include <windows.h>

namespace testsupport {

// While the object lives, mouse input that no program sent is dropped before it reaches any
// window: under Wine the X server echoes each pointer warp, and reports the pointer's crossings
// when windows come and go under it, and Wine turns each such report into a mouse move of its own.
// On a busy display the echo of a move can arrive after the next button press, where the captured
// window takes it as one more move of a drag. A thread of its own answers the hook, so that the
// input of other programs never waits for this one's message loop.
class InjectedMouseOnly
{
public:
    InjectedMouseOnly();
    ~InjectedMouseOnly();
    InjectedMouseOnly(const InjectedMouseOnly&) = delete;
    InjectedMouseOnly& operator=(const InjectedMouseOnly&) = delete;

    // The filter of this process, started by the first call and kept until the program ends.
    static void Ensure();

private:
    static DWORD WINAPI Run(void* pReady);
    static LRESULT CALLBACK Filter(int nCode, WPARAM wParam, LPARAM lParam);

    HANDLE m_hThread = nullptr;
    DWORD m_threadId = 0;
};

} // namespace testsupport
