// Tandrel out of process, launched by the LNS host stand-in and worked with real mouse and
// keyboard input: the stored chain, the node-selection dialog, editing the chain, applying it.
#include "ChainTestSupport.h"
#include "NetworkJson.h"
#include "PluginDriver.h"
#include "RemoteUi.h"
#include "TandrelChainUi.h"
#include "TandrelHost.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <set>

using namespace remoteui;
using namespace tandreltest;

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

std::vector<int> Images(HWND hList)
{
    std::vector<int> images;
    for (const ListRow& row : ListRows(hList))
        images.push_back(row.image);
    return images;
}

// Selects a tree item with a click, then waits so that the next press is no double-click.
void SelectTreeItem(HWND hTree, HTREEITEM hItem)
{
    Click(Center(TreeItemScreenRect(hTree, hItem)));
    Sleep(GetDoubleClickTime() + 200);
}

// The rows the list control reports selected.
std::vector<int> SelectedRows(HWND hList)
{
    std::vector<int> rows;
    const int nRows = int(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nRows; ++i)
        if (SendMessageA(hList, LVM_GETITEMSTATE, WPARAM(i), LVIS_SELECTED) & LVIS_SELECTED)
            rows.push_back(i);
    return rows;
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
    ASSERT_TRUE(ClickTreeItem(hTree, hFloor1));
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

    // The Enter key (OK) ends the program.
    SetForegroundWindow(hDlg);
    RECT listRect = {};
    GetWindowRect(hList, &listRect);
    Click(POINT{listRect.left + 40, listRect.bottom - 20});
    PressKey(VK_RETURN);
    EXPECT_EQ(0, host.Wait()) << host.Output();
    EXPECT_TRUE(WaitForEnd(pid));
}

TEST_F(TandrelGuiTest, TheRowAtTheSelectionMarkIsShownSelected)
{
    StoreChain({"M", "S1", "S2"});
    HostRun host("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --visible --wait-close");
    ChainUi ui;
    ASSERT_NO_FATAL_FAILURE(WaitForChainDialog(host, ui));
    ASSERT_EQ((std::vector<std::string>{"M", "S1", "S2"}), ListTexts(ui.hList));
    Click(Center(ListRowScreenRect(ui.hList, 1)));
    ASSERT_EQ((std::vector<int>{1}), SelectedRows(ui.hList));

    // After each move the mark and the one row shown selected are the moved row.
    struct Move { int button; std::vector<std::string> rows; int mark; const char* screen; };
    const Move moves[] = {{kMoveUp, {"S1", "M", "S2"}, 0, "chain-dialog-after-move-up.png"},
                          {kMoveDown, {"M", "S1", "S2"}, 1, nullptr},
                          {kMoveDown, {"M", "S2", "S1"}, 2, nullptr}};
    for (const Move& move : moves) {
        ClickButton(ui.hDlg, move.button);
        EXPECT_TRUE(WaitFor([&] { return ListTexts(ui.hList) == move.rows && SelectionMark(ui.hList) == move.mark; }))
            << move.mark;
        EXPECT_EQ((std::vector<int>{move.mark}), SelectedRows(ui.hList)) << move.mark;
        if (move.screen)
            Screenshot(ui.hDlg, move.screen);
    }

    // The node selection: with S2's row selected, S1 picked again moves the mark to S1's row,
    // which is then the row shown selected.
    HWND hSel = nullptr;
    HTREEITEM hFloor1 = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenNodeSelection(ui, hSel, hFloor1));
    HWND hPicked = GetDlgItem(hSel, kSelected);
    ASSERT_NO_FATAL_FAILURE(PickNode(hSel, hFloor1, "S1"));
    ASSERT_NO_FATAL_FAILURE(PickNode(hSel, hFloor1, "S2"));
    Click(Center(ListRowScreenRect(hPicked, 1)));
    ASSERT_EQ((std::vector<int>{1}), SelectedRows(hPicked));
    ASSERT_EQ(1, SelectionMark(hPicked));
    Sleep(GetDoubleClickTime() + 200);
    HWND hTree = GetDlgItem(hSel, kTree);
    DoubleClick(Center(TreeItemScreenRect(hTree, TreeFind(hTree, hFloor1, "S1"))));
    ASSERT_TRUE(WaitFor([&] { return MessageBoxText(ui.pid) == "Item already part of selection"; }));
    PressKey(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return MessageBoxText(ui.pid).empty() && SelectionMark(hPicked) == 0; }));
    EXPECT_EQ((std::vector<int>{0}), SelectedRows(hPicked));
    EXPECT_EQ((std::vector<std::string>{"S1", "S2"}), ListTexts(hPicked));

    ClickButton(hSel, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return FindProcessWindow(ui.pid, "Node Selection") == nullptr; }));
    PostMessageA(ui.hDlg, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0, host.Wait()) << host.Output();
}

TEST_F(TandrelGuiTest, PickedNodesJoinTheChainInOrderUpToTheLastPicked)
{
    StoreChain({"M", "S3"});
    HostRun host("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --visible --wait-close");
    ChainUi ui;
    ASSERT_NO_FATAL_FAILURE(WaitForChainDialog(host, ui));
    ASSERT_EQ((std::vector<std::string>{"M", "S3"}), ListTexts(ui.hList));

    // S2, then M (a row already), then S1 last.
    HWND hSel = nullptr;
    HTREEITEM hFloor1 = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenNodeSelection(ui, hSel, hFloor1));
    for (const char* name : {"S2", "M", "S1"})
        ASSERT_NO_FATAL_FAILURE(PickNode(hSel, hFloor1, name));
    EXPECT_EQ((std::vector<std::string>{"S2", "M", "S1"}), ListTexts(GetDlgItem(hSel, kSelected)));
    ClickButton(hSel, IDOK);
    ASSERT_TRUE(WaitFor([&] { return FindProcessWindow(ui.pid, "Node Selection") == nullptr; }));
    EXPECT_TRUE(WaitFor([&] { return ListTexts(ui.hList).size() >= 4; }));
    EXPECT_EQ((std::vector<std::string>{"M", "S3", "S2", "S1"}), ListTexts(ui.hList));

    PostMessageA(ui.hDlg, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0, host.Wait()) << host.Output();
}

TEST_F(TandrelGuiTest, MembersRemovedFromTheOpeningChainAreTakenOutOfItOnApply)
{
    // S2 and S3 leave the opening chain M, S1, S2, S3: both end unbound, without chain text and
    // off, not as a chain of their own.
    ApplyHere({"M", "S1", "S2", "S3"});
    auto bound = [](const std::set<std::string>& connections, const std::string& device) {
        return std::any_of(connections.begin(), connections.end(), [&](const std::string& c) { return c.find(device + ".") != std::string::npos; });
    };
    const State before = Snapshot({"M", "S1", "S2", "S3"});
    for (const char* name : {"S2", "S3"}) {
        ASSERT_TRUE(bound(before.connections, name)) << name;
        ASSERT_NE("0000", before.roles.at(name)) << name;
        ASSERT_EQ(before.records.at("M"), before.records.at(name)) << name;
    }

    HostRun host("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --visible --wait-close");
    ChainUi ui;
    ASSERT_NO_FATAL_FAILURE(WaitForChainDialog(host, ui));
    ASSERT_EQ((std::vector<std::string>{"M", "S1", "S2", "S3"}), ListTexts(ui.hList));
    for (int row : {3, 2})
        ASSERT_NO_FATAL_FAILURE(RemoveRow(ui, row));
    ASSERT_EQ((std::vector<std::string>{"M", "S1"}), ListTexts(ui.hList));
    ClickButton(ui.hDlg, kApply);
    EXPECT_TRUE(WaitFor([&] {
        return tandreltest::ReadDatabase([&] { return net.Record("S2") + "/" + net.Record("S3"); }) == "/";
    }));
    // OK is handled after the apply: when the program has ended, the apply is done.
    PostMessageA(ui.hDlg, WM_COMMAND, IDOK, 0);
    ASSERT_EQ(0, host.Wait()) << host.Output();

    const State after = Snapshot({"M", "S1", "S2", "S3"});
    for (const char* name : {"S2", "S3"}) {
        EXPECT_EQ("", after.records.at(name)) << name;
        EXPECT_EQ("0000", after.roles.at(name)) << name;
        EXPECT_FALSE(bound(after.connections, name)) << name;
    }
    EXPECT_EQ(after.records.at("M"), after.records.at("S1"));
    EXPECT_NE(before.records.at("M"), after.records.at("M"));
}

TEST_F(TandrelGuiTest, EnterPressesTheFocusedButtonAndOtherwiseEndsAsOk)
{
    StoreChain({"M", "S1"});
    HostRun host("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --visible --wait-close");
    ChainUi ui;
    ASSERT_NO_FATAL_FAILURE(WaitForChainDialog(host, ui));
    const HWND hAddNode = GetDlgItem(ui.hDlg, kAddNode);
    const HWND hApply = GetDlgItem(ui.hDlg, kApply);

    // However Node Selection closes, the focus is back on Add Node and Enter opens it again.
    struct Way { const char* name; void (*close)(HWND); };
    const Way ways[] = {
        {"Cancel", [](HWND hSel) { ClickButton(hSel, IDCANCEL); }},
        {"Escape", [](HWND hSel) { WaitUntilIdle(hSel); PressKey(VK_ESCAPE); }},
        {"OK", [](HWND hSel) { ClickButton(hSel, IDOK); }},
    };
    ClickButton(ui.hDlg, kAddNode);
    for (const Way& way : ways) {
        HWND hSel = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hSel = FindProcessWindow(ui.pid, "Node Selection")) != nullptr; }))
            << "before closing with " << way.name << "; Tandrel " << (WaitForEnd(ui.pid, 0) ? "ended" : "runs");
        way.close(hSel);
        ASSERT_TRUE(WaitFor([&] { return FindProcessWindow(ui.pid, "Node Selection") == nullptr; })) << way.name;
        ASSERT_TRUE(WaitFor([&] { return FocusOf(ui.hDlg) == hAddNode; })) << way.name;
        EXPECT_EQ((std::vector<std::string>{"M", "S1"}), ListTexts(ui.hList)) << way.name;
        WaitUntilIdle(ui.hDlg);
        PressKey(VK_RETURN);
    }
    HWND hSel = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hSel = FindProcessWindow(ui.pid, "Node Selection")) != nullptr; }))
        << "after OK; Tandrel " << (WaitForEnd(ui.pid, 0) ? "ended" : "runs");
    ClickButton(hSel, IDCANCEL);
    ASSERT_TRUE(WaitFor([&] { return FindProcessWindow(ui.pid, "Node Selection") == nullptr && FocusOf(ui.hDlg) == hAddNode; }));

    // Tab to Apply / Verify (past Remove Node, Move Up, Move Down): Enter applies the chain.
    WaitUntilIdle(ui.hDlg);
    for (int i = 0; i < 4; ++i)
        PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(ui.hDlg) == hApply; }));
    ASSERT_EQ("0000", tandreltest::ReadDatabase([&] { return net.RoleHex("S1"); }));
    PressKey(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return tandreltest::ReadDatabase([&] { return net.RoleHex("S1"); }) != "0000"; }));
    WaitUntilIdle(ui.hDlg);
    EXPECT_FALSE(WaitForEnd(ui.pid, 0)) << "Enter on Apply / Verify ended the program";
    EXPECT_EQ((std::vector<std::string>{"M", "S1"}), ListTexts(ui.hList));

    // With the focus in the list Enter is OK, which ends the program.
    RECT listRect = {};
    GetWindowRect(ui.hList, &listRect);
    Click(POINT{listRect.left + 40, listRect.bottom - 20});
    ASSERT_TRUE(WaitFor([&] { return FocusOf(ui.hDlg) == ui.hList; }));
    PressKey(VK_RETURN);
    EXPECT_EQ(0, host.Wait()) << host.Output();
    EXPECT_TRUE(WaitForEnd(ui.pid));
}

// A mnemonic that two buttons share ("&Add Node" and "&Apply / Verify", "&Move Up" and "&Move Down")
// moves the focus on to the next of them and presses nothing; one that a button has alone presses it.
TEST_F(TandrelGuiTest, ASharedMnemonicMovesTheFocusPressingNothingAndALoneOnePressesItsButton)
{
    StoreChain({"M", "S1"});
    HostRun host("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --visible --wait-close");
    ChainUi ui;
    ASSERT_NO_FATAL_FAILURE(WaitForChainDialog(host, ui));
    auto button = [&](int id) { return GetDlgItem(ui.hDlg, id); };
    auto dump = [&] { return tandreltest::ReadDatabase([&] { return lnsdb::NetworkToJson(net.Database()); }); };
    auto written = [&] { return "; M's chain record now \"" + tandreltest::ReadDatabase([&] { return net.Record("M"); }) + "\""; };
    // Once the program has taken the key and answers again, no dialog of its own running.
    auto settled = [&] {
        WaitUntilIdle(ui.hDlg);
        DWORD_PTR result = 0;
        SendMessageTimeoutA(ui.hDlg, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &result);
        return FindProcessWindow(ui.pid, "Node Selection") == nullptr && MessageBoxText(ui.pid).empty();
    };

    // S2 picked and not applied; the focus is back on Add Node, then Tab to Remove Node.
    HWND hSel = nullptr;
    HTREEITEM hFloor1 = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenNodeSelection(ui, hSel, hFloor1));
    ASSERT_NO_FATAL_FAILURE(PickNode(hSel, hFloor1, "S2"));
    ClickButton(hSel, IDOK);
    ASSERT_TRUE(WaitFor([&] { return FindProcessWindow(ui.pid, "Node Selection") == nullptr && FocusOf(ui.hDlg) == button(kAddNode); }));
    ASSERT_EQ((std::vector<std::string>{"M", "S1", "S2"}), ListTexts(ui.hList));
    const std::string before = dump();
    WaitUntilIdle(ui.hDlg);
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(ui.hDlg) == button(kRemoveNode); }));

    // Alt+A to Apply / Verify, which looks the default as after Tab; again, on to Add Node.
    for (int to : {kApply, kAddNode}) {
        PressKeyWith(VK_MENU, 'A');
        EXPECT_TRUE(WaitFor([&] { return FocusOf(ui.hDlg) == button(to); })) << to;
        EXPECT_TRUE(settled()) << to << ": Alt+A opened a dialog";
        EXPECT_EQ(BS_DEFPUSHBUTTON, GetWindowLongA(button(to), GWL_STYLE) & BS_TYPEMASK) << to;
        EXPECT_TRUE(before == dump()) << to << ": Alt+A wrote to the database" << written();
        EXPECT_EQ((std::vector<std::string>{"M", "S1", "S2"}), ListTexts(ui.hList)) << to;
    }

    // From Add Node back to the list, S1 marked there by keys, then on to Move Up: Alt+M goes to Move
    // Down, moving no row.
    PressKeyWith(VK_SHIFT, VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(ui.hDlg) == ui.hList; }));
    PressKey(VK_HOME);
    PressKey(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return SelectionMark(ui.hList) == 1; }));
    for (int i = 0; i < 3; ++i)
        PressKey(VK_TAB);
    ASSERT_TRUE(WaitFor([&] { return FocusOf(ui.hDlg) == button(kMoveUp); }));
    PressKeyWith(VK_MENU, 'M');
    EXPECT_TRUE(WaitFor([&] { return FocusOf(ui.hDlg) == button(kMoveDown); }));
    EXPECT_TRUE(settled());
    EXPECT_EQ((std::vector<std::string>{"M", "S1", "S2"}), ListTexts(ui.hList)) << "Alt+M moved a row";
    EXPECT_EQ(1, SelectionMark(ui.hList));

    // Alt+R: Remove Node alone has R, and takes the marked row.
    PressKeyWith(VK_MENU, 'R');
    EXPECT_TRUE(WaitFor([&] { return ListTexts(ui.hList) == std::vector<std::string>{"M", "S2"}; }))
        << "Alt+R left " << ListTexts(ui.hList).size() << " rows";
    EXPECT_TRUE(before == dump()) << written();

    PostMessageA(ui.hDlg, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0, host.Wait()) << host.Output();
    EXPECT_TRUE(before == dump()) << "nothing was applied" << written();
}

TEST_F(TandrelGuiTest, EscapeOrClosingTheDialogEndsTheProgramAfterTheHostLetGoWritingNothing)
{
    StoreChain({"M", "S1", "S2"});
    const State before = Snapshot({"M", "S1", "S2", "S3"});
    // The window manager's close box asks the window to close as the system menu's Close does.
    struct Way { const char* name; void (*close)(HWND); };
    const Way ways[] = {
        {"Escape", [](HWND hDlg) { SetForegroundWindow(hDlg); PressKey(VK_ESCAPE); }},
        {"Alt+F4", [](HWND hDlg) { SetForegroundWindow(hDlg); PressKeyWith(VK_MENU, VK_F4); }},
        {"close box", [](HWND hDlg) { PostMessageA(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Way& way : ways) {
        HostRun host("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --visible --wait-close");
        ChainUi ui;
        ASSERT_NO_FATAL_FAILURE(WaitForChainDialog(host, ui));
        ASSERT_EQ((std::vector<std::string>{"M", "S1", "S2"}), ListTexts(ui.hList)) << way.name;
        // An edit that is never applied.
        ASSERT_NO_FATAL_FAILURE(RemoveRow(ui, 2)) << way.name;

        way.close(ui.hDlg);
        EXPECT_EQ(0, host.Wait(30000)) << way.name << ": " << host.Output();
        EXPECT_TRUE(WaitForEnd(ui.pid)) << way.name;
        EXPECT_TRUE(before == Snapshot({"M", "S1", "S2", "S3"})) << way.name;
    }
}

TEST_F(TandrelGuiTest, EscapeWhileTheHostHoldsTheObjectHidesTheDialogAndVisibleShowsItsRowsAgain)
{
    StoreChain({"M", "S1", "S2"});
    const State before = Snapshot({"M", "S1", "S2", "S3"});
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        const std::vector<DWORD> earlier = tandreltest::TandrelProcesses();
        lnshost::PluginDriver host("Tandrel.LNSPluginAPI");
        host.Create();
        host.Put("NetworkName", lnshost::PluginDriver::ValueOf("Chain"));
        const std::string path = DevicePath("Floor 1", "M");
        host.SendCommand(13, 7, path.substr(1, path.size() - 2));
        host.Put("Visible", lnshost::PluginDriver::ValueOf("true"));
        ChainUi ui;
        for (DWORD id : tandreltest::TandrelProcesses())
            if (std::find(earlier.begin(), earlier.end(), id) == earlier.end())
                ui.pid = id;
        ASSERT_NE(0u, ui.pid);
        ASSERT_TRUE(WaitFor([&] { return (ui.hDlg = FindProcessWindow(ui.pid, "Master / Slave")) != nullptr; }));
        ui.hList = GetDlgItem(ui.hDlg, kList);
        ASSERT_NO_FATAL_FAILURE(RemoveRow(ui, 2));

        // Hidden, and still serving the host, which shows it again with the rows the user left.
        SetForegroundWindow(ui.hDlg);
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(ui.hDlg); }));
        EXPECT_EQ("False", host.Get("Visible"));
        host.Put("Visible", lnshost::PluginDriver::ValueOf("true"));
        EXPECT_TRUE(IsWindowVisible(ui.hDlg));
        EXPECT_EQ("True", host.Get("Visible"));
        EXPECT_EQ((std::vector<std::string>{"M", "S1"}), ListTexts(ui.hList));

        // Hidden again; the host's release then ends the program.
        SetForegroundWindow(ui.hDlg);
        PressKey(VK_ESCAPE);
        ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(ui.hDlg); }));
        EXPECT_EQ("False", host.Get("Visible"));
        host.Release();
        EXPECT_TRUE(WaitForEnd(ui.pid, 30000));
    }
    CoUninitialize();
    EXPECT_TRUE(before == Snapshot({"M", "S1", "S2", "S3"}));
}
