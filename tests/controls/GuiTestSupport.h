// Helpers of the GUI tests: message pumping, real mouse input, pixels and screenshots.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

class CDialog;

namespace guitest {

// Dispatches this thread's messages for the given time.
void Pump(DWORD dwMilliseconds);
// Pumps until the condition holds or the time is up; returns the condition.
bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeout = 10000);

// Real mouse input at a point in the window's client coordinates.
void MoveMouseTo(HWND hWnd, int x, int y);
void MouseButton(bool bDown, bool bLeft = true);
void ClickAt(HWND hWnd, int x, int y);
POINT ClientCenter(HWND hWnd);
// A real key press and release, with a modifier key (VK_MENU, VK_SHIFT) held when given, to the
// window with the keyboard focus: queued only (a modal loop that runs around the caller handles it),
// or queued and pumped here.
void SendKey(WORD wVk, WORD wModifier = 0);
void PressKey(WORD wVk, WORD wModifier = 0);

// What the window shows at a client point (read back from its surface).
COLORREF PixelAt(HWND hWnd, int x, int y);
// Number of pixels of the colour inside a client rectangle (the whole client area when NULL).
int CountPixels(HWND hWnd, COLORREF cr, const RECT* pRect = nullptr);
// Pixels a flat slider's thumb drew at an earlier thumb rectangle and that are still neither
// background nor channel (the 15 x 15 area from its corner, less where the thumb is now).
int ThumbTrailPixels(HWND hSlider, const RECT& rcEarlierThumb);

// Runs the dialog modally; `during` gets the dialog's window once it is shown and must end it.
INT_PTR RunModal(CDialog& dialog, const std::function<void(HWND)>& during);
// Runs `answer` on the first new dialog window (a message box, a common dialog) that appears
// while `action` runs, for answering it automatically.
void WithMessageBoxAnswer(const std::function<void()>& action, const std::function<void(HWND)>& answer);
std::string WindowText(HWND hWnd);

// With OMBREL_SCREENS set, the window as shown on screen as a .bmp file in that folder.
void SaveScreenshot(HWND hWnd, const char* pszName);

} // namespace guitest
