// The main window of a running OmbrelPlugIn process seen from outside it: its two tab windows,
// switching their pages with the messages a mouse click and the arrow keys send, and pictures of it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace plugwin {

// Process ids of running programs with this file name (case-insensitive).
std::vector<DWORD> ProcessesNamed(const char* pszExeName);
// The process's visible top-level window with a menu (the main frame), or NULL.
HWND MainFrameOf(DWORD pid);
// Waits up to timeoutMs for it.
HWND WaitForMainFrame(DWORD pid, DWORD timeoutMs);

// The main tab window (the frame's view's child 1) and the chart tab window (the first page's child 1).
HWND MainTabs(HWND hFrame);
HWND ChartTabs(HWND hFrame);
// The visible page of a tab window (its visible child).
HWND ActivePage(HWND hTabs);

// Activates the first tab with a click on it, then moves right n times with the arrow key.
void SelectTab(HWND hTabs, bool bStripAtBottom, int n);

// The window's pixels as they are on the screen, top row first, each 0x00RRGGBB.
bool CaptureWindow(HWND hWnd, int& cx, int& cy, std::vector<DWORD>& pixels);
// The same, written as a 24-bit BMP.
bool SaveWindowPicture(HWND hWnd, const std::string& path);

struct Page
{
    const char* pszFile;     // base name of the picture
    int nMainTab;            // main tab index
    int nChartTab;           // chart tab index, or -1
};
// The six pages in the order of the tabs.
extern const Page kPages[6];
// Shows the page.
void ShowPage(HWND hFrame, const Page& page);

} // namespace plugwin
