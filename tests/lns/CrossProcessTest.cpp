// Two processes on one network database: each sees what the other has landed, and a writer killed in
// the middle of its commits leaves a database that opens with a whole commit.
#include "LnsTestSupport.h"

#include "NetworkDescription.h"
#include "NetworkStore.h"

#include <gtest/gtest.h>

using namespace lnstest;

namespace {

// A child process killed when the test ends.
class Child
{
public:
    explicit Child(const std::string& commandLine)
    {
        STARTUPINFOA start{};
        start.cb = sizeof start;
        std::string line = commandLine;
        m_started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &m_process) != FALSE;
    }
    ~Child() { Kill(); }
    bool Started() const { return m_started; }
    void Kill()
    {
        if (!m_started)
            return;
        TerminateProcess(m_process.hProcess, 9);
        WaitForSingleObject(m_process.hProcess, 10000);
        CloseHandle(m_process.hThread);
        CloseHandle(m_process.hProcess);
        m_started = false;
    }

private:
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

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
        Child writer(PeerProgram() + " loop");
        ASSERT_TRUE(writer.Started());
        // Wait for a first commit, then kill it at some moment of a later one.
        for (int i = 0; i < 500 && RoleValues(lns.ReadDatabase())[0] == "0000"; ++i)
            Sleep(20);
        Sleep(delay);
        writer.Kill();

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

