// Two processes on one network database: each sees what the other has landed, and a writer killed in
// the middle of its commits leaves a database that opens with a whole commit.
#include "LnsTestSupport.h"

#include "NetworkDescription.h"
#include "NetworkStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

using namespace lnstest;

namespace {

std::string Floor(int devices)
{
    std::string description = R"({"network": "Test", "subsystems": [{"name": "Floor", "devices": [)";
    for (int i = 0; i < devices; ++i)
        description += std::string(i ? "," : "") + R"({"name": "FCU )" + std::to_string(i) + R"(", "interface": "Ombrel1"})";
    return description + "]}]}";
}

std::string Value(const lnsdb::Network& network, std::size_t device, const char* typeName)
{
    const lnsdb::AppDevice& d = network.devices.at(device);
    for (const lnsdb::DeviceTemplate& t : network.templates)
        if (t.handle == d.templateHandle)
            for (std::size_t i = 0; i < t.iface.blocks[1].properties.size(); ++i)
                if (t.iface.blocks[1].properties[i].typeName == typeName)
                    return devfile::ToHex(d.values[1][i]);
    return "none";
}

// The UCPT_Tandrel values of every device, which the peer's commits keep equal.
std::vector<std::string> RoleValues(const lnsdb::Network& network)
{
    std::vector<std::string> values;
    for (const lnsdb::AppDevice& d : network.devices)
        values.push_back(devfile::ToHex(d.values[1][d.values[1].size() == 25 ? 9 : 7]));
    return values;
}

} // namespace

TEST(CrossProcess, EachSeesTheOthersLandedWrites)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaConfigProperty> xph = lns.Property("FCU 11", "UCPT_Xph");
    EXPECT_EQ("00C8", RawHex(xph.Get()));

    std::string output;
    ASSERT_EQ(0, RunProgram(PeerProgram() + " write \"FCU 11\" UCPT_Xph 0123", output)) << output;
    EXPECT_EQ("0123", RawHex(xph.Get())) << "the other process's write is seen by an object held from before";

    ASSERT_EQ(S_OK, xph->put_RawValue(MakeRaw("0456")));
    ASSERT_EQ(0, RunProgram(PeerProgram() + " read \"FCU 11\" UCPT_Xph", output));
    EXPECT_EQ("0456\r\n", output);
}

TEST(CrossProcess, WriterKilledDuringCommitsLeavesAWholeCommit)
{
    LnsFixture lns;
    // A bigger network, so that a landing takes long enough to be interrupted.
    std::string description = R"({"network": "Test", "subsystems": [{"name": "Floor", "devices": [)";
    for (int i = 0; i < 400; ++i)
        description += std::string(i ? "," : "") + R"({"name": "FCU )" + std::to_string(i) + R"(", "interface": "Ombrel1"})";
    description += "]}]}";
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(description, {DeviceFolder()}), true);

    for (DWORD delay : {0u, 7u, 23u, 61u}) {
        testsupport::StartedProgram writer;
        ASSERT_TRUE(writer.Start(PeerProgram() + " loop"));
        // Wait for a first commit, then kill it at some moment of a later one.
        for (int i = 0; i < 500 && RoleValues(lns.ReadDatabase())[0] == "0000"; ++i)
            Sleep(20);
        Sleep(delay);
        writer.End();

        lnsdb::Network landed = lns.ReadDatabase();
        std::vector<std::string> values = RoleValues(landed);
        ASSERT_EQ(400u, values.size());
        EXPECT_NE("0000", values[0]);
        EXPECT_EQ(std::vector<std::string>(400, values[0]), values) << "every device holds the same commit";
    }
    // The lock of the killed writer is gone: this process can write.
    lns.OpenAll();
    EXPECT_EQ(S_OK, lns.Property("FCU 0", "UCPT_Xph")->put_RawValue(MakeRaw("0001"))) << LastError();
}


TEST(CrossProcess, WritersKilledMidPutOrMidTransactionLeaveCommittedStatesAndNoLock)
{
    LnsFixture lns;
    const int devices = 100;
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(Floor(devices), {DeviceFolder()}), true);
    lns.OpenAll();
    unsigned round = 0;
    for (const char* mode : {"loop", "puts"}) {
        for (DWORD delay : {0u, 1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u}) {
            ++round;
            const std::string before = RoleValues(lns.ReadDatabase())[0];
            testsupport::StartedProgram writer;
            ASSERT_TRUE(writer.Start(PeerProgram() + " " + mode));
            // Killed once it has landed something, at some moment of what follows.
            for (int i = 0; i < 1000 && RoleValues(lns.ReadDatabase())[0] == before; ++i)
                Sleep(5);
            Sleep(delay);
            writer.End();

            // Whole commits: a transaction's values on every device, or puts of one round up to a device
            // and of the round before after it.
            std::vector<std::string> values = RoleValues(lns.ReadDatabase());
            ASSERT_EQ(static_cast<std::size_t>(devices), values.size());
            std::size_t newer = 0;
            while (newer < values.size() && values[newer] == values[0])
                ++newer;
            for (std::size_t i = newer; i < values.size(); ++i)
                EXPECT_EQ(values[newer], values[i]) << mode << " round " << round << ", device " << i;
            if (std::string(mode) == "loop") {
                EXPECT_EQ(static_cast<std::size_t>(devices), newer) << "round " << round;
            } else if (newer < values.size()) {
                EXPECT_EQ(std::stoul(values[0], nullptr, 16), std::stoul(values[newer], nullptr, 16) + 1) << "round " << round;
            }
            EXPECT_NE(before, values[0]) << mode << " round " << round;

            // No lock left behind: this process writes, and sees the killed writer's last commit.
            ComPtr<LcaConfigProperty> xph = lns.Property("FCU 0", "UCPT_Xph");
            char hex[8];
            wsprintfA(hex, "%04X", round);
            EXPECT_EQ(S_OK, xph->put_RawValue(MakeRaw(hex))) << LastError();
            EXPECT_EQ(values[devices - 1], RawHex(lns.Property("FCU 99", "UCPT_Tandrel").Get()));
        }
    }
    EXPECT_EQ("0014", Value(lns.ReadDatabase(), 0, "UCPT_Xph"));
}

TEST(CrossProcess, ThreeWritersAtOnceLoseNothing)
{
    LnsFixture lns;
    const int devices = 200;
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(Floor(devices), {DeviceFolder()}), true);
    lns.OpenAll();
    testsupport::StartedProgram first, second;
    ASSERT_TRUE(first.Start(PeerProgram() + " fill UCPT_Xph A1") && second.Start(PeerProgram() + " fill UCPT_Tnh B2"));
    for (int i = 0; i < devices; ++i) {
        char hex[8];
        wsprintfA(hex, "C3%02X", i + 1);
        ASSERT_EQ(S_OK, lns.Property(("FCU " + std::to_string(i)).c_str(), "UCPT_ApplCase")->put_RawValue(MakeRaw(hex)))
            << LastError();
    }
    EXPECT_TRUE(first.WaitForEnd(60000) && second.WaitForEnd(60000));
    EXPECT_EQ(0u, first.ExitCode());
    EXPECT_EQ(0u, second.ExitCode());
    lnsdb::Network landed = lns.ReadDatabase();
    for (int i = 0; i < devices; ++i) {
        char index[4];
        wsprintfA(index, "%02X", i + 1);
        EXPECT_EQ(std::string("A1") + index, Value(landed, static_cast<std::size_t>(i), "UCPT_Xph")) << i;
        EXPECT_EQ(std::string("B2") + index, Value(landed, static_cast<std::size_t>(i), "UCPT_Tnh")) << i;
        EXPECT_EQ(std::string("C3") + index, Value(landed, static_cast<std::size_t>(i), "UCPT_ApplCase")) << i;
    }
    EXPECT_EQ(std::string("B2") + "01", RawHex(lns.Property("FCU 0", "UCPT_Tnh").Get())) << "seen by this process too";
}

TEST(CrossProcess, AReaderNeverSeesAnUncommittedValue)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaConfigProperty> xph = lns.Property("FCU 11", "UCPT_Xph");
    testsupport::StartedProgram writer;
    ASSERT_TRUE(writer.Start(PeerProgram() + " cancelled"));
    std::set<std::string> seen;
    DWORD start = GetTickCount();
    for (int reads = 0; GetTickCount() - start < 3000 || (seen.size() < 3 && GetTickCount() - start < 20000); ++reads) {
        std::string value = RawHex(xph.Get());
        ASSERT_NE("FFFF", value) << "read " << reads;
        seen.insert(value);
        if (reads % 50 == 0) {
            ASSERT_NE("FFFF", Value(lns.ReadDatabase(), 0, "UCPT_Xph"));
        }
    }
    EXPECT_GE(seen.size(), 3u) << "the writer's commits are seen as they land";
}

TEST(CrossProcess, HandlesTakenByAnotherProcessAreNotGivenAgain)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaTemplateLibrary> library;
    ComPtr<LcaDeviceTemplates> templates;
    ASSERT_EQ(S_OK, lns.system->get_TemplateLibrary(&library));
    ASSERT_EQ(S_OK, library->get_DeviceTemplates(&templates));
    long before = 0;
    ASSERT_EQ(S_OK, templates->get_Count(&before));
    const std::string meterXif = lns.Folder() + "\\meter.xif", valveXif = lns.Folder() + "\\valve.xif";
    testsupport::WriteFile(meterXif, "program 9F00112233445566\ndevice Meter\nblock Meter\ncp SCPT_1 2 0001 hex\n");
    testsupport::WriteFile(valveXif, "program 9F00778899AABBCC\ndevice Valve\nblock Valve\ncp SCPT_2 2 0002 hex\n");

    // The other process takes new handles for a template and a component application.
    std::string output;
    ASSERT_EQ(0, RunProgram(PeerProgram() + " register Meter \"" + meterXif + "\" \"Meter reading\"", output)) << output;

    // This one catches up, then takes its own.
    long after = 0;
    ASSERT_EQ(S_OK, templates->get_Count(&after));
    EXPECT_EQ(before + 1, after);
    Var valveName = MakeText("Valve"), valvePath = MakeText(valveXif.c_str());
    Var appName = MakeText("Valve setting"), progId = MakeText("Test.Action");
    ComPtr<LcaDeviceTemplate> valve;
    ComPtr<LcaComponentApps> apps;
    ComPtr<LcaComponentApp> app;
    ASSERT_EQ(S_OK, templates->Add(V_BSTR(&valveName.v), 1, &valve)) << LastError();
    ASSERT_EQ(S_OK, valve->Import(V_BSTR(&valvePath.v))) << LastError();
    ASSERT_EQ(S_OK, valve->get_ComponentApps(&apps));
    ASSERT_EQ(S_OK, apps->Add(V_BSTR(&appName.v), V_BSTR(&progId.v), 7, &app)) << LastError();

    lnsdb::Network landed = lns.ReadDatabase();
    std::vector<long> handles;
    std::vector<std::string> registered;
    for (const auto& entry : landed.subsystems)
        handles.push_back(entry.first);
    for (const lnsdb::AppDevice& d : landed.devices)
        handles.push_back(d.handle);
    for (const lnsdb::DeviceTemplate& t : landed.templates) {
        handles.push_back(t.handle);
        for (const lnsdb::ComponentApp& a : t.apps) {
            handles.push_back(a.handle);
            registered.push_back(t.name + "/" + t.programId + "/" + a.name);
        }
    }
    EXPECT_EQ(handles.size(), std::set<long>(handles.begin(), handles.end()).size()) << "every handle once";
    EXPECT_GT(landed.nextHandle, *std::max_element(handles.begin(), handles.end()));
    EXPECT_EQ((std::vector<std::string>{"Meter/9F00112233445566/Meter reading", "Valve/9F00778899AABBCC/Valve setting"}),
              registered);
}

// Another process's commit that lands after this process's commit and is announced before it: this
// process reads it at its next call, whether its own commit was a single write or a transaction.
TEST(CrossProcess, ACommitLandingBeforeTheOwnAnnouncementIsSeen)
{
    LnsFixture lns;
    std::shared_ptr<lnsdb::NetworkStore> store = lnsdb::NetworkStore::Open("Test");
    lnsdb::Network& network = store->Current();
    const long own = network.FindDeviceByName("FCU 11"), other = network.FindDeviceByName("FCU 12");
    const devfile::DeviceInterface& iface = network.InterfaceOf(network.GetDevice(own));
    std::size_t xph = 0;
    while (xph < iface.blocks[1].properties.size() && iface.blocks[1].properties[xph].typeName != "UCPT_Xph")
        ++xph;
    ASSERT_LT(xph, iface.blocks[1].properties.size());

    struct Case { bool transaction; unsigned char ownValue; const char* otherValue; };
    for (const Case& c : {Case{false, 0x01, "0123"}, Case{true, 0x02, "0456"}}) {
        std::string output;
        int peer = -1;
        store->SetAnnounceHook([&] {
            peer = RunProgram(PeerProgram() + " write \"FCU 12\" UCPT_Xph " + c.otherValue, output);
        });
        if (c.transaction)
            store->StartTransaction();
        store->Write(lnsdb::Rows::Value(own, 1, xph), [&](lnsdb::Network& n) { n.GetDevice(own).values[1][xph] = {0x00, c.ownValue}; });
        if (c.transaction)
            store->CommitTransaction();
        store->SetAnnounceHook(nullptr);
        ASSERT_EQ(0, peer) << output;
        EXPECT_EQ(c.otherValue, devfile::ToHex(store->Current().GetDevice(other).values[1][xph])) << "transaction " << c.transaction;
    }
}
