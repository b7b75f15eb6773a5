// Driving another process's windows as a user does: its top-level windows, the rows of its list
// views and the items of its tree views (read through memory in that process), real mouse and
// keyboard input, and screenshots of the screen under a window.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace remoteui {

// Polls until the condition holds; false when the time is up.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = 15000);

// A top-level window of the process whose caption is the text (a visible one unless bHiddenToo);
// null without one.
HWND FindProcessWindow(DWORD pid, const char* caption, bool bHiddenToo = false);
// Text of a static control of any visible dialog of the process (a message box's text).
std::string MessageBoxText(DWORD pid, HWND* pBox = nullptr);
std::string WindowText(HWND hWnd);

struct ListRow
{
    std::string text;
    std::string column1;
    int image = -1;
    LPARAM data = 0;
};
std::vector<ListRow> ListRows(HWND hList);
std::vector<std::string> ListTexts(HWND hList);
RECT ListRowScreenRect(HWND hList, int row);

// Children of a tree item (TVI_ROOT for the top level).
std::vector<HTREEITEM> TreeChildren(HWND hTree, HTREEITEM hParent);
std::string TreeItemText(HWND hTree, HTREEITEM hItem);
LPARAM TreeItemData(HWND hTree, HTREEITEM hItem);
int TreeItemChildrenFlag(HWND hTree, HTREEITEM hItem);
// Empty when the item is not shown (its parent collapsed).
RECT TreeItemScreenRect(HWND hTree, HTREEITEM hItem);
HTREEITEM TreeFind(HWND hTree, HTREEITEM hParent, const std::string& text);
// The window with the keyboard focus in the thread of the given window; null for none.
HWND FocusOf(HWND hWnd);
// Clicks the item and waits until it is the tree's selected item with the keyboard focus, so that
// keys pressed next reach it.
bool ClickTreeItem(HWND hTree, HTREEITEM hItem);
std::vector<std::string> TreeTexts(HWND hTree, HTREEITEM hParent);

// What the X display shows, not only what the control holds: the item is expanded and each of its
// children (each row of the list) lies in the client area with its text drawn on the screen there.
// Pending paints are made first.
bool TreeItemsShown(HWND hTree, HTREEITEM hParent);
bool ListRowsShown(HWND hList);

// Bytes of the other process's memory.
bool ReadRemote(DWORD pid, const void* address, void* buffer, size_t size);

// Real input.
POINT Center(const RECT& r);
void MoveMouse(POINT screen);
void Click(POINT screen);
void DoubleClick(POINT screen);
void RightClick(POINT screen);
// A visible pop-up menu of the process.
bool PopupMenuShown(DWORD pid);
// Presses at `from`, moves in steps to `to`; `beforeRelease` runs while the button is still down.
void Drag(POINT from, POINT to, const std::function<void()>& beforeRelease = {});
void PressKey(WORD vk);
// A key pressed while another (a modifier such as VK_MENU) is held down.
void PressKeyWith(WORD modifier, WORD vk);
// Waits until the window's program waits for input with none left to take.
void WaitUntilIdle(HWND hWnd);
void ClickButton(HWND hDialog, int id);

// The screen under the window, as the X display shows it, into a .png file named by its Unix path;
// returns once the file is complete (false when it is not within 30 s).
bool SaveScreenPng(HWND hWnd, const std::string& unixPath);

} // namespace remoteui
