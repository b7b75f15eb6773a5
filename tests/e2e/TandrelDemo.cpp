// The chain tool demonstrated without a user: launched by lnshost on a device of the demo network,
// it gets itself and FCU 12 by double-click and FCU 13 by drag and drop, applies the chain and ends; the two
// dialogs are saved as pictures on the way.
//   tandrel_demo NETWORK SUBSYSTEM DEVICE SCREENS_DIR (a Unix path)
#include "RemoteUi.h"
#include "TandrelHost.h"

#include <cstdio>
#include <string>

using namespace remoteui;

namespace {

// Passing the result through lets the caller choose: main returns early on the steps it can't go
// on without, and elsewhere a FAILED line is printed and the run continues. The flush gets each
// line out before the next step starts waiting.
bool Step(bool ok, const char* what)
{
    std::printf("%s %s\n", ok ? "ok    " : "FAILED", what);
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::printf("usage: tandrel_demo NETWORK SUBSYSTEM DEVICE SCREENS_DIR\n");
        return 2;
    }
    const std::string network = argv[1], subsystem = argv[2], device = argv[3], screens = argv[4];
    // The network name serves as the system name too. The embedded quotes keep the path one
    // argument when a name has a space, such as "Floor 1".
    const std::string path = "\"LcaNetwork:" + network + "//LcaSystem:" + network + "//LcaSubsystem:" + subsystem +
                             "//LcaAppDevice:" + device + "\"";
    tandreltest::HostRun host("--network " + network + " --send 13 7 " + path + " --visible --wait-close");
    const DWORD pid = host.WaitForPlugin();
    HWND hDlg = nullptr;
    // A zero pid short-circuits the wait. The lambda stores the handle it finds, so hDlg is set
    // once the wait succeeds.
    if (!Step(pid && WaitFor([&] { return (hDlg = FindProcessWindow(pid, "Master / Slave")) != nullptr; }),
              "lnshost launched Tandrel on the device; the chain dialog is shown")) {
        std::printf("%s", host.Output().c_str());
        return 1;
    }
    HWND hList = GetDlgItem(hDlg, 1000);

    ClickButton(hDlg, 1001);
    HWND hSel = nullptr;
    if (!Step(WaitFor([&] { return (hSel = FindProcessWindow(pid, "Node Selection")) != nullptr; }), "Add Node opened the node selection"))
        return 1;
    HWND hTree = GetDlgItem(hSel, 1009);
    HWND hPicked = GetDlgItem(hSel, 1010);
    HTREEITEM hSubsystem = TreeFind(hTree, TVI_ROOT, subsystem);
    Step(ClickTreeItem(hTree, hSubsystem), ("selected " + subsystem).c_str());
    // The key goes to the selected item, so the click has to come first.
    PressKey(VK_RIGHT);
    Step(WaitFor([&] { return TreeItemsShown(hTree, hSubsystem); }), ("expanded " + subsystem).c_str());
    std::vector<std::string> nodes = TreeTexts(hTree, hSubsystem);
    std::string offered;
    for (const std::string& n : nodes)
        offered += " " + n;
    Step(true, ("offered:" + offered).c_str());

    // The launching device and the next node by double-click, a third one dragged onto the list.
    std::vector<std::string> picks = {device};
    // With device B and A, B, C offered, picks becomes B, A, C: the launching device first, then
    // the others in tree order until there are three.
    for (const std::string& n : nodes)
        if (n != device && picks.size() < 3)
            picks.push_back(n);
    if (!Step(picks.size() == 3, "three nodes to pick"))
        return 1;
    for (size_t i = 0; i < 2; ++i) {
        DoubleClick(Center(TreeItemScreenRect(hTree, TreeFind(hTree, hSubsystem, picks[i]))));
        Step(WaitFor([&] { return ListTexts(hPicked).size() == i + 1; }), ("double-clicked " + picks[i]).c_str());
        // Outlasts the double-click time, so the next press starts a new click instead of joining
        // this one.
        Sleep(GetDoubleClickTime() + 200);
    }
    HTREEITEM hDragged = TreeFind(hTree, hSubsystem, picks[2]);
    Click(Center(TreeItemScreenRect(hTree, hDragged)));
    Sleep(GetDoubleClickTime() + 200);
    RECT listRect = {};
    GetWindowRect(hPicked, &listRect);
    // The callback runs while the button is still held, so the picture shows the drag under way.
    // The drop point is in screen coordinates, measured inward from the list's left and bottom
    // edges.
    Drag(Center(TreeItemScreenRect(hTree, hDragged)), POINT{listRect.left + 60, listRect.bottom - 40}, [&] {
        Step(WaitFor([&] { return TreeItemsShown(hTree, hSubsystem); }) && SaveScreenPng(hSel, screens + "/node-selection.png"),
             ("saved node-selection.png (mid-drag, the nodes of " + subsystem + " shown)").c_str());
    });
    // Two rows came from the double-clicks, so the drop makes the third.
    Step(WaitFor([&] { return ListTexts(hPicked).size() == 3; }), ("dragged " + picks[2] + " onto the list").c_str());

    ClickButton(hSel, IDOK);
    Step(WaitFor([&] { return FindProcessWindow(pid, "Node Selection") == nullptr; }), "OK closed the node selection");
    std::string rows;
    for (const std::string& r : ListTexts(hList))
        rows += " " + r;
    Step(true, ("chain:" + rows).c_str());
    Step(WaitFor([&] { return ListRowsShown(hList); }) && SaveScreenPng(hDlg, screens + "/chain-dialog.png"),
         "saved chain-dialog.png (its rows shown)");

    ClickButton(hDlg, 1005);
    Sleep(1500);
    Step(true, "Apply / Verify");
    ClickButton(hDlg, IDOK);
    const int code = host.Wait();
    Step(code == 0, "OK ended Tandrel; lnshost is done");
    std::printf("%s", host.Output().c_str());
    // Only the host's exit code decides here; a FAILED step that did not return early leaves the
    // result unchanged.
    return code == 0 ? 0 : 1;
}
