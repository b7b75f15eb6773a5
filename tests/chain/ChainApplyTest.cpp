// Bindings and apply: the exact bindings, records and roles left in the network database.
#include "ChainTestSupport.h"

#include <gtest/gtest.h>

using Links = std::set<std::string>;

namespace {

const char* const kNetwork = R"({"network": "Chain", "system": "ChainSys",
  "subsystems": [{"name": "Floor 1",
    "devices": [{"name": "M", "interface": "Ombrel1"}, {"name": "S1", "interface": "Ombrel1"},
                {"name": "S2", "interface": "Ombrel1"}, {"name": "T", "interface": "Ombrel1"},
                {"name": "X", "interface": "NoXsc"}]}]})";

const char* const kOff = "0000";
const char* const kMaster = "0001";
const char* const kSlave = "0003";

// The bindings of the chain M, S.
Links MasterSlaveLinks(const std::string& m, const std::string& s)
{
    return {m + ".nvoWindowMst>" + s + ".nviWindowMst", m + ".nvoSpaceTemp>" + s + ".nviSpaceTemp",
            m + ".nvoXsc>" + s + ".nviXsc",             m + ".nvoOccCmd>" + s + ".nviOccCmd",
            m + ".nvoDewPt>" + s + ".nviDewPt",         m + ".nvoEnergyHoldOff>" + s + ".nviEnergyHoldOff",
            s + ".nvoEnergyHoldOff>" + m + ".nviWindowMst"};
}

class ChainApplyTest : public chaintest::ChainTest
{
protected:
    ChainApplyTest() : ChainTest(kNetwork, "M") {}

    // Applies a chain as the plug-in object does, with the chain recorded on the opened device.
    void Apply(const char* opened, std::initializer_list<const char*> names)
    {
        CTandrelChain chain;
        chain.m_pNodeTree = tree.get();
        ASSERT_TRUE(chain.LoadChainOfDevice(net.Device(opened), chain.m_storedChain));
        chain.m_newChain = Nodes(names);
        chain.Apply();
    }
    void ExpectMember(const char* name, const std::string& record, const char* role)
    {
        EXPECT_EQ(record, net.Record(name)) << name;
        EXPECT_EQ(role, net.RoleHex(name)) << name;
    }
};

TEST_F(ChainApplyTest, ChainOfMasterAndSlave)
{
    Apply("M", {"M", "S1"});
    EXPECT_EQ(MasterSlaveLinks("M", "S1"), net.Connections());
    EXPECT_TRUE(net.Targets().empty());
    ExpectMember("M", Text({"M", "S1"}), kMaster);
    ExpectMember("S1", Text({"M", "S1"}), kSlave);
    ExpectMember("S2", "(none)", kOff);
}

TEST_F(ChainApplyTest, ExistingBindingIsNotAddedAgain)
{
    const struct { const char* how; bool connect; } cases[] = {{"among the targets", false}, {"connected", true}};
    for (const auto& c : cases) {
        LcaNetworkVariablePtr input = net.Variable("S1", "nviXsc");
        LcaNetworkVariablePtr output = net.Variable("M", "nvoXsc");
        ComCall(input, &LcaNetworkVariable::AddTarget, output.GetInterfacePtr());
        if (c.connect)
            ComCall(input, &LcaNetworkVariable::Connect);
        CTandrelChain chain;
        ASSERT_TRUE(chain.IsBound(input, output)) << c.how;
        chaintest::ResetCallCounts();
        EXPECT_TRUE(chain.Bind(input, output)) << c.how;
        EXPECT_EQ(0, chaintest::CallCount("LcaNetworkVariable::AddTarget")) << c.how;
        const Links expected{"M.nvoXsc>S1.nviXsc"};
        EXPECT_EQ(expected, c.connect ? net.Connections() : net.Targets()) << c.how;
        EXPECT_TRUE((c.connect ? net.Targets() : net.Connections()).empty()) << c.how;
        chain.DisconnectNetworkVariable(input);
        ASSERT_TRUE(net.Connections().empty() && net.Targets().empty()) << c.how;
    }
}

TEST_F(ChainApplyTest, BindFailsWhenTheVariablesCannotBeBound)
{
    CTandrelChain chain;
    EXPECT_FALSE(chain.Bind(net.Variable("S1", "nviOccCmd"), net.Variable("M", "nvoXsc"))) << "types differ";
    EXPECT_FALSE(chain.Bind(nullptr, net.Variable("M", "nvoXsc")));
    EXPECT_TRUE(net.Connections().empty());
}

TEST_F(ChainApplyTest, SameNetworkVariableByOwnerNameAndIndex)
{
    CTandrelChain chain;
    EXPECT_TRUE(chain.IsSameNetworkVariable(net.Variable("M", "nvoXsc"), net.Variable("M", "nvoXsc")));
    EXPECT_FALSE(chain.IsSameNetworkVariable(net.Variable("M", "nvoXsc"), net.Variable("S1", "nvoXsc")));
    EXPECT_FALSE(chain.IsSameNetworkVariable(net.Variable("M", "nvoXsc"), net.Variable("M", "nviXsc")));
    EXPECT_FALSE(chain.IsSameNetworkVariable(net.Variable("M", "nvoXsc"), nullptr));
}

TEST_F(ChainApplyTest, SlaveWithoutXscEndsTheBindingWalkButRecordsAndRolesAreWritten)
{
    Apply("M", {"M", "X", "S2"});
    const Links expected{"S2.nvoEnergyHoldOff>M.nviWindowMst", "M.nvoEnergyHoldOff>X.nviEnergyHoldOff",
                         "M.nvoWindowMst>X.nviWindowMst", "M.nvoSpaceTemp>X.nviSpaceTemp"};
    EXPECT_EQ(expected, net.Connections());
    const std::string text = Text({"M", "X", "S2"});
    ExpectMember("M", text, kMaster);
    ExpectMember("X", text, kSlave);
    ExpectMember("S2", text, kSlave);
}

TEST_F(ChainApplyTest, ChainOfOneIsUnboundWithAnEmptyRecordAndNoRole)
{
    Apply("M", {"M", "S1"});
    Apply("S2", {"M"});
    EXPECT_TRUE(net.Connections().empty());
    ExpectMember("M", "", kOff);
    ExpectMember("S1", Text({"M", "S1"}), kSlave);
}

TEST_F(ChainApplyTest, OpeningChainAppliedAsEmptyTakesEveryMemberOut)
{
    Apply("M", {"M", "S1", "S2"});
    ASSERT_EQ(13u, net.Connections().size());
    Apply("M", {});
    EXPECT_TRUE(net.Connections().empty());
    EXPECT_TRUE(net.Targets().empty());
    for (const char* name : {"M", "S1", "S2"})
        ExpectMember(name, "", kOff);
}

TEST_F(ChainApplyTest, OpeningChainWithoutItsMiddleMember)
{
    Apply("M", {"M", "S1", "S2"});
    Apply("M", {"M", "S2"});
    EXPECT_EQ(MasterSlaveLinks("M", "S2"), net.Connections());
    ExpectMember("S1", "", kOff);
    ExpectMember("M", Text({"M", "S2"}), kMaster);
    ExpectMember("S2", Text({"M", "S2"}), kSlave);
}

TEST_F(ChainApplyTest, RemovedMemberWhoseRecordDoesNotListItKeepsEverything)
{
    const struct { const char* how; bool listsOthers; } cases[] = {{"empty", false}, {"lists others", true}};
    for (const auto& c : cases) {
        Apply("T", {"T", "S1"});
        CTandrelChain chain;
        chain.m_pNodeTree = tree.get();
        chain.m_storedChain = Nodes({"M", "T"});
        const std::string record = c.listsOthers ? Text({"S1", "M"}) : "";
        ASSERT_TRUE(chain.WriteChainData(net.Device("T"), record.c_str()));
        chain.m_newChain = Nodes({"M"});
        chain.Apply();
        EXPECT_EQ(MasterSlaveLinks("T", "S1"), net.Connections()) << c.how;
        ExpectMember("T", record, kMaster);
        ExpectMember("M", "", kOff);
    }
}

TEST_F(ChainApplyTest, OpeningChainAppliedUnchangedIsUnboundAndBoundAgain)
{
    Apply("M", {"M", "S1", "S2"});
    const Links before = net.Connections();
    ASSERT_EQ(13u, before.size());
    chaintest::ResetCallCounts();
    Apply("M", {"M", "S1", "S2"});
    EXPECT_EQ(before, net.Connections());
    EXPECT_EQ(36, chaintest::CallCount("LcaNetworkVariable::Disconnect")) << "twelve on each member";
    EXPECT_EQ(13, chaintest::CallCount("LcaNetworkVariable::AddTarget"));
    const std::string text = Text({"M", "S1", "S2"});
    ExpectMember("M", text, kMaster);
    ExpectMember("S1", text, kSlave);
    ExpectMember("S2", text, kSlave);
}

TEST_F(ChainApplyTest, UnbindingPassesOverMissingAndFailingVariables)
{
    Apply("M", {"M", "X"});
    ASSERT_EQ(4u, net.Connections().size());
    net.Fail("LcaNetworkVariable::Disconnect", "M/nviWindowMst");
    CTandrelChain chain;
    chain.m_pNodeTree = tree.get();
    chain.UnbindNode(Node("M"));
    EXPECT_TRUE(net.Connections().empty()) << "X.nvoEnergyHoldOff is disconnected from the other end";
    EXPECT_EQ(kOff, net.RoleHex("M"));
    chain.UnbindNode(Node("X"));
    EXPECT_EQ(kOff, net.RoleHex("X")) << "X has no nviXsc and is still unbound";
}

TEST_F(ChainApplyTest, TreeAndChainReleaseEveryObjectTheyReach)
{
    tree.reset();
    const long before = chaintest::LiveObjects();
    ASSERT_GT(before, 0);
    tree = net.NewTree("M");
    const LONG floor1 = tree->GetSubsystem(-1, 0)->m_lHandle;
    ASSERT_EQ(4, tree->GetNodeCount(floor1));
    ASSERT_NE(nullptr, tree->GetNode(floor1, 3));
    Apply("M", {"M", "S1", "S2"});
    Apply("M", {"M", "S2"});
    EXPECT_GT(chaintest::LiveObjects(), before) << "the tree holds the nested subsystems";
    tree.reset();
    EXPECT_EQ(before, chaintest::LiveObjects());
}

TEST_F(ChainApplyTest, UnreachableMemberIsPassedOver)
{
    CNodeItem stranger;
    stranger.m_lHandle = 99999;
    CTandrelChain chain;
    chain.m_pNodeTree = tree.get();
    chain.UnbindNode(&stranger);
    EXPECT_FALSE(chain.BindToNext(Node("M"), &stranger));
    EXPECT_FALSE(chain.BindMasterToSlave(&stranger, Node("M")));
    EXPECT_TRUE(chain.BindChain({}));
    EXPECT_TRUE(net.Connections().empty());
}

} // namespace
