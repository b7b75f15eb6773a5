/*
 * Provides the steps that tests of the chain dialog share: each sends real input and then polls
 * the dialogs' contents, so the next step starts from a known state. WaitForChainDialog comes
 * first because it fills the ChainUi that the others read, and OpenNodeSelection supplies the
 * window and tree item that PickNode needs. A failed ASSERT leaves only the current function, so
 * callers must check for fatal failures themselves.
 */
#include "TandrelChainUi.h"

#include "RemoteUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace remoteui;

namespace tandreltest {

void WaitForChainDialog(HostRun& host, ChainUi& ui)
{
    ui.pid = host.WaitForPlugin();
    ASSERT_NE(0u, ui.pid) << host.Output();
    ASSERT_TRUE(WaitFor([&] { return (ui.hDlg = FindProcessWindow(ui.pid, "Master / Slave")) != nullptr; })) << host.Output();
    ui.hList = GetDlgItem(ui.hDlg, kList);
    // Shown is not yet ready: input waits until the program has done showing it.
    WaitUntilIdle(ui.hDlg);
}

bool WaitForEnd(DWORD pid, DWORD timeoutMs)
{
    return WaitFor([&] {
        const std::vector<DWORD> running = TandrelProcesses();
        return std::find(running.begin(), running.end(), pid) == running.end();
    }, timeoutMs);
}

// Gives -1 while no row is marked.
int SelectionMark(HWND hList)
{
    return int(SendMessageA(hList, LVM_GETSELECTIONMARK, 0, 0));
}

void RemoveRow(const ChainUi& ui, int row)
{
    const size_t nBefore = ListTexts(ui.hList).size();
    Click(Center(ListRowScreenRect(ui.hList, row)));
    ASSERT_TRUE(WaitFor([&] { return SelectionMark(ui.hList) == row; }))
        << "the click on row " << row << " marked row " << SelectionMark(ui.hList) << "; foreground "
        << (GetForegroundWindow() == ui.hDlg ? "the chain dialog" : "another window");
    ClickButton(ui.hDlg, kRemoveNode);
    ASSERT_TRUE(WaitFor([&] { return ListTexts(ui.hList).size() == nBefore - 1; }))
        << "Remove Node took no row; foreground " << (GetForegroundWindow() == ui.hDlg ? "the chain dialog" : "another window");
}

void OpenNodeSelection(const ChainUi& ui, HWND& hSel, HTREEITEM& hFloor1)
{
    ClickButton(ui.hDlg, kAddNode);
    ASSERT_TRUE(WaitFor([&] { return (hSel = FindProcessWindow(ui.pid, "Node Selection")) != nullptr; }));
    HWND hTree = GetDlgItem(hSel, kTree);
    hFloor1 = TreeFind(hTree, TVI_ROOT, "Floor 1");
    ASSERT_NE(nullptr, hFloor1);
    ASSERT_TRUE(ClickTreeItem(hTree, hFloor1));
    // The right arrow expands the selected item, which works only because ClickTreeItem has
    // confirmed selection and focus.
    PressKey(VK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return TreeChildren(hTree, hFloor1).size() == 4; }));
}

void PickNode(HWND hSel, HTREEITEM hFloor1, const char* name)
{
    HWND hTree = GetDlgItem(hSel, kTree);
    HWND hPicked = GetDlgItem(hSel, kSelected);
    const size_t nBefore = ListTexts(hPicked).size();
    DoubleClick(Center(TreeItemScreenRect(hTree, TreeFind(hTree, hFloor1, name))));
    ASSERT_TRUE(WaitFor([&] { return ListTexts(hPicked).size() == nBefore + 1; })) << name;
    // Outlasts the double-click time, so the next pick's first press is not joined to this one.
    Sleep(GetDoubleClickTime() + 200);
}

void Screenshot(HWND hWnd, const char* name)
{
    // Without the variable nothing is saved, and a failed picture does not fail the test.
    if (const char* dir = std::getenv("TANDREL_SCREENS"))
        SaveScreenPng(hWnd, std::string(dir) + "/" + name);
}

} // namespace tandreltest
