// Tandrel as LNS drives it through lnshost: properties, commands, paths, registration of its
// actions, the release rules, a second opening in one process, and its command line.
#include "ChainTestSupport.h"
#include "DeviceFiles.h"
#include "RemoteUi.h"
#include "TandrelHost.h"

#include "FaultList.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>

using tandreltest::DevicePath;
using tandreltest::HostRun;

namespace {

// The tests depend on this layout: S3 is on Floor 2, so a path to it through Floor 1 must fail,
// and the three interfaces give the three templates that registration is checked on.
const char kNetwork[] = R"({"network": "Chain", "system": "ChainSys", "importDirectory": "C:\\LonWorks\\import",
  "subsystems": [
    {"name": "Floor 1", "devices": [{"name": "M", "interface": "Ombrel1"}, {"name": "S1", "interface": "Ombrel1"},
                                    {"name": "S2", "interface": "Ombrel1"}, {"name": "P8", "interface": "PELL8"}]},
    {"name": "Floor 2", "devices": [{"name": "S3", "interface": "Ombrel1"}, {"name": "S4", "interface": "Ombrel1"},
                                    {"name": "P7", "interface": "PELL7"}]}
  ]})";

const char kProgId[] = "Tandrel.LNSPluginAPI";
const char kPlugInKey[] = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\Ombrel Tandrel";

std::string TandrelExe() { return "\"" + testsupport::ModuleDir() + "Tandrel.exe\""; }

// Looks the id up in a fresh list of Tandrel.exe processes, so an id that has passed to some other
// program does not count as running.
bool Running(DWORD pid)
{
    const std::vector<DWORD> running = tandreltest::TandrelProcesses();
    return std::find(running.begin(), running.end(), pid) != running.end();
}

// A key that cannot be opened for reading, whatever the reason, counts as absent.
bool ClassesKeyExists(const std::string& key)
{
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

// A null name reads the key's default value. A value that is absent, is not a plain string or does
// not fit in 256 bytes with its terminator gives "(missing)", so callers can compare texts without
// a separate error path.
std::string MachineValue(const char* key, const char* name)
{
    char value[256] = {};
    DWORD size = sizeof(value);
    if (RegGetValueA(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return "(missing)";
    return value;
}

// True when both halves are there: the COM class entry under the program id, and the plug-in key
// whose default value names that same program id. One half alone counts as not registered.
bool Registered() { return ClassesKeyExists(std::string(kProgId) + "\\CLSID") && MachineValue(kPlugInKey, nullptr) == kProgId; }

class TandrelServerTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, not before each one. A test that removes the
    // registration therefore has to put it back, as CommandLine does in its last lines.
    static void SetUpTestSuite() { ASSERT_EQ(0u, tandreltest::RunToEnd(TandrelExe() + " /regserver")); }

    // GoogleTest builds a new fixture for each test, so chains, registrations and failures set up
    // in one test do not reach the next through this member.
    TandrelServerTest() : net(kNetwork) {}

    // Stores a chain directly, without running the plug-in. The first name opens the tree, so the
    // list must not be empty, and the nodes are handed over in the order given. A failed assertion
    // leaves this helper but not the calling test.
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

    // Runs lnshost to its end; its exit code and output.
    int Host(const std::string& args, std::string& output)
    {
        // The output is read after the wait, so it is complete when lnshost has ended in time.
        // After a time-out the code is -1 and the text is what had been written so far.
        HostRun run(args);
        const int code = run.Wait();
        output = run.Output();
        return code;
    }

    // The plug-in applications on each template, as "template:action:progId", in registration order.
    std::vector<std::string> Registrations()
    {
        // The read goes through the retry helper because the database file may be in the middle of
        // a rewrite.
        lnsdb::Network db = tandreltest::ReadDatabase([&] { return net.Database(); });
        std::vector<std::pair<long, std::string>> apps;
        // The texts hold five fields, not three: after the program id come the description and the
        // default flag as 0 or 1. The loops run template by template, so the handle is kept beside
        // the text and the sort by handle brings back the order of registration.
        for (const lnsdb::DeviceTemplate& t : db.templates)
            for (const lnsdb::ComponentApp& app : t.apps)
                apps.push_back({app.handle, t.name + ":" + app.name + ":" + app.progId + ":" + app.description + ":" + std::to_string(app.isDefault)});
        std::sort(apps.begin(), apps.end());
        std::vector<std::string> texts;
        for (const auto& app : apps)
            texts.push_back(app.second);
        return texts;
    }

    chaintest::ChainNetwork net;
};

} // namespace

TEST_F(TandrelServerTest, PropertiesAndCommandsWithoutEffect)
{
    std::string output;
    // The sends between the reads, one to a subsystem path and one with command 99, must leave no
    // line in the output and no error. Visible is read last, to show that the send to a real
    // device did not make the plug-in visible either.
    ASSERT_EQ(0, Host("--network Chain --get Name --get LcaVersion --get ManufacturerID --get NetworkName "
                      "--send 13 5 \"LcaNetwork:Chain//LcaSystem:ChainSys//LcaSubsystem:Floor 1\" --send 99 7 x --send 13 7 "
                      + DevicePath("Floor 1", "M") + " --get Visible --wait-close", output));
    EXPECT_EQ("Name=Master - Slave\nLcaVersion=2.02\nManufacturerID=\nNetworkName=Chain\nVisible=False\n", output);
    EXPECT_EQ(1, Host("--network Chain --set Name Other", output));
    EXPECT_EQ("error 20006: This property is read only!\n", output);
    EXPECT_EQ(1, Host("--network Chain --set Remote true", output));
    EXPECT_EQ("error 20006: This property can't be set if the network is open\n", output);
    EXPECT_EQ(1, Host("--network Nowhere", output));
    // Position 0 means that the output begins with this error number; the message after it is left
    // open.
    EXPECT_EQ(0u, output.find("error 20001: ")) << output;
}

TEST_F(TandrelServerTest, SettingOneWindowPropertyChangesThatOneAndKeepsTheOtherThree)
{
    // The chain dialog starts at (130, 90), 700 x 420; each row sets one property, reads all four
    // and sets it back.
    const char* const kOrder[] = {"Left", "Top", "Width", "Height"};
    // These values are also set explicitly at the head of the command line, so the comparison does
    // not hang on the dialog's own defaults.
    const std::map<std::string, std::string> start = {{"Left", "130"}, {"Top", "90"}, {"Width", "700"}, {"Height", "420"}};
    const std::pair<const char*, const char*> rows[] = {{"Left", "170"}, {"Top", "60"}, {"Width", "740"}, {"Height", "460"}};
    std::string args = "--network Chain --send 13 7 " + DevicePath("Floor 1", "M");
    for (const char* name : kOrder)
        args += std::string(" --set ") + name + " " + start.at(name);
    // One run covers the four rows. For Top the arguments are: set Top 60, get the four
    // properties, set Top back to 90. Setting it back lets the next row differ from the start in
    // one value again.
    for (const auto& row : rows) {
        args += std::string(" --set ") + row.first + " " + row.second;
        for (const char* name : kOrder)
            args += std::string(" --get ") + name;
        args += std::string(" --set ") + row.first + " " + start.at(row.first);
    }
    std::string output;
    ASSERT_EQ(0, Host(args + " --wait-close", output)) << output;

    const auto readings = testsupport::PropertyReadings(output);
    // Four rows with four reads each make 16 readings. Checking the count first keeps the slices
    // below inside the list.
    ASSERT_EQ(4 * std::size(rows), readings.size()) << output;
    for (size_t i = 0; i < std::size(rows); ++i) {
        std::map<std::string, std::string> expected = start;
        expected[rows[i].first] = rows[i].second;
        // Row i owns the readings from 4 * i to 4 * i + 3, so Width, at i = 2, takes 8 to 11. As a
        // map the slice is compared by property name, and its expected values are the start values
        // with one replaced.
        const std::map<std::string, std::string> seen(readings.begin() + 4 * i, readings.begin() + 4 * i + 4);
        EXPECT_EQ(expected, seen) << "after setting " << rows[i].first << " alone";
    }
}

TEST_F(TandrelServerTest, PathsThatDoNotNameTheOpenNetworkOrAnExistingDevice)
{
    // In order: network name in the wrong case, system name in the wrong case, a path that stops
    // at the subsystem, an unknown subsystem, an unknown device, and a device that exists but on
    // the other floor. The first two show that names are compared with regard to case.
    const char* const paths[] = {
        "\"LcaNetwork:chain//LcaSystem:ChainSys//LcaSubsystem:Floor 1//LcaAppDevice:M\"",
        "\"LcaNetwork:Chain//LcaSystem:CHAINSYS//LcaSubsystem:Floor 1//LcaAppDevice:M\"",
        "\"LcaNetwork:Chain//LcaSystem:ChainSys//LcaSubsystem:Floor 1\"",
        "\"LcaNetwork:Chain//LcaSystem:ChainSys//LcaSubsystem:Floor 9//LcaAppDevice:M\"",
        "\"LcaNetwork:Chain//LcaSystem:ChainSys//LcaSubsystem:Floor 1//LcaAppDevice:Nobody\"",
        "\"LcaNetwork:Chain//LcaSystem:ChainSys//LcaSubsystem:Floor 1//LcaAppDevice:S3\"",
    };
    for (const char* path : paths) {
        std::string output;
        EXPECT_EQ(1, Host(std::string("--network Chain --send 13 7 ") + path, output)) << path;
        EXPECT_EQ("error 20000: Invalid Path passes\n", output) << path;
    }
}

TEST_F(TandrelServerTest, RegisterCommandInstallsTheThreeActionsInTableOrder)
{
    std::string output;
    // Command 50 is given a text that is no object path, and it must still succeed.
    ASSERT_EQ(0, Host("--network Chain --send 50 0 anything", output)) << output;
    // PELL8 stands before PELL7, so a list in alphabetical order would fail here. The 0 at the end
    // says that the action is not the default one.
    EXPECT_EQ((std::vector<std::string>{
                  "Ombrel1:Master - Slave:Tandrel.LNSPluginAPI:Configures the master slave bindings:0",
                  "PELL8:Master - Slave:Tandrel.LNSPluginAPI:Configures the Ombrel master slave bindings:0",
                  "PELL7:Master - Slave:Tandrel.LNSPluginAPI:Configures the Ombrel master slave bindings:0"}),
              Registrations());
}

TEST_F(TandrelServerTest, AFailingRegistrationStopsWithCouldNotRegister)
{
    // The failure is set on the second of the three templates. Ombrel1 is registered by then and
    // must stay so: what was done before the failure is not taken back.
    net.Fail("LcaDeviceTemplate::get_ComponentApps", "PELL8");
    std::string output;
    EXPECT_EQ(1, Host("--network Chain --send 50 7 x", output));
    EXPECT_EQ("error 20000: Could not register\n", output);
    EXPECT_EQ((std::vector<std::string>{"Ombrel1:Master - Slave:Tandrel.LNSPluginAPI:Configures the master slave bindings:0"}), Registrations())
        << "PELL7 comes after the failure and is not tried";
}

TEST_F(TandrelServerTest, WithoutUserControlTheReleaseEndsTheProgram)
{
    HostRun run("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --wait-close");
    // The id has to be caught while the program is alive; once lnshost has ended, the plug-in may
    // be gone too.
    const DWORD pid = run.WaitForPlugin();
    ASSERT_NE(0u, pid);
    EXPECT_EQ(0, run.Wait()) << run.Output();
    // Polled, because the plug-in's process may end a little after lnshost does.
    EXPECT_TRUE(remoteui::WaitFor([&] { return !Running(pid); }));
}

TEST_F(TandrelServerTest, WithUserControlTheProgramStaysUntilOk)
{
    // The host answers message boxes; the chain dialog is none and stays open.
    HostRun run("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --visible --answer-boxes");
    const DWORD pid = run.WaitForPlugin();
    ASSERT_NE(0u, pid);
    EXPECT_EQ(0, run.Wait()) << run.Output();
    EXPECT_EQ("", run.Output());
    // Gives a program that would wrongly end on release the time to do so; an immediate check
    // could pass too early.
    Sleep(1500);
    ASSERT_TRUE(Running(pid)) << "LNS has released the object; the user still works";
    HWND hDlg = remoteui::FindProcessWindow(pid, "Master / Slave");
    ASSERT_NE(nullptr, hDlg);

    // The about command of the system menu shows the about box; its OK closes it.
    PostMessageA(hDlg, WM_SYSCOMMAND, 0x10, 0);
    HWND hAbout = nullptr;
    // The lambda keeps the handle it finds, so hAbout is set once the wait succeeds.
    ASSERT_TRUE(remoteui::WaitFor([&] { return (hAbout = remoteui::FindProcessWindow(pid, "About Tandrel")) != nullptr; }));
    EXPECT_NE(nullptr, FindWindowExA(hAbout, nullptr, "Static", "Tandrel Version 1.0"));
    // The picture is taken only when the variable names a folder; the test's result does not
    // depend on it.
    if (const char* dir = std::getenv("TANDREL_SCREENS"))
        remoteui::SaveScreenPng(hAbout, std::string(dir) + "/about.png");
    // Posted, not sent, so the test does not block inside the dialog's handling of OK; the poll
    // below sees the box go.
    PostMessageA(hAbout, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(remoteui::WaitFor([&] { return remoteui::FindProcessWindow(pid, "About Tandrel") == nullptr; }));

    PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(remoteui::WaitFor([&] { return !Running(pid); }));
}

TEST_F(TandrelServerTest, ASecondOpeningReplacesTheRowsWithThoseOfTheNewTree)
{
    // Two chains without a common device, so a row left from the first opening could not be
    // mistaken for one of the second.
    StoreChain({"M", "S2"});
    StoreChain({"S3", "S4"});
    HostRun run("--network Chain --send 13 7 " + DevicePath("Floor 1", "M") + " --send 13 7 " + DevicePath("Floor 2", "S3") +
                " --visible --wait-close");
    const DWORD pid = run.WaitForPlugin();
    ASSERT_NE(0u, pid);
    HWND hDlg = nullptr;
    ASSERT_TRUE(remoteui::WaitFor([&] { return (hDlg = remoteui::FindProcessWindow(pid, "Master / Slave")) != nullptr; }));
    HWND hList = GetDlgItem(hDlg, 1000);
    const std::vector<remoteui::ListRow> rows = remoteui::ListRows(hList);
    ASSERT_EQ(2u, rows.size()) << "no row of the first opening is left";
    const char* names[] = {"S3", "S4"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(names[i], rows[i].text);
        // The row's record, read in the plug-in's memory: kind 0 and the device's handle.
        struct { int kind; LONG handle; } head = {-1, -1};
        // The row's data is an address in the plug-in's process and means nothing here, so the
        // bytes are copied across. The two fields must match the start of the plug-in's record; -1
        // in both beforehand keeps untouched fields from looking like a valid result.
        ASSERT_TRUE(remoteui::ReadRemote(pid, reinterpret_cast<const void*>(rows[i].data), &head, sizeof(head)));
        EXPECT_EQ(0, head.kind) << names[i];
        EXPECT_EQ(net.Handle(names[i]), head.handle) << names[i];
    }
    // Applying the rows uses the new tree: the chain S3, S4 is stored again on both.
    const std::string before = tandreltest::ReadDatabase([&] { return net.Record("S3"); });
    // SendMessage returns after the dialog has handled the click, so the reads below come after
    // the apply. A posted message would let them run too early.
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(1005, BN_CLICKED), LPARAM(GetDlgItem(hDlg, 1005)));
    EXPECT_EQ(before, tandreltest::ReadDatabase([&] { return net.Record("S4"); }));
    EXPECT_EQ(before, tandreltest::ReadDatabase([&] { return net.Record("S3"); }));
    // Without this check the comparisons above would also pass if neither device held a record.
    EXPECT_NE("(none)", before);
    EXPECT_EQ("(none)", tandreltest::ReadDatabase([&] { return net.Record("S1"); }));
    PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(0, run.Wait()) << run.Output();
}

TEST_F(TandrelServerTest, RegisterWritesEachResourceFileWithTheBytesOfTheDeviceFileOfItsName)
{
    CString lonWorks;
    ASSERT_TRUE(GetLonWorksPath(lonWorks));
    EnsureTrailingBackslash(lonWorks);
    // Every file of the three devices, below the types folder, by the name of its file in the source tree.
    struct File { const char* folder; const char* name; };
    const File files[] = {
        {"Zemra\\PELL8\\", "pell8.enu"},        {"Zemra\\PELL8\\", "pell8.fmt"},
        {"Zemra\\PELL8\\", "pell8.fpt"},        {"Zemra\\PELL8\\", "pell8.typ"},
        {"Zemra\\PELL7\\", "pell7.enu"},        {"Zemra\\PELL7\\", "pell7.fmt"},
        {"Zemra\\PELL7\\", "pell7.fpt"},        {"Zemra\\PELL7\\", "pell7.typ"},
        {"Tallix\\Ombrel1\\", "Ombrel1.enu"},   {"Tallix\\Ombrel1\\", "Ombrel1.fmt"},
        {"Tallix\\Ombrel1\\", "Ombrel1.fpt"},   {"Tallix\\Ombrel1\\", "Ombrel1.typ"},
    };
    const std::string types = std::string(lonWorks) + "types\\User\\";
    // Removed first, so that a file left by an earlier registration cannot make the comparison
    // pass.
    for (const File& f : files)
        DeleteFileA((types + f.folder + f.name).c_str());
    ASSERT_EQ(0u, tandreltest::RunToEnd(TandrelExe() + " /regserver", 30000));
    for (const File& f : files) {
        // The folder macro is joined straight to the name and so must end in a separator. An empty
        // text is refused because it would equal an empty file on the other side.
        const std::string expected = testsupport::ReadFile(std::string(OMBREL_DEVICES_DIR) + f.name);
        ASSERT_FALSE(expected.empty()) << f.name;
        EXPECT_EQ(expected, testsupport::ReadFile(types + f.folder + f.name)) << f.folder << f.name;
    }
}

TEST_F(TandrelServerTest, CommandLine)
{
    CString lonWorks;
    ASSERT_TRUE(GetLonWorksPath(lonWorks));
    EnsureTrailingBackslash(lonWorks);
    const std::string types = std::string(lonWorks) + "types\\User\\";
    struct Case { const char* args; bool registers; bool unregisters; };
    // Either / or - may lead the word, case does not matter, and with both words given the first
    // one decides.
    const Case cases[] = {
        {"/regserver", true, false},       {"-REGSERVER", true, false},     {"/RegServer -unregserver", true, false},
        {"/unregserver", false, true},     {"-UnRegServer", false, true},
    };
    for (const Case& c : cases) {
        // Start from the opposite state.
        tandreltest::RunToEnd(TandrelExe() + (c.registers ? " /unregserver" : " /regserver"));
        // The suite's set-up may already have written this file; with it gone, finding it again
        // below shows that this command line wrote it.
        DeleteFileA((types + "Zemra\\PELL7\\pell7.typ").c_str());
        // For a registering case this reads true == !false, for an unregistering one false ==
        // !true. It stops the test if the opposite state was not reached, since the command could
        // then pass without doing anything.
        ASSERT_EQ(c.registers, !Registered()) << c.args;
        EXPECT_EQ(0u, tandreltest::RunToEnd(TandrelExe() + " " + c.args, 30000)) << c.args;
        EXPECT_EQ(c.registers, Registered()) << c.args;
        if (c.registers) {
            EXPECT_EQ("Master Slave configuration", MachineValue(kPlugInKey, "Description"));
            EXPECT_EQ("2.02", MachineValue(kPlugInKey, "LcaVersion"));
            EXPECT_EQ("Tallix", MachineValue(kPlugInKey, "ManufacturerName"));
            EXPECT_EQ("Master - Slave", MachineValue(kPlugInKey, "Name"));
            EXPECT_EQ("2", MachineValue(kPlugInKey, "Scope"));
            for (const char* file : {"Zemra\\PELL8\\pell8.enu", "Zemra\\PELL7\\pell7.typ", "Tallix\\Ombrel1\\Ombrel1.fpt"})
                EXPECT_TRUE(testsupport::FileExists(types + file)) << file;
        } else {
            // Stricter than the check of Registered above, which turns false as soon as one half
            // is missing: here both the program id's key and the plug-in key's default value must
            // be gone.
            EXPECT_FALSE(ClassesKeyExists(kProgId)) << c.args;
            EXPECT_EQ("(missing)", MachineValue(kPlugInKey, nullptr)) << c.args;
        }
    }

    // Words that start the server: it runs with its dialog hidden and writes no registration.
    for (const char* args : {"", "regserver", "/Unregister", "-Embedding"}) {
        // Starting unregistered lets the later check show that the server itself wrote nothing.
        // Among the words are regserver without its leading sign and /Unregister, which is close
        // to a known word but not one.
        tandreltest::RunToEnd(TandrelExe() + " /unregserver");
        const std::vector<DWORD> before = tandreltest::TandrelProcesses();
        // Ended at the end of the case if still running, so that its class object serves no later test.
        testsupport::StartedProgram server;
        ASSERT_TRUE(server.Start(TandrelExe() + " " + args));
        // Started once its dialog exists, however long a busy machine takes.
        HWND hDlg = nullptr;
        // The wait also stops when the server has ended, so an early exit fails at once and not
        // after 60 seconds. The checks that follow tell the two outcomes apart.
        EXPECT_TRUE(remoteui::WaitFor([&] {
            return (hDlg = remoteui::FindProcessWindow(server.Id(), "Master / Slave", true)) != nullptr || !server.Running();
        }, 60000)) << args;
        EXPECT_NE(nullptr, hDlg) << args;
        EXPECT_TRUE(server.Running()) << "the server keeps running: " << args;
        EXPECT_FALSE(Registered()) << args;
        EXPECT_EQ(nullptr, remoteui::FindProcessWindow(server.Id(), "Master / Slave")) << "hidden: " << args;
        // OK on the hidden dialog ends it, and its class object leaves COM with it.
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(server.WaitForEnd(60000)) << args;
    }
    // Puts back what the loop removed, since the suite's set-up will not run again for a test that
    // follows.
    ASSERT_EQ(0u, tandreltest::RunToEnd(TandrelExe() + " /regserver"));
    EXPECT_TRUE(Registered());
}
