// The chain dialog of a Tandrel that lnshost launched, worked as a user works it: its controls,
// waiting for it, removing rows, picking nodes in the node selection, pictures of it.
#pragma once

#include "TandrelHost.h"

#include <windows.h>
#include <commctrl.h>

namespace tandreltest {

enum { kList = 1000, kAddNode = 1001, kRemoveNode = 1002, kMoveUp = 1003, kMoveDown = 1004, kApply = 1005 };
enum { kTree = 1009, kSelected = 1010 };

// Tandrel launched by lnshost on a device, shown: its process and its chain dialog.
struct ChainUi
{
    DWORD pid = 0;
    HWND hDlg = nullptr;
    HWND hList = nullptr;
};

void WaitForChainDialog(HostRun& host, ChainUi& ui);
// Waits until the Tandrel process has ended.
bool WaitForEnd(DWORD pid, DWORD timeoutMs = 15000);
int SelectionMark(HWND hList);
// A click on the row marks it; Remove Node then takes it out of the chain.
void RemoveRow(const ChainUi& ui, int row);
// Add Node, and Floor 1 (four nodes of the launching device's kind) expanded in the node selection.
void OpenNodeSelection(const ChainUi& ui, HWND& hSel, HTREEITEM& hFloor1);
// A node of Floor 1 picked by a double-click: one more picked row.
void PickNode(HWND hSel, HTREEITEM hFloor1, const char* name);
// With TANDREL_SCREENS naming a Unix folder, the window as shown into a .png file there.
void Screenshot(HWND hWnd, const char* name);

} // namespace tandreltest
