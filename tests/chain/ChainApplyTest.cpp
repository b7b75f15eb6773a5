// Bindings and apply: the exact bindings, records and roles left in the network database.
#include "ChainTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using Links = std::set<std::string>;

namespace {

// Six devices share one interface and can be chained freely. X has a different one, without
// nviXsc, and serves the tests in which a binding cannot be made.
const char* const kNetwork = R"({"network": "Chain", "system": "ChainSys",
  "subsystems": [{"name": "Floor 1",
    "devices": [{"name": "M", "interface": "Ombrel1"}, {"name": "S1", "interface": "Ombrel1"},
                {"name": "S2", "interface": "Ombrel1"}, {"name": "T", "interface": "Ombrel1"},
                {"name": "U", "interface": "Ombrel1"}, {"name": "V", "interface": "Ombrel1"},
                {"name": "X", "interface": "NoXsc"}]}]})";

// Role values as RoleHex returns them: no role, first member of a chain, and any later member.
const char* const kOff = "0000";
const char* const kMaster = "0001";
const char* const kSlave = "0003";

// The bindings of a chain, master first: the master's five outputs to every slave, the energy
// hold-off from each member to the next, and from the last one to the master's "nviWindowMst".
Links ChainLinks(std::initializer_list<std::string> names, Links links = {})
{
    // At least one name is required, because front() is read from the list. For M, S1, S2 the
    // result is 2 x 5 outputs, 2 hold-offs and 1 closing link, 13 in all.
    const std::vector<std::string> chain(names);
    const std::string& m = chain.front();
    for (size_t i = 1; i < chain.size(); ++i)
        for (const char* nv : {"WindowMst", "SpaceTemp", "Xsc", "OccCmd", "DewPt"})
            links.insert(m + ".nvo" + nv + ">" + chain[i] + ".nvi" + nv);
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        links.insert(chain[i] + ".nvoEnergyHoldOff>" + chain[i + 1] + ".nviEnergyHoldOff");
    links.insert(chain.back() + ".nvoEnergyHoldOff>" + m + ".nviWindowMst");
    return links;
}

class ChainApplyTest : public chaintest::ChainTest
{
protected:
    ChainApplyTest() : ChainTest(kNetwork, "M") {}

    // Applies a chain as the plug-in object does, with the chain recorded on the opened device.
    void Apply(const char* opened, std::initializer_list<const char*> names)
    {
        // Each call uses a new chain object, so nothing but the database and the shared tree
        // carries over from one apply to the next.
        CTandrelChain chain;
        chain.m_pNodeTree = tree.get();
        // The stored chain comes from the opened device's record, which need not belong to a
        // member of the new chain. A failed ASSERT here leaves this helper only; the calling test
        // goes on.
        ASSERT_TRUE(chain.LoadChainOfDevice(net.Device(opened), chain.m_storedChain));
        chain.m_newChain = Nodes(names);
        chain.Apply();
    }
    void ExpectMember(const char* name, const std::string& record, const char* role)
    {
        // The record "(none)" means that the device has none, while "" is a record that exists
        // with empty text.
        EXPECT_EQ(record, net.Record(name)) << name;
        EXPECT_EQ(role, net.RoleHex(name)) << name;
    }
};

TEST_F(ChainApplyTest, ChainOfMasterAndSlave)
{
    Apply("M", {"M", "S1"});
    EXPECT_EQ(ChainLinks({"M", "S1"}), net.Connections());
    EXPECT_TRUE(net.Targets().empty());
    ExpectMember("M", Text({"M", "S1"}), kMaster);
    ExpectMember("S1", Text({"M", "S1"}), kSlave);
    // S2 took no part, so it must not even get an empty record.
    ExpectMember("S2", "(none)", kOff);
}

TEST_F(ChainApplyTest, ExistingBindingIsNotAddedAgain)
{
    // A binding can exist in two states: as a target that was added but not connected yet, or as a
    // finished connection. Bind has to recognise both.
    const struct { const char* how; bool connect; } cases[] = {{"among the targets", false}, {"connected", true}};
    for (const auto& c : cases) {
        LcaNetworkVariablePtr input = net.Variable("S1", "nviXsc");
        LcaNetworkVariablePtr output = net.Variable("M", "nvoXsc");
        ComCall(input, &LcaNetworkVariable::AddTarget, output.GetInterfacePtr());
        if (c.connect)
            ComCall(input, &LcaNetworkVariable::Connect);
        CTandrelChain chain;
        ASSERT_TRUE(chain.IsBound(input, output)) << c.how;
        // The setup above called AddTarget itself; without the reset that call would be counted as
        // Bind's.
        chaintest::ResetCallCounts();
        EXPECT_TRUE(chain.Bind(input, output)) << c.how;
        EXPECT_EQ(0, chaintest::CallCount("LcaNetworkVariable::AddTarget")) << c.how;
        const Links expected{"M.nvoXsc>S1.nviXsc"};
        EXPECT_EQ(expected, c.connect ? net.Connections() : net.Targets()) << c.how;
        EXPECT_TRUE((c.connect ? net.Targets() : net.Connections()).empty()) << c.how;
        // Clears either state, so that the second case starts from an unbound pair.
        chain.DisconnectNetworkVariable(input);
        ASSERT_TRUE(net.Connections().empty() && net.Targets().empty()) << c.how;
    }
}

TEST_F(ChainApplyTest, BindFailsWhenTheVariablesCannotBeBound)
{
    CTandrelChain chain;
    EXPECT_FALSE(chain.Bind(net.Variable("S1", "nviOccCmd"), net.Variable("M", "nvoXsc"))) << "types differ";
    // A null variable is refused with FALSE and not dereferenced.
    EXPECT_FALSE(chain.Bind(nullptr, net.Variable("M", "nvoXsc")));
    EXPECT_TRUE(net.Connections().empty());
}

TEST_F(ChainApplyTest, SameNetworkVariableByOwnerNameAndIndex)
{
    CTandrelChain chain;
    EXPECT_TRUE(chain.IsSameNetworkVariable(net.Variable("M", "nvoXsc"), net.Variable("M", "nvoXsc")));
    // The pairs that follow differ in one respect at a time: another owner, another variable of
    // the same owner, and no variable at all.
    EXPECT_FALSE(chain.IsSameNetworkVariable(net.Variable("M", "nvoXsc"), net.Variable("S1", "nvoXsc")));
    EXPECT_FALSE(chain.IsSameNetworkVariable(net.Variable("M", "nvoXsc"), net.Variable("M", "nviXsc")));
    EXPECT_FALSE(chain.IsSameNetworkVariable(net.Variable("M", "nvoXsc"), nullptr));
}

TEST_F(ChainApplyTest, SlaveWithoutXscEndsTheBindingWalkButRecordsAndRolesAreWritten)
{
    Apply("M", {"M", "X", "S2"});
    // The master's outputs to X stop after WindowMst and SpaceTemp, because Xsc is the next one
    // and X has no input for it. S2 gets nothing from the master and no hold-off from X, yet its
    // closing link to M is there.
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
    // S2 has no record, so the stored chain is empty here. That M had S1 as a partner can be
    // learned only from M's own record.
    Apply("S2", {"M"});
    EXPECT_TRUE(net.Connections().empty());
    ExpectMember("M", "", kOff);
    // M left the chain M, S1: S1 is what is left of it, a chain of one.
    ExpectMember("S1", "", kOff);
}

TEST_F(ChainApplyTest, OpeningChainAppliedAsEmptyTakesEveryMemberOut)
{
    Apply("M", {"M", "S1", "S2"});
    ASSERT_EQ(ChainLinks({"M", "S1", "S2"}), net.Connections());
    // With no new members, the stored chain read from M's record is what names the devices to take
    // out.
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
    // The chain closes over the gap: M now feeds its hold-off straight to S2, and nothing from or
    // to S1 remains.
    EXPECT_EQ(ChainLinks({"M", "S2"}), net.Connections());
    ExpectMember("S1", "", kOff);
    ExpectMember("M", Text({"M", "S2"}), kMaster);
    ExpectMember("S2", Text({"M", "S2"}), kSlave);
}

// U joins M's chain from the chain T, U, V: T and V are bound again as a chain of their own at once,
// and a later apply of that chain leaves M's chain alone.
TEST_F(ChainApplyTest, MemberTakenFromAnotherChainRepairsThatChain)
{
    Apply("T", {"T", "U", "V"});
    ASSERT_EQ(ChainLinks({"T", "U", "V"}), net.Connections());
    Apply("M", {"M", "S1", "S2", "U"});
    // The second argument is a set to add to, so `both` holds 19 links for the chain of four and 7
    // for T and V.
    const Links both = ChainLinks({"M", "S1", "S2", "U"}, ChainLinks({"T", "V"}));
    EXPECT_EQ(both, net.Connections());
    EXPECT_TRUE(net.Targets().empty());
    const std::string text = Text({"M", "S1", "S2", "U"});
    ExpectMember("M", text, kMaster);
    for (const char* name : {"S1", "S2", "U"})
        ExpectMember(name, text, kSlave);
    // The repair binds T and V and rewrites their records, but leaves their roles off; master and
    // slave appear only after the chain is applied itself, below.
    ExpectMember("T", Text({"T", "V"}), kOff);
    ExpectMember("V", Text({"T", "V"}), kOff);

    Apply("T", {"T", "V"});
    EXPECT_EQ(both, net.Connections());
    ExpectMember("M", text, kMaster);
    for (const char* name : {"S1", "S2", "U"})
        ExpectMember(name, text, kSlave);
    ExpectMember("T", Text({"T", "V"}), kMaster);
    ExpectMember("V", Text({"T", "V"}), kSlave);
}

TEST_F(ChainApplyTest, RemovedMemberWhoseRecordDoesNotListItKeepsEverything)
{
    const struct { const char* how; bool listsOthers; } cases[] = {{"empty", false}, {"lists others", true}};
    for (const auto& c : cases) {
        Apply("T", {"T", "S1"});
        CTandrelChain chain;
        chain.m_pNodeTree = tree.get();
        // The stored chain is set by hand to claim T as a member that is now being removed,
        // although T is really bound to S1.
        chain.m_storedChain = Nodes({"M", "T"});
        const std::string record = c.listsOthers ? Text({"S1", "M"}) : "";
        // T's record is replaced by one without T in it. Leaving a chain depends on the member's
        // own record, so T's links, record and role must survive the apply.
        ASSERT_TRUE(chain.WriteChainData(net.Device("T"), record.c_str()));
        chain.m_newChain = Nodes({"M"});
        chain.Apply();
        EXPECT_EQ(ChainLinks({"T", "S1"}), net.Connections()) << c.how;
        ExpectMember("T", record, kMaster);
        // M is still processed as a chain of one, which gives it an empty record and no role.
        ExpectMember("M", "", kOff);
    }
}

TEST_F(ChainApplyTest, OpeningChainAppliedUnchangedIsUnboundAndBoundAgain)
{
    Apply("M", {"M", "S1", "S2"});
    const Links before = net.Connections();
    ASSERT_EQ(ChainLinks({"M", "S1", "S2"}), before);
    // Reset after the first apply, so that the counts below belong to the second one alone.
    chaintest::ResetCallCounts();
    Apply("M", {"M", "S1", "S2"});
    EXPECT_EQ(before, net.Connections());
    EXPECT_EQ(36, chaintest::CallCount("LcaNetworkVariable::Disconnect")) << "twelve on each member";
    // Two slaves x 5 outputs, 2 hold-offs and 1 closing link make 13: each link is added again,
    // none is kept from before.
    EXPECT_EQ(13, chaintest::CallCount("LcaNetworkVariable::AddTarget"));
    const std::string text = Text({"M", "S1", "S2"});
    ExpectMember("M", text, kMaster);
    ExpectMember("S1", text, kSlave);
    ExpectMember("S2", text, kSlave);
}

TEST_F(ChainApplyTest, UnbindingPassesOverMissingAndFailingVariables)
{
    Apply("M", {"M", "X"});
    // M and X share four links: WindowMst and SpaceTemp from the master, the hold-off to X, and
    // X's closing link to M.
    ASSERT_EQ(4u, net.Connections().size());
    // The input at M's end of the closing link now refuses to disconnect, so that link can go only
    // through X's output.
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
    // The fixture's tree is released first, so that the baseline counts only what the network
    // itself keeps alive.
    tree.reset();
    const long before = chaintest::LiveObjects();
    ASSERT_GT(before, 0);
    tree = net.NewTree("M");
    const LONG floor1 = tree->GetSubsystem(-1, 0)->m_lHandle;
    ASSERT_EQ(6, tree->GetNodeCount(floor1));
    // With a count of six, position 5 is the last node.
    ASSERT_NE(nullptr, tree->GetNode(floor1, 5));
    Apply("M", {"M", "S1", "S2"});
    // The second apply also takes a member out, so unbinding is covered by the check as well as
    // binding.
    Apply("M", {"M", "S2"});
    EXPECT_GT(chaintest::LiveObjects(), before) << "the tree holds the nested subsystems";
    tree.reset();
    // An exact match is needed: a higher count would mean that a reference taken by the tree or
    // the chain was not given back.
    EXPECT_EQ(before, chaintest::LiveObjects());
}

TEST_F(ChainApplyTest, UnreachableMemberIsPassedOver)
{
    CNodeItem stranger;
    // No device in this network has this handle, so the lookup through the tree finds nothing to
    // work on.
    stranger.m_lHandle = 99999;
    CTandrelChain chain;
    chain.m_pNodeTree = tree.get();
    chain.UnbindNode(&stranger);
    EXPECT_FALSE(chain.BindToNext(Node("M"), &stranger));
    EXPECT_FALSE(chain.BindMasterToSlave(&stranger, Node("M")));
    // An empty chain has nothing to bind and counts as a success, unlike the two pairs above.
    EXPECT_TRUE(chain.BindChain({}));
    EXPECT_TRUE(net.Connections().empty());
}

} // namespace
