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
