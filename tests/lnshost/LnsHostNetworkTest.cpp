// lnshost's database commands, run as a separate program on a databases folder of the test's own.
#include "FaultList.h"
#include "LcaObjectServer.h"
#include "LnsHostTestSupport.h"
#include "LnsTestSupport.h"
#include "NetworkStore.h"
#include "ProcessStamp.h"
#include "TestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <future>
#include <map>
#include <string>

namespace {

using nlohmann::json;

using lnshosttest::RunLnsHost;

using Counts = std::map<std::string, long>;

// The counts file of a process as the object server writes it, or the folded total with the process
// files it names as already added.
void WriteCounts(const std::string& path, const Counts& counts, const std::vector<std::string>& folded = {})
{
    // The "folded" lines come first, then one "call=count" line for each call, such as
    // "LcaSystem::Open=2". A process's own file has no "folded" lines.
    std::string text;
    for (const std::string& name : folded)
        text += "folded " + name + "\n";
    for (const auto& [call, count] : counts)
        text += call + "=" + std::to_string(count) + "\n";
    testsupport::WriteFile(path, text);
}

// Adds call by call. A call that is not in the map yet starts from 0, so maps with different calls
// can be summed.
void Add(Counts& into, const Counts& counts)
{
    for (const auto& [call, count] : counts)
        into[call] += count;
}

// As lnshost counters prints them.
std::string Printed(const Counts& counts)
{
    // std::map walks the calls in sorted order, so comparing with this text also checks the order
    // in which lnshost prints them.
    std::string text;
    for (const auto& [call, count] : counts)
        text += call + "=" + std::to_string(count) + "\n";
    return text;
}

// A stamp is a process id and a start time joined by "-", so id 1234 with start time 1 gives
// "calls-1234-1.txt".
std::string ProcessFile(const std::string& stamp)
{
    return "calls-" + stamp + ".txt";
}

// The names LcaNetworks lists, by index, through an object server of this process.
std::vector<std::string> NetworksOfTheObjectServer()
{
    // A failure on the way leaves this list short or empty, which the caller's comparison then
    // reports.
    std::vector<std::string> names;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        // These pointers sit in a block of their own so that they are released before
        // CoUninitialize; a release after it would call into a server that may be unloaded.
        Microsoft::WRL::ComPtr<LcaObjectServer> server;
        Microsoft::WRL::ComPtr<LcaNetworks> networks;
        long count = 0;
        EXPECT_EQ(S_OK, CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_LcaObjectServer,
                                         reinterpret_cast<void**>(server.GetAddressOf())));
        if (server && server->Open() == S_OK && server->get_Networks(&networks) == S_OK && networks->get_Count(&count) == S_OK) {
            // The collection counts from 1, so the last index is the count itself.
            for (long i = 1; i <= count; ++i) {
                Microsoft::WRL::ComPtr<LcaNetwork> network;
                BSTR name = nullptr;
                if (networks->get_Item(lnstest::MakeIndex(i).v, &network) == S_OK && network->get_Name(&name) == S_OK)
                    names.push_back(lnstest::Text(name));
            }
        }
        // Also runs when one of the steps after the creation failed, so that a server once opened
        // does not stay open.
        if (server)
            server->Close();
    }
    CoUninitialize();
    return names;
}

class LnsHost : public ::testing::Test
{
protected:
    // The test framework makes a new fixture for each test, so no test sees the databases, faults
    // or counts of another.
    const lnshosttest::TestDatabases m_dir;
};

} // namespace

TEST_F(LnsHost, CreatesTheDemoNetworkAndRefusesToOverwriteIt)
{
    m_dir.CreateDemo();
    std::string database = m_dir.File("Demo.db");
    EXPECT_EQ(11u, lnsdb::LoadNetworkFile(database).devices.size());

    std::string output;
    // Without --force an existing database is refused with code 1 and the message names its path.
    // With --force the same line succeeds, and the listing still shows the one network.
    EXPECT_EQ(1, RunLnsHost("network create \"" + testsupport::ModuleDir() + "demo-network.json\"", output));
    EXPECT_EQ("error: The network database " + database + " exists already\n", output);
    EXPECT_EQ(0, RunLnsHost("network create \"" + testsupport::ModuleDir() + "demo-network.json\" --force", output)) << output;
    EXPECT_EQ(0, RunLnsHost("network list", output));
    EXPECT_EQ("Demo\n", output);
}

TEST_F(LnsHost, DumpsTheNetworkAndOneDevice)
{
    m_dir.CreateDemo();
    std::string output;
    ASSERT_EQ(0, RunLnsHost("network dump Demo", output)) << output;
    json network = json::parse(output);
    EXPECT_EQ("Demo", network["network"]);
    ASSERT_EQ(2u, network["subsystems"].size());
    // A subsystem lists its devices by name only; the devices themselves stand in the network's
    // own "devices" array.
    EXPECT_EQ((std::vector<std::string>{"FCU 21", "FCU 22", "FCU 23", "FCU 24", "PELL7 25", "Meter 26"}),
              network["subsystems"][1]["devices"].get<std::vector<std::string>>());
    EXPECT_EQ(11u, network["devices"].size());
    ASSERT_EQ(4u, network["templates"].size());
    EXPECT_EQ("Meter", network["templates"][3]["name"]);

    // The name is given as "demo" and still finds "Demo": case does not matter here. The second
    // argument is the subsystem, "/" and the device.
    ASSERT_EQ(0, RunLnsHost("network dump demo \"Floor 1/FCU 12\"", output)) << output;
    json device = json::parse(output);
    EXPECT_EQ("FCU 12", device["name"]);
    EXPECT_EQ("9F0A3C1200010401", device["programId"]);
    EXPECT_EQ(json::array({"Floor 1"}), device["subsystems"]);
    // JSON arrays count from 0, so this is the block the dump numbers 2, and properties[9] below
    // is its property 10.
    const json& properties = device["blocks"][1]["properties"];
    ASSERT_EQ(25u, properties.size());
    EXPECT_EQ("08FC09C40AF00834076C0640", properties[1]["raw"]);
    EXPECT_EQ("UCPT_Tandrel", properties[9]["type"]);
    EXPECT_EQ("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", properties[9]["formatted"]);
    ASSERT_EQ(14u, device["networkVariables"].size());
    EXPECT_EQ("nvoEnergyHoldOff", device["networkVariables"][6]["name"]);
    EXPECT_TRUE(device["networkVariables"][6]["connected"].empty());

    // The device exists, but on Floor 1. It is looked up in the subsystem named, not by its name
    // across the network.
    EXPECT_EQ(1, RunLnsHost("network dump Demo \"Floor 2/FCU 12\"", output));
    EXPECT_EQ("error: The subsystem \"Floor 2\" holds no app device \"FCU 12\"\n", output);
    EXPECT_EQ(1, RunLnsHost("network dump Nowhere", output));
    // Code 2 is for a line lnshost cannot make sense of, code 1 for a proper request that fails.
    EXPECT_EQ(2, RunLnsHost("network", output));
}

// The numbers a user compares between two dumps: block and property N are the Nth of the device,
// counted from 1 as the object server's collections count them.
TEST_F(LnsHost, DumpedBlocksAndPropertiesAreNumberedFromOneInTheirOrder)
{
    m_dir.CreateDemo();
    std::string output;
    ASSERT_EQ(0, RunLnsHost("network dump Demo \"Floor 1/FCU 12\"", output)) << output;
    const json device = json::parse(output);
    // The test loads the same database itself and checks the dump against it. stored.values[b][i]
    // belongs to iface.blocks[b].properties[i], so the two are walked with the same subscripts.
    lnsdb::Network net = lnsdb::LoadNetworkFile(m_dir.File("Demo.db"));
    const lnsdb::AppDevice& stored = net.GetDevice(net.FindDeviceByName("FCU 12"));
    const devfile::DeviceInterface& iface = net.InterfaceOf(stored);
    ASSERT_EQ(iface.blocks.size(), device["blocks"].size());
    // With a single block, a mistake in the numbering or order of blocks could not show.
    ASSERT_GE(iface.blocks.size(), 2u);
    for (std::size_t b = 0; b < iface.blocks.size(); ++b) {
        const json& block = device["blocks"][b];
        EXPECT_EQ(b + 1, block["index"].get<std::size_t>());
        EXPECT_EQ(iface.blocks[b].name, block["name"]);
        const json& properties = block["properties"];
        // Must stop the test on a mismatch: subscripting a const JSON array past its end is
        // undefined.
        ASSERT_EQ(iface.blocks[b].properties.size(), properties.size()) << block["name"];
        for (std::size_t i = 0; i < properties.size(); ++i) {
            SCOPED_TRACE(iface.blocks[b].name + ", property " + std::to_string(i + 1));
            ASSERT_EQ(i + 1, properties[i]["index"].get<std::size_t>());
            EXPECT_EQ(iface.blocks[b].properties[i].typeName, properties[i]["type"]);
            EXPECT_EQ(devfile::ToHex(stored.values[b][i]), properties[i]["raw"]);
        }
    }
}

TEST_F(LnsHost, FaultsAndCallCounters)
{
    m_dir.CreateDemo();
    std::string output;
    ASSERT_EQ(0, RunLnsHost("fault add LcaSystem::CommitTransaction * 0x80004005 \"Disk full\"", output)) << output;
    ASSERT_EQ(0, RunLnsHost("fault add LcaConfigProperty::RawValue \"FCU 11/UCPT_Xph\" 0x80070005 Denied --always", output));
    std::vector<lnsdb::Fault> faults = lnsdb::ListFaults();
    // Stops the test unless both faults are there, since they are read by subscript. The list
    // keeps the order of adding. A fault is for one use unless --always is given.
    ASSERT_EQ(2u, faults.size());
    EXPECT_EQ("Disk full", faults[0].description);
    EXPECT_TRUE(faults[0].once);
    EXPECT_EQ("FCU 11/UCPT_Xph", faults[1].object);
    EXPECT_FALSE(faults[1].once);
    EXPECT_EQ(0, RunLnsHost("fault clear", output));
    EXPECT_TRUE(lnsdb::ListFaults().empty());

    // An object server closing in this process leaves its counts for lnshost.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    LcaObjectServer* server = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_LcaObjectServer,
                                     reinterpret_cast<void**>(&server)));
    ASSERT_EQ(S_OK, server->Open());
    VARIANT_BOOL open = VARIANT_FALSE;
    // Called only to be counted; its line is looked for in the output below.
    ASSERT_EQ(S_OK, server->get_IsOpen(&open));
    ASSERT_EQ(S_OK, server->Close());
    // Released before CoUninitialize, as a raw pointer has no destructor to do it and the object
    // must not outlive COM on this thread.
    server->Release();
    CoUninitialize();
    ASSERT_EQ(0, RunLnsHost("counters", output));
    // The line end is part of the text searched for, so a count of 10 does not pass for 1.
    EXPECT_NE(std::string::npos, output.find("LcaObjectServer::Open=1\n")) << output;
    EXPECT_NE(std::string::npos, output.find("LcaObjectServer::get_IsOpen=1\n")) << output;
    EXPECT_EQ(0, RunLnsHost("counters --reset", output));
    EXPECT_EQ(0, RunLnsHost("counters", output));
    EXPECT_EQ("", output);
}

// The fault list lies in the databases folder beside the networks, but is none of them.
TEST_F(LnsHost, NeitherLnshostNorTheObjectServerListsTheFaultListAsANetwork)
{
    m_dir.CreateDemo();
    std::string output;
    ASSERT_EQ(0, RunLnsHost("fault add LcaSystem::CommitTransaction * 0x80004005 \"Disk full\" --always", output)) << output;
    // Makes sure the file is there to be mistaken for a network; without it the two listings would
    // prove nothing.
    ASSERT_TRUE(testsupport::FileExists(m_dir.File("faults.json")));
    EXPECT_EQ(0, RunLnsHost("network list", output));
    EXPECT_EQ("Demo\n", output);
    // The object server builds its own list, in this process, so it is checked apart from
    // lnshost's.
    EXPECT_EQ(std::vector<std::string>{"Demo"}, NetworksOfTheObjectServer());
    EXPECT_EQ(0, RunLnsHost("fault clear", output));
}

TEST_F(LnsHost, CountsOfEndedProcessesAreFoldedIntoOneTotalWithTheSameSums)
{
    // Alive until End is called below, so until then its counts must stay in a file of their own.
    lnstest::SuspendedProcess running(lnstest::ThisProgram());
    // The id alone would make this file look like that of a running process. With a start time
    // that does not match, it counts as ended and must be folded.
    std::string reused = std::to_string(running.Id()) + "-1";     // a running process's id, another start time
    std::string cutShort = lnstest::EndedProcessStamp();        // added to the total by a fold that ended early
    // The counts of LcaSystem::Open are powers of two, so a wrong sum tells which file went wrong.
    // The right one is 1000 + 1 + 2 + 4 + 8 + 16 + 32 = 1063; adding the cut-short file twice
    // gives 1064, and losing the reused id's file gives 1055.
    const struct
    {
        std::string stamp;
        Counts counts;
    } processes[] = {
        {cutShort, {{"LcaSystem::Open", 1}, {"LcaConfigProperty::get_RawValue", 40}}},
        {lnstest::EndedProcessStamp(), {{"LcaSystem::Open", 2}, {"LcaExtension::put_Value", 3}}},
        {lnstest::EndedProcessStamp(), {{"LcaSystem::Open", 4}}},
        {reused, {{"LcaSystem::Open", 8}, {"LcaConfigProperty::get_RawValue", 1}}},
        {running.Stamp(), {{"LcaSystem::Open", 16}, {"LcaExtension::put_Value", 30}}},
        {lnsdb::ProcessStamp(), {{"LcaSystem::Open", 32}}},
    };
    Counts earlier = {{"LcaSystem::Open", 1000}, {"LcaNetwork::Close", 7}};
    // Copied before the cut-short process is added to earlier, so the loop below brings its counts
    // into the sums once.
    Counts sums = earlier;
    for (const auto& p : processes) {
        WriteCounts(m_dir.File(ProcessFile(p.stamp)), p.counts);
        Add(sums, p.counts);
    }
    // The total on disk becomes 1001 for LcaSystem::Open and names the cut-short file, which is
    // still there as well. The next fold has to skip its counts and remove it.
    Add(earlier, processes[0].counts);
    WriteCounts(m_dir.File("calls.txt"), earlier, {ProcessFile(cutShort)});

    std::string output;
    ASSERT_EQ(0, RunLnsHost("counters", output)) << output;
    EXPECT_EQ(Printed(sums), output) << "as the files held them before";
    std::vector<std::string> kept = {ProcessFile(lnsdb::ProcessStamp()), ProcessFile(running.Stamp()), "calls.txt"};
    // The stamps begin with process ids, which differ from run to run, so the order of the two
    // process files is not known beforehand.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, lnstest::FileNames(m_dir.Path(), "calls*")) << "one total and the files of the running processes";
    // Now the ended processes exist in the total only, and the sums must not move.
    ASSERT_EQ(0, RunLnsHost("counters", output));
    EXPECT_EQ(Printed(sums), output) << "as after the folding";

    // From here on the process counts as ended, so the next run moves its 16 and 30 into the
    // total.
    running.End();
    ASSERT_EQ(0, RunLnsHost("counters", output));
    EXPECT_EQ(Printed(sums), output) << "with the ended process folded in";
    // "calls-" sorts before "calls.txt" because "-" comes before "." in ASCII.
    EXPECT_EQ((std::vector<std::string>{ProcessFile(lnsdb::ProcessStamp()), "calls.txt"}), lnstest::FileNames(m_dir.Path(), "calls*"));

    // An object server closing in this process writes its file and folds those of ended processes.
    Counts another = {{"LcaSystem::Open", 64}};
    // A new file of an ended process gives the closing object server something to fold.
    std::string ended = lnstest::EndedProcessStamp();
    WriteCounts(m_dir.File(ProcessFile(ended)), another);
    Add(sums, another);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    LcaObjectServer* server = nullptr;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_LcaObjectServer,
                                     reinterpret_cast<void**>(&server)));
    ASSERT_EQ(S_OK, server->Open());
    ASSERT_EQ(S_OK, server->Close());
    server->Release();
    CoUninitialize();
    // Checked before lnshost runs again, so the folding seen here is the object server's own.
    EXPECT_EQ((std::vector<std::string>{ProcessFile(lnsdb::ProcessStamp()), "calls.txt"}), lnstest::FileNames(m_dir.Path(), "calls*"));
    // The server replaced the file in which the test had put 32. LcaSystem::Open is then 1063 + 64
    // - 32 = 1095, and the server's own Open and Close are added with 1 each.
    sums["LcaSystem::Open"] -= 32;      // this process's file now holds what its object server counted
    sums["LcaObjectServer::Open"] = 1;
    sums["LcaObjectServer::Close"] = 1;
    ASSERT_EQ(0, RunLnsHost("counters", output));
    EXPECT_EQ(Printed(sums), output);
}

TEST_F(LnsHost, FoldsInSeveralProcessesAtOnceLoseAndDoubleNothing)
{
    // Lends its id to the made-up files below. Their start times are not its own, so they count as
    // files of ended processes although the id is in use.
    lnstest::SuspendedProcess running(lnstest::ThisProgram());
    Counts sums;
    // The first round starts without a total, the later ones add to an existing one.
    // LcaSystem::Open must come to 30, 60 and 90.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 30; ++i) {
            // round * 100 + i keeps both names and counts apart across the rounds: round 2 with i
            // = 5 writes the file ending in "-205.txt" with a count of 205.
            Counts counts = {{"LcaSystem::Open", 1}, {"LcaConfigProperty::get_RawValue", round * 100 + i}};
            WriteCounts(m_dir.File(ProcessFile(std::to_string(running.Id()) + "-" + std::to_string(round * 100 + i))), counts);
            Add(sums, counts);
        }
        std::vector<std::future<std::string>> readers;
        // Six lnshost processes find the same 30 files. Whichever of them folds a file, each has
        // to print the complete sums.
        for (int r = 0; r < 6; ++r)
            readers.push_back(std::async(std::launch::async, [] {
                // A failed run returns a text that cannot equal the sums, so it shows up in the
                // comparison below.
                std::string output;
                return RunLnsHost("counters", output) == 0 ? output : "error: " + output;
            }));
        // get waits for its reader, so all six have ended before the folder is listed.
        for (auto& reader : readers)
            EXPECT_EQ(Printed(sums), reader.get()) << "round " << round;
        EXPECT_EQ(std::vector<std::string>{"calls.txt"}, lnstest::FileNames(m_dir.Path(), "calls*")) << "round " << round;
    }
}

TEST_F(LnsHost, BadDescriptionsFoldersAndStatusesAreRefusedNamingTheCauseWithTheDatabaseUnchanged)
{
    m_dir.CreateDemo();
    const std::string database = m_dir.File("Demo.db");
    const std::string before = testsupport::ReadFile(database);
    // Wraps the innermost subsystem the given number of times, from the inside out: nested(2) is
    // S1 holding S0 holding "Deepest". In the text each wrapping adds two levels, an object and an
    // array. nested(65) therefore reaches 2 + 130 + 1 = 133 levels, within the 136 allowed, and is
    // refused by the limit on subsystems instead. nested(20000) runs into the limit on the text.
    auto nested = [](int levels) {
        std::string tree = R"({"name": "Deepest"})";
        for (int i = 0; i < levels; ++i)
            tree = R"({"name": "S)" + std::to_string(i) + R"(", "subsystems": [)" + tree + "]}";
        return tree;
    };
    // Completes the device entry that a row below begins with its name.
    const std::string meter = R"(, "interface": "Meter"})";
    // The description holds the escape as six plain characters, and reading the JSON turns it into
    // the control character. The raw character itself is not allowed in a JSON string, so the text
    // would be refused before the network name was looked at.
    const std::string control = std::string("Te") + "\\u0001" + "st";
    const struct
    {
        std::string description;     // of network "Demo" unless it says otherwise; null: a command of its own
        const char* command;
        const char* databaseFolder;  // below the test's folder, or null
        int code;
        std::string message;
        bool namesDescription = false;
    } cases[] = {
        {R"({"network": "Demo", "subsystems": [)" + nested(20000) + "]}", nullptr, nullptr, 1,
         "The text nests deeper than 136 levels (subsystems nest at most 64 deep)", true},
        {R"({"network": "Demo", "subsystems": [)" + nested(65) + "]}", nullptr, nullptr, 1,
         "nested deeper than 64 levels", true},
        {R"({"network": "Demo", "devices": [{"name": "Floor 1/FCU 11")" + meter + "]}", nullptr, nullptr, 1,
         "The device name \"Floor 1/FCU 11\" is empty or holds \"/\", the path separator", true},
        {R"({"network": "Demo", "subsystems": [{"name": "Floor/1"}]})", nullptr, nullptr, 1,
         "The subsystem name \"Floor/1\" is empty or holds \"/\", the path separator", true},
        {R"({"network": "CON"})", nullptr, nullptr, 1, "\"CON\" is not a valid network name: it is a reserved device name"},
        {R"({"network": ")" + control + R"("})", nullptr, nullptr, 1, "is not a valid network name: it holds a control character"},
        {R"({"network": ")" + std::string(300, 'N') + R"("})", nullptr, nullptr, 1, "it is longer than 128 characters"},
        {R"({"network": "Demo"})", nullptr, "missing\\deeper", 1,
         "The databases folder " + m_dir.File("missing\\deeper") + " does not exist"},
        {"", "fault add LcaSystem::Open * 0x8000400G Broken", nullptr, 2, "fault add: status \"0x8000400G\" is not a whole number from 0 to 4294967295"},
        {"", "fault add LcaSystem::Open * -5 Broken", nullptr, 2, "fault add: status \"-5\" is not a whole number from 0 to 4294967295"},
        {"", "fault add LcaSystem::Open * 0x1FFFFFFFF Broken", nullptr, 2, "fault add: status \"0x1FFFFFFFF\" is not a whole number from 0 to 4294967295"},
        {"", "fault add LcaSystem::Open * disk Broken", nullptr, 2, "fault add: status \"disk\" is not a whole number from 0 to 4294967295"},
    };
    for (const auto& c : cases) {
        std::string args = c.command ? c.command : "";
        const std::string file = m_dir.File("descriptions\\bad.json");
        if (!c.command) {
            // Fails from the second description on, when the folder exists already; that is
            // ignored. The descriptions lie apart from the databases.
            CreateDirectoryA(m_dir.File("descriptions").c_str(), nullptr);
            testsupport::WriteFile(file, c.description);
            // With --force the existing Demo database is no reason to refuse, so the refusal has
            // to come from the description or the folder.
            args = "network create \"" + file + "\" --force";
        }
        // lnshost inherits the environment of this process, so the folder is passed to it by
        // setting the variable here.
        if (c.databaseFolder)
            SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.File(c.databaseFolder).c_str());
        std::string output;
        EXPECT_EQ(c.code, RunLnsHost(args, output)) << c.message << ": " << output;
        // Set back at once; otherwise the rows that follow and the final listing would look in the
        // folder that does not exist.
        SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.Path().c_str());
        // Searching backwards from position 0 can match only at the start of the output.
        EXPECT_EQ(0u, output.rfind("error: ", 0)) << output;
        // The message may be just a part of the line. The output shown on failure is cut to 400
        // characters, as a description may be very long.
        EXPECT_NE(std::string::npos, output.find(c.message)) << output.substr(0, 400);
        // Set for the rows whose refusal concerns the description's content, where the user has to
        // be told which file to mend.
        if (c.namesDescription) {
            EXPECT_NE(std::string::npos, output.find(file)) << "names the description: " << output.substr(0, 400);
        }
        EXPECT_EQ(before, testsupport::ReadFile(database)) << c.message;
    }
    EXPECT_TRUE(lnsdb::ListFaults().empty());
    // A refused databases folder must not be created on the way, not even its upper level.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_dir.File("missing").c_str())) << "no folder was made";
    std::string listing;
    EXPECT_EQ(0, RunLnsHost("network list", listing));
    // Covers the rows that name a network other than "Demo": their refusal must leave no database
    // either.
    EXPECT_EQ("Demo\n", listing) << "no other database was made";
}
