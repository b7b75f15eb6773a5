// Tandrel launched by lnshost on FCU 11 of the demo network and applied three times in one opening,
// with real input: after each apply the network is what it is on a second demo network where
// Tandrel is closed and opened again before each apply of the same rows.
#include "RemoteUi.h"
#include "TandrelChainUi.h"
#include "TandrelHost.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

using namespace remoteui;
using namespace tandreltest;
using json = nlohmann::json;

namespace {

const char kRecord[] = "___TandrelChainData___";
const char kOff[] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
const char kMaster[] = "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
const char kSlave[] = "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
const char* const kFloor1[] = {"FCU 11", "FCU 12", "FCU 13", "FCU 14"};

// One edit of the chain dialog's rows, then Apply / Verify.
struct Edit
{
    const char* what;
    std::vector<const char*> picked;      // added with Add Node, in this order
    std::vector<int> removedRows;         // removed one after the other
    std::vector<std::string> rows;        // the rows applied
};
const Edit kEdits[] = {
    {"FCU 11 to FCU 14 added", {"FCU 11", "FCU 12", "FCU 13", "FCU 14"}, {}, {"FCU 11", "FCU 12", "FCU 13", "FCU 14"}},
    {"FCU 14 and FCU 13 removed", {}, {3, 2}, {"FCU 11", "FCU 12"}},
    {"FCU 12 removed, FCU 11 alone", {}, {1}, {"FCU 11"}},
};

// The demo network made fresh by lnshost in a databases folder of its own.
class DemoNetwork
{
public:
    DemoNetwork()
    {
        Use();
        std::string output;
        EXPECT_EQ(0u, testsupport::RunProgram(Lnshost("network create \"" + testsupport::ModuleDir() + "demo-network.json\""), &output))
            << output;
    }

    // lnshost dumps the network; null when it cannot be read.
    json Dump() const
    {
        Use();
        std::string output;
        if (testsupport::RunProgram(Lnshost("network dump Demo"), &output) != 0)
            return nullptr;
        return json::parse(output, nullptr, false);
    }

    // lnshost launching Tandrel on FCU 11 as LNS does, shown, waiting for it to end.
    std::unique_ptr<HostRun> Open() const
    {
        Use();
        return std::make_unique<HostRun>("--network Demo --send 13 7 \"LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11\""
                                         " --visible --wait-close");
    }

private:
    static std::string Lnshost(const std::string& args) { return "\"" + testsupport::ModuleDir() + "lnshost.exe\" " + args; }
    // lnshost and the Tandrel it starts open the network of this folder.
    void Use() const { SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.Path().c_str()); }

    testsupport::TempDir m_dir;
};

const json& DeviceOf(const json& dump, const std::string& name)
{
    for (const json& device : dump.at("devices"))
        if (device.at("name") == name)
            return device;
    throw std::runtime_error("no device " + name);
}

std::string RecordOf(const json& device)
{
    const json& extensions = device.at("extensions");
    return extensions.contains(kRecord) && extensions[kRecord].is_string() ? extensions[kRecord].get<std::string>() : "";
}

std::string RoleOf(const json& device)
{
    for (const json& property : device.at("blocks").at(1).at("properties"))
        if (property.at("type") == "UCPT_Tandrel")
            return property.at("formatted");
    return "(no UCPT_Tandrel)";
}

// "nvoXsc>FCU 12/nviXsc" for each binding and pending target of the device.
std::vector<std::string> BindingsOf(const json& device)
{
    std::vector<std::string> bindings;
    for (const json& nv : device.at("networkVariables"))
        for (const char* kind : {"connected", "targets"})
            for (const json& other : nv.at(kind))
                bindings.push_back(nv.at("name").get<std::string>() + (kind[0] == 'c' ? ">" : " pending>") + other.get<std::string>());
    return bindings;
}

std::string Describe(const json& device)
{
    std::ostringstream text;
    text << "  " << device.at("name").get<std::string>() << ": record \"" << RecordOf(device) << "\", role " << RoleOf(device)
         << ", " << BindingsOf(device).size() << " bindings:";
    for (const std::string& binding : BindingsOf(device))
        text << " " << binding;
    return text.str() + "\n";
}

// What differs between the network and the reference, device by device.
std::string Differences(const json& dump, const json& reference)
{
    std::string text;
    for (const char* name : kFloor1) {
        if (DeviceOf(dump, name) != DeviceOf(reference, name))
            text += "here\n" + Describe(DeviceOf(dump, name)) + "reference\n" + Describe(DeviceOf(reference, name));
    }
    return text.empty() ? "a part of the network other than FCU 11 to FCU 14" : text;
}

// The applied rows of two or more are a chain: each holds the chain text, master first, and is
// bound; every other device of the four (and a lone applied row) is clean: no chain text, off, and
// no binding at all.
void ExpectChain(const json& dump, const std::vector<std::string>& rows, const std::string& when)
{
    std::string text;
    if (rows.size() >= 2) {
        for (const std::string& row : rows)
            text += (text.empty() ? "" : "|") + std::to_string(DeviceOf(dump, row).at("handle").get<long>());
    }
    for (const char* name : kFloor1) {
        const json& device = DeviceOf(dump, name);
        const auto at = std::find(rows.begin(), rows.end(), name);
        if (rows.size() >= 2 && at != rows.end()) {
            EXPECT_EQ(text, RecordOf(device)) << name << ", " << when;
            EXPECT_EQ(at == rows.begin() ? kMaster : kSlave, RoleOf(device)) << name << ", " << when;
            EXPECT_FALSE(BindingsOf(device).empty()) << name << ", " << when;
        } else {
            EXPECT_EQ("", RecordOf(device)) << name << ", " << when;
            EXPECT_EQ(kOff, RoleOf(device)) << name << ", " << when;
            EXPECT_TRUE(BindingsOf(device).empty()) << Describe(device) << when;
        }
    }
}

// The rows edited with Add Node and Remove Node.
void EditRows(const ChainUi& ui, const Edit& edit)
{
    if (!edit.picked.empty()) {
        HWND hSel = nullptr;
        HTREEITEM hFloor1 = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenNodeSelection(ui, hSel, hFloor1));
        for (const char* name : edit.picked)
            ASSERT_NO_FATAL_FAILURE(PickNode(hSel, hFloor1, name));
        ClickButton(hSel, IDOK);
        ASSERT_TRUE(WaitFor([&] { return FindProcessWindow(ui.pid, "Node Selection") == nullptr; }));
    }
    for (int row : edit.removedRows)
        ASSERT_NO_FATAL_FAILURE(RemoveRow(ui, row));
    ASSERT_TRUE(WaitFor([&] { return ListTexts(ui.hList) == edit.rows; })) << edit.what;
}

// Apply / Verify, returning when the apply has ended with the network as it left it (in: as it
// was before). The apply changes the network, and the dialog's thread runs it without taking
// messages, so a message answered after a change follows the apply.
void Apply(const ChainUi& ui, const DemoNetwork& net, json& network)
{
    ASSERT_FALSE(network.is_discarded() || network.is_null());
    ClickButton(ui.hDlg, kApply);
    // Each read of the network is a run of lnshost: the time-out counts far more than 10 s.
    ASSERT_TRUE(WaitFor([&] {
        const json now = net.Dump();
        return !now.is_discarded() && !now.is_null() && now != network;
    }, 10000)) << "Apply / Verify changed nothing";
    DWORD_PTR result = 0;
    ASSERT_NE(0, SendMessageTimeoutA(ui.hDlg, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &result)) << "the apply did not end";
    network = net.Dump();
}

class TandrelReapplyTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The COM class and plug-in key of the Tandrel.exe beside the test.
        ASSERT_EQ(0u, RunToEnd("\"" + testsupport::ModuleDir() + "Tandrel.exe\" /regserver"));
    }

    ~TandrelReapplyTest() override { SetEnvironmentVariableA("LNS_DATABASE_DIR", nullptr); }
};

} // namespace

TEST_F(TandrelReapplyTest, EachApplyOfOneOpeningLeavesWhatReopeningBeforeItLeaves)
{
    // The reference: Tandrel opened anew for each apply; it shows the chain the last one left.
    DemoNetwork reference;
    std::vector<json> expected;
    std::vector<std::string> shown;
    for (const Edit& edit : kEdits) {
        std::unique_ptr<HostRun> host = reference.Open();
        ChainUi ui;
        ASSERT_NO_FATAL_FAILURE(WaitForChainDialog(*host, ui));
        ASSERT_EQ(shown, ListTexts(ui.hList)) << "reopened for: " << edit.what;
        ASSERT_NO_FATAL_FAILURE(EditRows(ui, edit));
        json network = reference.Dump();
        ASSERT_NO_FATAL_FAILURE(Apply(ui, reference, network));
        expected.push_back(network);
        ASSERT_NO_FATAL_FAILURE(ExpectChain(expected.back(), edit.rows, std::string("reference, ") + edit.what));
        PostMessageA(ui.hDlg, WM_COMMAND, IDOK, 0);
        ASSERT_EQ(0, host->Wait()) << host->Output();
        shown = edit.rows;
    }

    // One opening, three applies; the rows stay as the user left them.
    DemoNetwork net;
    std::unique_ptr<HostRun> host = net.Open();
    ChainUi ui;
    ASSERT_NO_FATAL_FAILURE(WaitForChainDialog(*host, ui));
    ASSERT_TRUE(ListTexts(ui.hList).empty());
    json applied = net.Dump();
    for (size_t i = 0; i < std::size(kEdits); ++i) {
        const Edit& edit = kEdits[i];
        ASSERT_NO_FATAL_FAILURE(EditRows(ui, edit));
        ASSERT_NO_FATAL_FAILURE(Apply(ui, net, applied));
        EXPECT_TRUE(applied == expected[i]) << "apply " << i + 1 << " (" << edit.what << ") differs from reopening:\n"
                                            << Differences(applied, expected[i]);
        ExpectChain(applied, edit.rows, edit.what);
        EXPECT_EQ(edit.rows, ListTexts(ui.hList)) << edit.what;
        if (i == 1)
            Screenshot(ui.hDlg, "chain-dialog-after-second-apply.png");
    }
    PostMessageA(ui.hDlg, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0, host->Wait()) << host->Output();
}
