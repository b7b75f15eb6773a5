/*
 * Implements the GUI test helpers on top of Win32 input, timers and GDI. Input is injected into
 * the system and takes effect once the thread dispatches messages, so the mouse helpers and
 * PressKey pump after sending, while SendKey leaves that to a running loop. RunModal and
 * WithMessageBoxAnswer cover code that blocks in a modal loop: they leave a callback in
 * thread-local variables and start a thread timer, which that loop dispatches. The pixel helpers
 * read a window's DC, and SaveScreenshot copies from the screen.
 */
#include "GuiTestSupport.h"

#include "InjectedMouseOnly.h"
#include "TestSupport.h"

#include "afx/CDialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A timer procedure has no parameter for caller data, so the callbacks travel in these variables.
// The timer runs on the thread that set it, which makes one copy per thread enough.
thread_local std::function<void(HWND)> t_during;
thread_local CDialog* t_pDialog = nullptr;
thread_local std::function<void(HWND)> t_answer;
// Dialog windows that were already there when the answering began.
thread_local std::vector<HWND> t_existing;

// Fires every 50 ms until the dialog is visible, then runs the callback once. The timer is stopped
// first, because the callback may pump messages and would otherwise be entered again.
void CALLBACK ModalTimer(HWND, UINT, UINT_PTR nId, DWORD)
{
    if (!t_pDialog || !t_pDialog->m_hWnd || !::IsWindowVisible(t_pDialog->m_hWnd))
        return;
    ::KillTimer(nullptr, nId);
    // Moved to a local so that the callback can start another RunModal, which assigns t_during,
    // without destroying the function being run.
    std::function<void(HWND)> during = std::move(t_during);
    t_during = nullptr;
    if (during)
        during(t_pDialog->m_hWnd);
}

// "#32770" is the system's window class for dialogs, and message boxes have it too. Hidden windows
// do not count, so a dialog still being created is not matched.
bool IsDialogWindow(HWND hWnd)
{
    char cls[32] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    return lstrcmpA(cls, "#32770") == 0 && ::IsWindowVisible(hWnd);
}

BOOL CALLBACK CollectDialogs(HWND hWnd, LPARAM)
{
    if (IsDialogWindow(hWnd))
        t_existing.push_back(hWnd);
    return TRUE;
}

// Returning FALSE ends the enumeration at the first dialog that is not in t_existing, and lParam
// carries its handle back.
BOOL CALLBACK FindMessageBox(HWND hWnd, LPARAM lParam)
{
    if (!IsDialogWindow(hWnd) || std::find(t_existing.begin(), t_existing.end(), hWnd) != t_existing.end())
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

// Looks for a new dialog on each tick and, once one is there, stops the timer before answering,
// for the same reason as in ModalTimer.
void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR nId, DWORD)
{
    HWND hBox = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindMessageBox, reinterpret_cast<LPARAM>(&hBox));
    if (!hBox)
        return;
    ::KillTimer(nullptr, nId);
    std::function<void(HWND)> answer = std::move(t_answer);
    t_answer = nullptr;
    if (answer)
        answer(hBox);
}

void SendMouse(DWORD dwFlags)
{
    testsupport::InjectedMouseOnly::Ensure();
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = dwFlags;
    ::SendInput(1, &input, sizeof(input));
}

} // namespace

namespace guitest {

void Pump(DWORD dwMilliseconds)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms. The loop body runs at least once, so Pump(0) still empties the queue.
    const DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // As a dialog's message loop: its keys (Tab, Enter, mnemonics) go to the dialog manager.
            HWND hRoot = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
            if (hRoot && IsDialogWindow(hRoot) && ::IsDialogMessageA(hRoot, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(5);
    } while (::GetTickCount() - start < dwMilliseconds);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeout)
{
    const DWORD start = ::GetTickCount();
    // Tested before pumping, so a condition that already holds costs no time, and once more after
    // the last pump before giving up.
    while (!condition()) {
        if (::GetTickCount() - start > dwTimeout)
            return false;
        Pump(10);
    }
    return true;
}

POINT ClientCenter(HWND hWnd)
{
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    return POINT{rc.right / 2, rc.bottom / 2};
}

// SetCursorPos places the pointer; the injected move that follows has zero distance, since
// SendMouse leaves dx and dy at 0, and so keeps it there.
void MoveMouseTo(HWND hWnd, int x, int y)
{
    POINT pt = {x, y};
    ::ClientToScreen(hWnd, &pt);
    testsupport::InjectedMouseOnly::Ensure();
    ::SetCursorPos(pt.x, pt.y);
    // A real move at the new place, so the window under it sees WM_MOUSEMOVE.
    SendMouse(MOUSEEVENTF_MOVE);
    Pump(30);
}

// Acts wherever the pointer is, so MoveMouseTo has to come first.
void MouseButton(bool bDown, bool bLeft)
{
    SendMouse(bLeft ? (bDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP)
                    : (bDown ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP));
    Pump(30);
}

void ClickAt(HWND hWnd, int x, int y)
{
    MoveMouseTo(hWnd, x, y);
    MouseButton(true);
    MouseButton(false);
}

// The modifier goes down first and up last, so Alt with a key makes four events and a plain key
// two. Sending them in one SendInput call keeps other input from getting in between.
void SendKey(WORD wVk, WORD wModifier)
{
    std::vector<INPUT> keys;
    auto add = [&keys](WORD vk, DWORD flags) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = flags;
        keys.push_back(input);
    };
    if (wModifier)
        add(wModifier, 0);
    add(wVk, 0);
    add(wVk, KEYEVENTF_KEYUP);
    if (wModifier)
        add(wModifier, KEYEVENTF_KEYUP);
    ::SendInput(UINT(keys.size()), keys.data(), sizeof(INPUT));
}

void PressKey(WORD wVk, WORD wModifier)
{
    SendKey(wVk, wModifier);
    Pump(60);
}

COLORREF PixelAt(HWND hWnd, int x, int y)
{
    HDC hDC = ::GetDC(hWnd);
    // GetPixel gives CLR_INVALID for a point outside the clipping region, which equals no RGB
    // colour.
    const COLORREF cr = ::GetPixel(hDC, x, y);
    ::ReleaseDC(hWnd, hDC);
    return cr;
}

int CountPixels(HWND hWnd, COLORREF cr, const RECT* pRect)
{
    RECT rc;
    if (pRect)
        rc = *pRect;
    else
        ::GetClientRect(hWnd, &rc);
    HDC hDC = ::GetDC(hWnd);
    int n = 0;
    // Right and bottom are exclusive: {2, 2, 12, 7} covers 10 x 5 = 50 pixels.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            n += ::GetPixel(hDC, x, y) == cr ? 1 : 0;
    ::ReleaseDC(hWnd, hDC);
    return n;
}

int ThumbTrailPixels(HWND hSlider, const RECT& rcEarlierThumb)
{
    RECT rcNow = {};
    ::SendMessageA(hSlider, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rcNow));
    // The drawn thumb can reach beyond the rectangle the control reports, so both areas are left
    // out. If the thumb has hardly moved, little or nothing remains to be checked, and the result
    // says little.
    const RECT rcDrawnNow = {rcNow.left, rcNow.top, rcNow.left + 15, rcNow.top + 15};
    const COLORREF allowed[] = {::GetSysColor(COLOR_BTNFACE), RGB(204, 204, 204), RGB(100, 100, 255),
                                RGB(255, 255, 255)};
    HDC hDC = ::GetDC(hSlider);
    int n = 0;
    for (int y = rcEarlierThumb.top; y < rcEarlierThumb.top + 15; ++y) {
        for (int x = rcEarlierThumb.left; x < rcEarlierThumb.left + 15; ++x) {
            const POINT pt = {x, y};
            if (::PtInRect(&rcDrawnNow, pt) || ::PtInRect(&rcNow, pt))
                continue;
            const COLORREF cr = ::GetPixel(hDC, x, y);
            n += std::find(std::begin(allowed), std::end(allowed), cr) == std::end(allowed) ? 1 : 0;
        }
    }
    ::ReleaseDC(hSlider, hDC);
    return n;
}

INT_PTR RunModal(CDialog& dialog, const std::function<void(HWND)>& during)
{
    t_during = during;
    t_pDialog = &dialog;
    // Has to be set before DoModal, which returns only when the dialog has ended.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, ModalTimer);
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, nTimer);
    // Cleared so that no pointer to the caller's dialog outlives this call.
    t_pDialog = nullptr;
    t_during = nullptr;
    return result;
}

void WithMessageBoxAnswer(const std::function<void()>& action, const std::function<void(HWND)>& answer)
{
    t_answer = answer;
    // The snapshot comes before the action; otherwise an open test dialog, which has the same
    // window class, would be taken for the message box.
    t_existing.clear();
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectDialogs, 0);
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 50, AnswerTimer);
    // The answer can only arrive while the action dispatches messages. If no dialog appears, the
    // timer is stopped below and the answer dropped.
    action();
    ::KillTimer(nullptr, nTimer);
    t_answer = nullptr;
}

std::string WindowText(HWND hWnd)
{
    // Text beyond 511 characters is cut off.
    char buffer[512] = "";
    ::GetWindowTextA(hWnd, buffer, sizeof buffer);
    return buffer;
}

void SaveScreenshot(HWND hWnd, const char* pszName)
{
    const char* pszFolder = std::getenv("OMBREL_SCREENS");
    if (!pszFolder || !*pszFolder)
        return;
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    // The source is the screen, so a window lying on top appears in the picture as well.
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, w, h);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, w, h, hScreen, rc.left, rc.top, SRCCOPY);
    ::SelectObject(hMem, hOld);
    BITMAPINFOHEADER bih = {sizeof(bih), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets (15
    // + 3) & ~3 = 16.
    const int stride = ((w * 3) + 3) & ~3;
    // GetDIBits requires a bitmap that is not selected into a DC, which is why the old one is put
    // back before the bits are read.
    std::vector<char> bits(size_t(stride) * size_t(h));
    ::GetDIBits(hMem, hBitmap, 0, UINT(h), bits.data(), reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    BITMAPFILEHEADER bfh = {};
    bfh.bfType = 0x4D42;
    // The pixels follow directly after the two headers, 14 + 40 = 54 bytes into the file.
    bfh.bfOffBits = sizeof(bfh) + sizeof(bih);
    bfh.bfSize = DWORD(bfh.bfOffBits + bits.size());
    std::string bytes(reinterpret_cast<const char*>(&bfh), sizeof(bfh));
    bytes.append(reinterpret_cast<const char*>(&bih), sizeof(bih));
    bytes.append(bits.data(), bits.size());
    testsupport::WriteFile(std::string(pszFolder) + "\\" + pszName + ".bmp", bytes);
}

} // namespace guitest
