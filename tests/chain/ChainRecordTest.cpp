// Chain records and member roles in the network database.
#include "ChainTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A to D are ordinary members. The last three have interfaces of their own for the role tests: one
// more with the usual property name, one with another name, and one without a second block.
const char* const kNetwork = R"({"network": "Chain", "system": "ChainSys",
  "subsystems": [{"name": "Floor 1",
    "devices": [{"name": "A", "interface": "Ombrel1"}, {"name": "B", "interface": "Ombrel1"},
                {"name": "C", "interface": "Ombrel1"}, {"name": "D", "interface": "Ombrel1"},
                {"name": "Pell", "interface": "PELL8"}, {"name": "Renamed", "interface": "Renamed"},
                {"name": "OneBlock", "interface": "OneBlock"}]}]})";

// Role values as RoleHex returns them: off, master and slave.
const char* const kOff = "0000";
const char* const kMaster = "0001";
const char* const kSlave = "0003";

class ChainRecordTest : public chaintest::ChainTest
{
protected:
    // The tree must be set before any call that takes a node, since the chain gets from node to
    // device through it.
    ChainRecordTest() : ChainTest(kNetwork, "A") { chain.m_pNodeTree = tree.get(); }

    CTandrelChain chain;
};

TEST_F(ChainRecordTest, DeviceWithoutRecordReadsEmptyAndLoadsAnEmptyChain)
{
    // The text starts out filled, so an empty result proves that the read clears its output even
    // if it finds nothing.
    CString text("stale");
    chain.ReadChainData(net.Device("A"), text);
    EXPECT_STREQ("", text);
    EXPECT_FALSE(chain.ReadChainDataOfNode(Node("A"), text));
    CNodeChain nodes = Nodes({"B"});
    // A missing record is not an error for loading: the result is TRUE with an empty chain, and
    // the B put in beforehand must be gone. ReadChainDataOfNode, in contrast, answers FALSE above.
    EXPECT_TRUE(chain.LoadChainOfDevice(net.Device("A"), nodes));
    EXPECT_TRUE(nodes.empty());
    chain.ReadChainData(nullptr, text);
    EXPECT_STREQ("", text);
    // Reading must not create the record as a side effect.
    EXPECT_EQ("(none)", net.Record("A"));
}

TEST_F(ChainRecordTest, RecordOfAnotherTypeReadsEmpty)
{
    LcaExtensionsPtr extensions;
    LcaExtensionPtr record;
    ComCall(net.Device("A"), &LcaAppDevice::get_Extensions, &extensions);
    ComCall(extensions, &LcaExtensions::Add, _bstr_t("___TandrelChainData___"), &record);
    // A number is stored where a text is expected; the readers must treat it like an empty record
    // and not convert it to "42".
    ComCall(record, &LcaExtension::put_Value, _variant_t(42L));
    ASSERT_EQ("(not text)", net.Record("A"));
    CString text("stale");
    chain.ReadChainData(net.Device("A"), text);
    EXPECT_STREQ("", text);
    CNodeChain nodes;
    EXPECT_TRUE(chain.LoadChainOfDevice(net.Device("A"), nodes));
    EXPECT_TRUE(nodes.empty());
}

TEST_F(ChainRecordTest, FirstWriteAddsTheRecordAndLaterWritesReplaceItsText)
{
    EXPECT_TRUE(chain.WriteChainData(net.Device("A"), "12|7"));
    EXPECT_EQ("12|7", net.Record("A"));
    // This write goes through the node and the tree, the first one went straight to the device;
    // both must reach the same record.
    EXPECT_TRUE(chain.StoreChainData(Node("A"), Text({"A", "B"}).c_str()));
    EXPECT_EQ(Text({"A", "B"}), net.Record("A"));
    lnsdb::Network db = net.Database();
    // Still one extension after two writes, so the second replaced the value and did not add a
    // record of the same name.
    EXPECT_EQ(1u, db.GetDevice(net.Handle("A")).extensions.size());

    CString text;
    EXPECT_TRUE(chain.ReadChainDataOfNode(Node("A"), text));
    EXPECT_EQ(Text({"A", "B"}), text.str());
    CNodeChain nodes;
    EXPECT_TRUE(chain.LoadChainOfDevice(net.Device("A"), nodes));
    EXPECT_EQ(Nodes({"A", "B"}), nodes);
}

TEST_F(ChainRecordTest, RecordIsNotWrittenWithoutADeviceOrWhenTheWriteFails)
{
    EXPECT_FALSE(chain.WriteChainData(nullptr, "1|2"));
    CNodeItem stranger;
    stranger.m_lHandle = 99999;
    EXPECT_FALSE(chain.StoreChainData(&stranger, "1|2"));
    // A has no record yet, so its first write has to go through Add; with that call failing,
    // nothing may be left behind.
    net.Fail("LcaExtensions::Add", "*");
    EXPECT_FALSE(chain.WriteChainData(net.Device("A"), "1|2"));
    EXPECT_EQ("(none)", net.Record("A"));
}

TEST_F(ChainRecordTest, RolesByNameAndByTheEighthProperty)
{
    // Besides the role, the rows show that `slave` has no effect when `enable` is false: C gets
    // 0000, not 0003.
    const struct { const char* device; const char* property; bool enable; bool slave; const char* hex; } cases[] = {
        {"A", "UCPT_Tandrel", true, false, kMaster},
        {"B", "UCPT_Tandrel", true, true, kSlave},
        {"C", "UCPT_Tandrel", false, true, kOff},
        {"Pell", "UCPT_Tandrel", true, true, kSlave},
        {"Renamed", "UCPT_VentSwPoint1", true, false, kMaster},
    };
    for (const auto& c : cases) {
        // Each device is first made a slave through its node, so that the master and off rows must
        // change a value that is already set.
        EXPECT_TRUE(chain.SetChainRole(Node(c.device), true, true)) << c.device;
        EXPECT_TRUE(chain.WriteChainRoleProperty(net.Device(c.device), c.enable, c.slave)) << c.device;
        EXPECT_EQ(c.hex, net.RoleHex(c.device, c.property)) << c.device;
    }
    EXPECT_EQ(kOff, net.RoleHex("Renamed", "UCPT_MsRole")) << "not found by name, so not written";
}

TEST_F(ChainRecordTest, NoRoleIsWrittenWithoutASecondBlockOrADevice)
{
    // The role is kept in the second block, so a device without one gets FALSE.
    EXPECT_FALSE(chain.SetChainRole(Node("OneBlock"), true, false));
    EXPECT_FALSE(chain.WriteChainRoleProperty(nullptr, true, false));
    CNodeItem stranger;
    stranger.m_lHandle = 99999;
    EXPECT_FALSE(chain.SetChainRole(&stranger, true, false));
}

TEST_F(ChainRecordTest, FailedFormatNameDoesNotStopTheRoleButAFailedPutDoes)
{
    // Failures are set per device and property. Naming the value's format may fail without harm,
    // but the value itself has to be written, so only the second failure is reported.
    net.Fail("LcaConfigProperty::put_ValueFormat", "A/UCPT_Tandrel");
    EXPECT_TRUE(chain.SetChainRole(Node("A"), true, true));
    EXPECT_EQ(kSlave, net.RoleHex("A"));
    net.Fail("LcaConfigProperty::put_FormattedValue", "B/UCPT_Tandrel");
    EXPECT_FALSE(chain.SetChainRole(Node("B"), true, true));
    EXPECT_EQ(kOff, net.RoleHex("B"));
}

TEST_F(ChainRecordTest, RolesOfAChainMasterFirstAndOfAChainOfOneOff)
{
    ASSERT_TRUE(chain.SetChainRolesAll(Nodes({"A", "B", "C"})));
    EXPECT_EQ(kMaster, net.RoleHex("A"));
    EXPECT_EQ(kSlave, net.RoleHex("B"));
    EXPECT_EQ(kSlave, net.RoleHex("C"));
    // B was a slave a moment ago; as a chain of one it has no partner, so its role is switched
    // off, not turned into master.
    ASSERT_TRUE(chain.SetChainRolesAll(Nodes({"B"})));
    EXPECT_EQ(kOff, net.RoleHex("B"));
    EXPECT_TRUE(chain.SetChainRolesAll({}));
}

TEST_F(ChainRecordTest, ChainOfFourStopsAtTheSecondMemberWhoseWriteFails)
{
    net.Fail("LcaConfigProperty::put_FormattedValue", "B/UCPT_Tandrel");
    // The members are written in order and the first failure ends the run. A keeps the role it
    // already got, as nothing is rolled back, while C and D are not reached.
    EXPECT_FALSE(chain.SetChainRolesAll(Nodes({"A", "B", "C", "D"})));
    EXPECT_EQ(kMaster, net.RoleHex("A"));
    EXPECT_EQ(kOff, net.RoleHex("B"));
    EXPECT_EQ(kOff, net.RoleHex("C"));
    EXPECT_EQ(kOff, net.RoleHex("D"));

    net.Fail("LcaExtension::put_Value", "B/___TandrelChainData___");
    EXPECT_FALSE(chain.StoreChainDataAll(Nodes({"A", "B", "C", "D"})));
    EXPECT_EQ(Text({"A", "B", "C", "D"}), net.Record("A"));
    // B is compared with the full text and not with "(none)", because its record may already have
    // been added when setting the value fails.
    EXPECT_NE(Text({"A", "B", "C", "D"}), net.Record("B"));
    EXPECT_EQ("(none)", net.Record("C"));
    EXPECT_EQ("(none)", net.Record("D"));
}

TEST_F(ChainRecordTest, ChainOfOneStoresTheEmptyText)
{
    ASSERT_TRUE(chain.StoreChainDataAll(Nodes({"A", "B"})));
    ASSERT_TRUE(chain.StoreChainDataAll(Nodes({"A"})));
    EXPECT_EQ("", net.Record("A"));
    // Only the members passed in are written, so B still lists the old chain; clearing a device
    // that has left is up to the caller.
    EXPECT_EQ(Text({"A", "B"}), net.Record("B"));
    EXPECT_TRUE(chain.StoreChainDataAll({}));
}

TEST_F(ChainRecordTest, NeighboursFromTheNodesRecord)
{
    ASSERT_TRUE(chain.StoreChainDataAll(Nodes({"A", "B", "C"})));
    // The chain is A, B, C, and -1 stands for no neighbour, so A has none before it and C none
    // after it.
    const struct { const char* node; long previous; long next; } cases[] = {
        {"A", -1, net.Handle("B")}, {"B", net.Handle("A"), net.Handle("C")}, {"C", net.Handle("B"), -1}};
    for (const auto& c : cases) {
        CString text;
        // Both start at 0, so the -1 of an end must have been written by the call.
        long previous = 0, next = 0;
        EXPECT_TRUE(chain.GetChainNeighbours(Node(c.node), text, previous, next)) << c.node;
        EXPECT_EQ(Text({"A", "B", "C"}), text.str());
        EXPECT_EQ(c.previous, previous) << c.node;
        EXPECT_EQ(c.next, next) << c.node;
    }
    // D's record names A and B but not D. The call still succeeds because there is a record to
    // read, but D has no place in it and so no neighbours.
    ASSERT_TRUE(chain.WriteChainData(net.Device("D"), Text({"A", "B"}).c_str()));
    CString text;
    long previous = 0, next = 0;
    EXPECT_TRUE(chain.GetChainNeighbours(Node("D"), text, previous, next)) << "not listed in its own record";
    EXPECT_EQ(-1, previous);
    EXPECT_EQ(-1, next);
}

} // namespace
