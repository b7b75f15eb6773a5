// Tandrel out of process, launched by the LNS host stand-in and worked with real mouse and
// keyboard input: the stored chain, the node-selection dialog, editing the chain, applying it.
#include "ChainTestSupport.h"
#include "RemoteUi.h"
#include "TandrelHost.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

using namespace remoteui;
using tandreltest::DevicePath;
using tandreltest::HostRun;

namespace {

const char kNetwork[] = R"({"network": "Chain", "system": "ChainSys",
  "subsystems": [
    {"name": "Floor 1",
     "devices": [{"name": "M", "interface": "Ombrel1"}, {"name": "S1", "interface": "Ombrel1"},
                 {"name": "P8", "interface": "PELL8"}, {"name": "S2", "interface": "Ombrel1"}],
     "subsystems": [{"name": "Zone A", "devices": [{"name": "S5", "interface": "Ombrel1"}]}]},
    {"name": "Floor 2", "devices": [{"name": "S3", "interface": "Ombrel1"}, {"name": "S4", "interface": "Ombrel1"},
                                    {"name": "P7", "interface": "PELL7"}]},
    {"name": "Empty"}
  ]})";

// Images of the chain dialog's rows.
const int kMasterImage = 0;
const int kSlaveImage = 1;

enum { kList = 1000, kAddNode = 1001, kRemoveNode = 1002, kMoveUp = 1003, kMoveDown = 1004, kApply = 1005 };
enum { kTree = 1009, kSelected = 1010 };

std::vector<int> Images(HWND hList)
{
    std::vector<int> images;
    for (const ListRow& row : ListRows(hList))
        images.push_back(row.image);
    return images;
}

// With TANDREL_SCREENS naming a Unix folder, the window as shown into a .png file there.
void Screenshot(HWND hWnd, const char* name)
{
    if (const char* dir = std::getenv("TANDREL_SCREENS"))
        SaveScreenPng(hWnd, std::string(dir) + "/" + name);
}

// Selects a tree item with a click, then waits so that the next press is no double-click.
void SelectTreeItem(HWND hTree, HTREEITEM hItem)
{
    Click(Center(TreeItemScreenRect(hTree, hItem)));
    Sleep(GetDoubleClickTime() + 200);
}

class TandrelGuiTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The COM class and plug-in key of the Tandrel.exe beside the test.
        ASSERT_EQ(0u, tandreltest::RunToEnd("\"" + testsupport::ModuleDir() + "Tandrel.exe\" /regserver"));
    }

    TandrelGuiTest() : net(kNetwork) {}

    // Stores a chain on its members as the chain core does.
    void StoreChain(std::initializer_list<const char*> names)
    {
        auto tree = net.NewTree(*names.begin());
        CTandrelChain chain;
        chain.m_pNodeTree = tree.get();
        CNodeChain nodes;
        for (const char* name : names)
            nodes.push_back(tree->GetNodeByHandle(net.Handle(name)));
        ASSERT_TRUE(chain.StoreChainDataAll(nodes));
    }

    // Applies the chain in this process, with the chain core.
    void ApplyHere(std::initializer_list<const char*> names)
    {
        auto tree = net.NewTree(*names.begin());
        CTandrelChain chain;
        chain.m_pNodeTree = tree.get();
        for (const char* name : names)
            chain.m_newChain.push_back(tree->GetNodeByHandle(net.Handle(name)));
        chain.Apply();
    }

    struct State
    {
        std::set<std::string> connections;
        std::map<std::string, std::string> records, roles;
        bool operator==(const State& o) const { return connections == o.connections && records == o.records && roles == o.roles; }
    };
    State Snapshot(std::initializer_list<const char*> names)
    {
        State s;
        s.connections = tandreltest::ReadDatabase([&] { return net.Connections(); });
        for (const char* name : names) {
            s.records[name] = tandreltest::ReadDatabase([&] { return net.Record(name); });
            s.roles[name] = tandreltest::ReadDatabase([&] { return net.RoleHex(name); });
        }
        return s;
    }

    chaintest::ChainNetwork net;
};

} // namespace

TEST_F(TandrelGuiTest, PickOrderApplyAndEndThroughTheDialogs)
{
    StoreChain({"M", "S2"});
    HostRun host("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --visible --wait-close");
    const DWORD pid = host.WaitForPlugin();
    ASSERT_NE(0u, pid) << host.Output();
    HWND hDlg = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hDlg = FindProcessWindow(pid, "Master / Slave")) != nullptr; })) << host.Output();
    HWND hList = GetDlgItem(hDlg, kList);

    // The stored chain, master first.
    EXPECT_EQ((std::vector<std::string>{"M", "S2"}), ListTexts(hList));
    EXPECT_EQ((std::vector<int>{kMasterImage, kSlaveImage}), Images(hList));
    EXPECT_EQ("Floor 1", ListRows(hList).at(0).column1);

    // Add Node: subsystems, then on expansion nested subsystems and the nodes of M's kind only.
    ClickButton(hDlg, kAddNode);
    HWND hSel = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hSel = FindProcessWindow(pid, "Node Selection")) != nullptr; }));
    HWND hTree = GetDlgItem(hSel, kTree);
    HWND hPicked = GetDlgItem(hSel, kSelected);
    EXPECT_EQ((std::vector<std::string>{"Floor 1", "Floor 2", "Empty"}), TreeTexts(hTree, TVI_ROOT));
    HTREEITEM hEmpty = TreeFind(hTree, TVI_ROOT, "Empty");
    EXPECT_EQ(0, TreeItemChildrenFlag(hTree, hEmpty)) << "no button without subsystems or nodes";
    EXPECT_EQ(0, TreeItemData(hTree, hEmpty));

    HTREEITEM hFloor1 = TreeFind(hTree, TVI_ROOT, "Floor 1");
    ASSERT_NE(nullptr, hFloor1);
    Click(Center(TreeItemScreenRect(hTree, hFloor1)));
    PressKey(VK_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return TreeChildren(hTree, hFloor1).size() == 4; }));
    EXPECT_EQ((std::vector<std::string>{"Zone A", "M", "S1", "S2"}), TreeTexts(hTree, hFloor1));
    PressKey(VK_LEFT);
    PressKey(VK_RIGHT);
    EXPECT_EQ(4u, TreeChildren(hTree, hFloor1).size()) << "a second expansion inserts nothing";

    // A double-click adds S1; S2 is dragged onto the list.
    DoubleClick(Center(TreeItemScreenRect(hTree, TreeFind(hTree, hFloor1, "S1"))));
    ASSERT_TRUE(WaitFor([&] { return ListTexts(hPicked).size() == 1; }));
    RECT pickedRect = {};
    GetWindowRect(hPicked, &pickedRect);
    POINT onList = {pickedRect.left + 60, pickedRect.bottom - 40};
    HTREEITEM hS2 = TreeFind(hTree, hFloor1, "S2");
    SelectTreeItem(hTree, hS2);
    Drag(Center(TreeItemScreenRect(hTree, hS2)), onList, [&] { Screenshot(hSel, "node-selection-mid-drag.png"); });
    ASSERT_TRUE(WaitFor([&] { return ListTexts(hPicked).size() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"S1", "S2"}), ListTexts(hPicked));
    EXPECT_EQ("Floor 1", ListRows(hPicked).at(0).column1);

    // S1 dropped again: the message, the mark on its row, nothing added.
    HTREEITEM hS1 = TreeFind(hTree, hFloor1, "S1");
    SelectTreeItem(hTree, hS1);
    Drag(Center(TreeItemScreenRect(hTree, hS1)), onList);
    HWND hBox = nullptr;
    ASSERT_TRUE(WaitFor([&] { return MessageBoxText(pid, &hBox) == "Item already part of selection"; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return MessageBoxText(pid).empty(); }));
    EXPECT_EQ(0, int(SendMessageA(hPicked, LVM_GETSELECTIONMARK, 0, 0)));
    EXPECT_EQ(2u, ListTexts(hPicked).size());

    // A drop beside the list adds nothing and says nothing.
    HTREEITEM hM = TreeFind(hTree, hFloor1, "M");
    SelectTreeItem(hTree, hM);
    RECT treeRect = {};
    GetWindowRect(hTree, &treeRect);
    const POINT fromM = Center(TreeItemScreenRect(hTree, hM));
    Drag(fromM, POINT{fromM.x, treeRect.bottom + 12});
    Sleep(300);
    EXPECT_TRUE(MessageBoxText(pid).empty());
    EXPECT_EQ(2u, ListTexts(hPicked).size());

    // A picked node leaves the list through the context menu of its row, or by a double-click.
    for (int how = 0; how < 2; ++how) {
        DoubleClick(Center(TreeItemScreenRect(hTree, hM)));
        ASSERT_TRUE(WaitFor([&] { return ListTexts(hPicked).size() == 3; })) << how;
        Sleep(GetDoubleClickTime() + 200);
        const POINT row = Center(ListRowScreenRect(hPicked, 2));
        if (how == 0) {
            Click(row);
            RightClick(row);
            ASSERT_TRUE(WaitFor([&] { return PopupMenuShown(pid); }));
            PressKey(VK_DOWN);
            PressKey(VK_RETURN);
        } else {
            DoubleClick(row);
        }
        ASSERT_TRUE(WaitFor([&] { return ListTexts(hPicked).size() == 2; })) << how;
        EXPECT_EQ((std::vector<std::string>{"S1", "S2"}), ListTexts(hPicked)) << how;
    }

    // OK: the picked nodes join the chain in order; S2, already a row, is passed over.
    ClickButton(hSel, IDOK);
    ASSERT_TRUE(WaitFor([&] { return FindProcessWindow(pid, "Node Selection") == nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return ListTexts(hList).size() == 3; }));
    EXPECT_EQ((std::vector<std::string>{"M", "S2", "S1"}), ListTexts(hList));

    // Move Up, Move Down: images are chosen where rows are inserted.
    Click(Center(ListRowScreenRect(hList, 1)));
    ClickButton(hDlg, kMoveUp);
    EXPECT_EQ((std::vector<std::string>{"S2", "M", "S1"}), ListTexts(hList));
    EXPECT_EQ((std::vector<int>{kMasterImage, kSlaveImage, kSlaveImage}), Images(hList));
    EXPECT_EQ(0, int(SendMessageA(hList, LVM_GETSELECTIONMARK, 0, 0)));
    ClickButton(hDlg, kMoveDown);
    EXPECT_EQ((std::vector<std::string>{"M", "S2", "S1"}), ListTexts(hList));
    EXPECT_EQ((std::vector<int>{kMasterImage, kSlaveImage, kSlaveImage}), Images(hList));
    EXPECT_EQ(1, int(SendMessageA(hList, LVM_GETSELECTIONMARK, 0, 0)));
    Screenshot(hDlg, "chain-dialog.png");

    // Apply / Verify writes what the chain core computes for M, S2, S1.
    ClickButton(hDlg, kApply);
    ASSERT_TRUE(WaitFor([&] { return tandreltest::ReadDatabase([&] { return net.Record("S1"); }) != "(none)"; })) << "the chain record reaches the last member";
    ASSERT_TRUE(WaitFor([&] { return tandreltest::ReadDatabase([&] { return net.RoleHex("S1"); }) != "0000"; }));
    Sleep(500);
    const State applied = Snapshot({"M", "S1", "S2", "S3"});
    EXPECT_FALSE(applied.connections.empty());
    EXPECT_EQ(applied.records.at("M"), applied.records.at("S1"));
    EXPECT_EQ(applied.records.at("M"), applied.records.at("S2"));
    EXPECT_EQ("(none)", applied.records.at("S3"));
    EXPECT_NE(applied.roles.at("M"), applied.roles.at("S1"));
    EXPECT_EQ(applied.roles.at("S2"), applied.roles.at("S1"));
    ApplyHere({"M", "S2", "S1"});
    EXPECT_TRUE(applied == Snapshot({"M", "S1", "S2", "S3"})) << "the same chain applied by the chain core changes nothing";

    // Remove row 0: the former row 1 keeps its slave image.
    Click(Center(ListRowScreenRect(hList, 0)));
    ClickButton(hDlg, kRemoveNode);
    EXPECT_EQ((std::vector<std::string>{"S2", "S1"}), ListTexts(hList));
    EXPECT_EQ((std::vector<int>{kSlaveImage, kSlaveImage}), Images(hList));

    // Escape only hides; shown again, the Enter key (OK) ends the program.
    SetForegroundWindow(hDlg);
    PressKey(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(hDlg); }));
    ShowWindow(hDlg, SW_SHOW);
    SetForegroundWindow(hDlg);
    RECT listRect = {};
    GetWindowRect(hList, &listRect);
    Click(POINT{listRect.left + 40, listRect.bottom - 20});
    PressKey(VK_RETURN);
    EXPECT_EQ(0, host.Wait()) << host.Output();
    EXPECT_TRUE(WaitFor([&] {
        const std::vector<DWORD> running = tandreltest::TandrelProcesses();
        return std::find(running.begin(), running.end(), pid) == running.end();
    }));
}
