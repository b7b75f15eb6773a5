// lnshost's database commands, run as a separate program on a databases folder of the test's own.
#include "FaultList.h"
#include "LcaObjectServer.h"
#include "LnsTestSupport.h"
#include "NetworkStore.h"
#include "TestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

int RunLnsHost(const std::string& args, std::string& output)
{
    int code = lnstest::RunProgram("\"" + testsupport::ModuleDir() + "lnshost.exe\" " + args, output, 60000);
    std::string::size_type cr;
    while ((cr = output.find('\r')) != std::string::npos)
        output.erase(cr, 1);
    return code;
}

class LnsHost : public ::testing::Test
{
protected:
    LnsHost() { SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.Path().c_str()); }
    ~LnsHost() override { SetEnvironmentVariableA("LNS_DATABASE_DIR", nullptr); }

    void CreateDemo()
    {
        std::string output;
        ASSERT_EQ(0, RunLnsHost("network create \"" + testsupport::ModuleDir() + "demo-network.json\"", output)) << output;
        EXPECT_EQ("created Demo (11 devices)\n", output);
    }

    testsupport::TempDir m_dir;
};

} // namespace

TEST_F(LnsHost, CreatesTheDemoNetworkAndRefusesToOverwriteIt)
{
    CreateDemo();
    std::string database = m_dir.File("Demo.db");
    EXPECT_EQ(11u, lnsdb::LoadNetworkFile(database).devices.size());

    std::string output;
    EXPECT_EQ(1, RunLnsHost("network create \"" + testsupport::ModuleDir() + "demo-network.json\"", output));
    EXPECT_EQ("error: The network database " + database + " exists already\n", output);
    EXPECT_EQ(0, RunLnsHost("network create \"" + testsupport::ModuleDir() + "demo-network.json\" --force", output)) << output;
    EXPECT_EQ(0, RunLnsHost("network list", output));
    EXPECT_EQ("Demo\n", output);
}

TEST_F(LnsHost, DumpsTheNetworkAndOneDevice)
{
    CreateDemo();
    std::string output;
    ASSERT_EQ(0, RunLnsHost("network dump Demo", output)) << output;
    json network = json::parse(output);
    EXPECT_EQ("Demo", network["network"]);
    ASSERT_EQ(2u, network["subsystems"].size());
    EXPECT_EQ((std::vector<std::string>{"FCU 21", "FCU 22", "FCU 23", "FCU 24", "PELL7 25", "Meter 26"}),
              network["subsystems"][1]["devices"].get<std::vector<std::string>>());
    EXPECT_EQ(11u, network["devices"].size());
    ASSERT_EQ(4u, network["templates"].size());
    EXPECT_EQ("Meter", network["templates"][3]["name"]);

    ASSERT_EQ(0, RunLnsHost("network dump demo \"Floor 1/FCU 12\"", output)) << output;
    json device = json::parse(output);
    EXPECT_EQ("FCU 12", device["name"]);
    EXPECT_EQ("9F0A3C1200010401", device["programId"]);
    EXPECT_EQ(json::array({"Floor 1"}), device["subsystems"]);
    const json& properties = device["blocks"][1]["properties"];
    ASSERT_EQ(25u, properties.size());
    EXPECT_EQ("08FC09C40AF00834076C0640", properties[1]["raw"]);
    EXPECT_EQ("UCPT_Tandrel", properties[9]["type"]);
    EXPECT_EQ("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", properties[9]["formatted"]);
    ASSERT_EQ(14u, device["networkVariables"].size());
    EXPECT_EQ("nvoEnergyHoldOff", device["networkVariables"][6]["name"]);
    EXPECT_TRUE(device["networkVariables"][6]["connected"].empty());

    EXPECT_EQ(1, RunLnsHost("network dump Demo \"Floor 2/FCU 12\"", output));
    EXPECT_EQ("error: The subsystem \"Floor 2\" holds no app device \"FCU 12\"\n", output);
    EXPECT_EQ(1, RunLnsHost("network dump Nowhere", output));
    EXPECT_EQ(2, RunLnsHost("network", output));
}

TEST_F(LnsHost, FaultsAndCallCounters)
{
    CreateDemo();
    std::string output;
    ASSERT_EQ(0, RunLnsHost("fault add LcaSystem::CommitTransaction * 0x80004005 \"Disk full\"", output)) << output;
    ASSERT_EQ(0, RunLnsHost("fault add LcaConfigProperty::RawValue \"FCU 11/UCPT_Xph\" 0x80070005 Denied --always", output));
    std::vector<lnsdb::Fault> faults = lnsdb::ListFaults();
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
    ASSERT_EQ(S_OK, server->get_IsOpen(&open));
    ASSERT_EQ(S_OK, server->Close());
    server->Release();
    CoUninitialize();
    ASSERT_EQ(0, RunLnsHost("counters", output));
    EXPECT_NE(std::string::npos, output.find("LcaObjectServer::Open=1\n")) << output;
    EXPECT_NE(std::string::npos, output.find("LcaObjectServer::get_IsOpen=1\n")) << output;
    EXPECT_EQ(0, RunLnsHost("counters --reset", output));
    EXPECT_EQ(0, RunLnsHost("counters", output));
    EXPECT_EQ("", output);
}

TEST_F(LnsHost, BadDescriptionsFoldersAndStatusesAreRefusedAtOnceLeavingTheDatabaseAsItWas)
{
    CreateDemo();
    const std::string database = m_dir.File("Demo.db");
    const std::string before = testsupport::ReadFile(database);
    auto nested = [](int levels) {
        std::string tree = R"({"name": "Deepest"})";
        for (int i = 0; i < levels; ++i)
            tree = R"({"name": "S)" + std::to_string(i) + R"(", "subsystems": [)" + tree + "]}";
        return tree;
    };
    const std::string meter = R"(, "interface": "Meter"})";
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
        {R"({"network": "Demo"})", nullptr, "missing\\deeper", 1, "The databases folder "},
        {"", "fault add LcaSystem::Open * 0x8000400G Broken", nullptr, 2, "\"0x8000400G\" is not a status"},
        {"", "fault add LcaSystem::Open * -5 Broken", nullptr, 2, "\"-5\" is not a status"},
        {"", "fault add LcaSystem::Open * 0x1FFFFFFFF Broken", nullptr, 2, "\"0x1FFFFFFFF\" is not a status"},
        {"", "fault add LcaSystem::Open * disk Broken", nullptr, 2, "\"disk\" is not a status"},
    };
    for (const auto& c : cases) {
        std::string args = c.command ? c.command : "";
        const std::string file = m_dir.File("descriptions\\bad.json");
        if (!c.command) {
            CreateDirectoryA(m_dir.File("descriptions").c_str(), nullptr);
            testsupport::WriteFile(file, c.description);
            args = "network create \"" + file + "\" --force";
        }
        if (c.databaseFolder)
            SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.File(c.databaseFolder).c_str());
        std::string output;
        DWORD start = GetTickCount();
        EXPECT_EQ(c.code, RunLnsHost(args, output)) << c.message << ": " << output;
        DWORD elapsed = GetTickCount() - start;
        SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.Path().c_str());
        EXPECT_EQ(0u, output.rfind("error: ", 0)) << output;
        EXPECT_NE(std::string::npos, output.find(c.message)) << output.substr(0, 400);
        if (c.namesDescription) {
            EXPECT_NE(std::string::npos, output.find(file)) << "names the description: " << output.substr(0, 400);
        }
        EXPECT_LT(elapsed, 1000u) << c.message;
        EXPECT_EQ(before, testsupport::ReadFile(database)) << c.message;
    }
    EXPECT_TRUE(lnsdb::ListFaults().empty());
    std::string listing;
    EXPECT_EQ(0, RunLnsHost("network list", listing));
    EXPECT_EQ("Demo\n", listing) << "no other database was made";
}
