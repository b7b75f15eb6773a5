// The node model against the object server: top level, nested subsystems, nodes of the launching
// program ID, records by handle, one record per device, owners, and failures.
#include "ChainTestSupport.h"
#include "NetworkStore.h"

#include <gtest/gtest.h>

using chaintest::ChainNetwork;

namespace {

// S1 stands in both Floor 1 and Floor 2, and its second entry needs no interface because it is the
// same device. Loose is in no subsystem. Lower and Pell have program IDs other than M's, Lower's
// by letter case alone.
const char* const kNetwork = R"({"network": "Chain", "system": "ChainSys",
  "subsystems": [
    {"name": "Floor 1",
     "devices": [{"name": "M", "interface": "Ombrel1"}, {"name": "Lower", "interface": "LowerCase"},
                 {"name": "S1", "interface": "Ombrel1"}, {"name": "Pell", "interface": "PELL8"},
                 {"name": "S2", "interface": "Ombrel1"}],
     "subsystems": [{"name": "Zone A", "devices": [{"name": "S3", "interface": "Ombrel1"}]}, {"name": "Zone B"}]},
    {"name": "Floor 2", "devices": [{"name": "S4", "interface": "Ombrel1"}, {"name": "S1"}]},
    {"name": "Floor 3"}
  ],
  "devices": [{"name": "Loose", "interface": "Ombrel1"}]})";

class NodeTreeTest : public chaintest::ChainTest
{
protected:
    NodeTreeTest() : ChainTest(kNetwork, "M") {}

    LONG SubsystemHandle(long parent, long position)
    {
        CSubsystemItem* item = tree->GetSubsystem(parent, position);
        // Gives 0 when there is no such subsystem.
        return item ? item->m_lHandle : 0;
    }
};

TEST_F(NodeTreeTest, TopLevelHoldsTheSystemsSubsystemsFromTheThirdOn)
{
    // Parent -1 stands for the top level, and positions count from 0. The first two subsystems of
    // the system's collection are left out, so the third, Floor 1, has position 0.
    ASSERT_EQ(3, tree->GetSubsystemCount(-1));
    const char* names[] = {"Floor 1", "Floor 2", "Floor 3"};
    for (long i = 0; i < 3; ++i) {
        CSubsystemItem* item = tree->GetSubsystem(-1, i);
        ASSERT_NE(nullptr, item) << i;
        EXPECT_EQ(1, item->m_nKind);
        EXPECT_STREQ(names[i], item->m_strName);
        EXPECT_STREQ(names[i], item->m_strPath);
        EXPECT_EQ(item, tree->GetSubsystem(-1, i)) << "one record per subsystem";
    }
    EXPECT_EQ(nullptr, tree->GetSubsystem(-1, 3));
}

TEST_F(NodeTreeTest, NestedSubsystemsByParentHandle)
{
    const LONG floor1 = SubsystemHandle(-1, 0);
    ASSERT_EQ(2, tree->GetSubsystemCount(floor1));
    CSubsystemItem* zoneA = tree->GetSubsystem(floor1, 0);
    ASSERT_NE(nullptr, zoneA);
    EXPECT_STREQ("Zone A", zoneA->m_strName);
    EXPECT_STREQ("Floor 1.Zone A", zoneA->m_strPath);
    EXPECT_EQ(0, tree->GetSubsystemCount(zoneA->m_lHandle));
    EXPECT_EQ(nullptr, tree->GetSubsystem(floor1, 2));
    // An unknown parent handle gives zero and null, the same as an empty subsystem, and throws
    // nothing.
    EXPECT_EQ(0, tree->GetSubsystemCount(99999));
    EXPECT_EQ(nullptr, tree->GetSubsystem(99999, 0));
}

TEST(NodeTreeTopLevel, TwoSubsystemsOrFewerGiveNoTopLevelAndNoCollectionGivesZero)
{
    ChainNetwork net(R"({"network": "Chain", "devices": [{"name": "M", "interface": "Ombrel1"}]})");
    std::unique_ptr<CLnsNodeTree> tree = net.NewTree("M");
    EXPECT_EQ(0, tree->GetSubsystemCount(-1));
    EXPECT_EQ(nullptr, tree->GetSubsystem(-1, 0));
    // A tree with none of its server pointers set must answer every query with zero or null.
    CLnsNodeTree empty;
    EXPECT_EQ(0, empty.GetSubsystemCount(-1));
    EXPECT_EQ(0, empty.GetNodeCount(1));
    EXPECT_EQ(nullptr, empty.GetNodeByHandle(16));
    EXPECT_FALSE(empty.GetAppDevice(16));
}

TEST_F(NodeTreeTest, NodesAreTheDevicesOfTheLaunchingProgramIdInIndexOrder)
{
    const LONG floor1 = SubsystemHandle(-1, 0);
    // Floor 1 holds M, Lower, S1, Pell and S2. Positions count only the matching devices, so S1 is
    // position 1 although it is the third device.
    ASSERT_EQ(3, tree->GetNodeCount(floor1)) << "Lower (letter case) and Pell (another kind) are no nodes";
    const char* names[] = {"M", "S1", "S2"};
    for (long i = 0; i < 3; ++i) {
        CNodeItem* node = tree->GetNode(floor1, i);
        ASSERT_NE(nullptr, node) << i;
        EXPECT_EQ(0, node->m_nKind);
        EXPECT_STREQ(names[i], node->m_strName);
        EXPECT_EQ(net.Handle(names[i]), node->m_lHandle);
    }
    EXPECT_EQ(nullptr, tree->GetNode(floor1, 3));
    EXPECT_EQ(0, tree->GetNodeCount(99999));
    EXPECT_EQ(nullptr, tree->GetNode(99999, 0));
}

TEST_F(NodeTreeTest, LowerCaseLaunchingDeviceSeesOnlyItsOwnKind)
{
    std::unique_ptr<CLnsNodeTree> lower = net.NewTree("Lower");
    // The handle comes from the other tree, which works because handles belong to the database and
    // not to a tree.
    const LONG floor1 = SubsystemHandle(-1, 0);
    ASSERT_EQ(1, lower->GetNodeCount(floor1));
    ASSERT_NE(nullptr, lower->GetNode(floor1, 0));
    EXPECT_STREQ("Lower", lower->GetNode(floor1, 0)->m_strName);
}

TEST_F(NodeTreeTest, SameDeviceGivesTheSamePointerByHandleAndByPosition)
{
    const LONG floor1 = SubsystemHandle(-1, 0);
    CNodeItem* byPosition = tree->GetNode(floor1, 1);
    ASSERT_NE(nullptr, byPosition);
    EXPECT_EQ(byPosition, tree->GetNodeByHandle(net.Handle("S1")));
    EXPECT_EQ(byPosition, tree->GetNode(floor1, 1));
    EXPECT_EQ(1u, tree->m_nodes.count(net.Handle("S1")));
}

TEST_F(NodeTreeTest, ByHandleAnyKindOfDeviceAndNothingForAnUnknownHandle)
{
    // A look-up by handle does not compare program IDs, so it finds Pell, which GetNode would pass
    // over.
    CNodeItem* pell = tree->GetNodeByHandle(net.Handle("Pell"));
    ASSERT_NE(nullptr, pell);
    EXPECT_STREQ("Pell", pell->m_strName);
    EXPECT_EQ(nullptr, tree->GetNodeByHandle(99999));
    EXPECT_EQ(net.Handle("Pell"), [&] { LONG h = 0; tree->GetAppDevice(net.Handle("Pell"))->get_Handle(&h); return h; }());
    EXPECT_FALSE(tree->GetAppDevice(99999));
}

TEST_F(NodeTreeTest, OwnerIsTheFirstHoldingSubsystemAlreadyCachedElseTheFirstHolding)
{
    // Floor 2 cached first: S1 (in Floor 1 and Floor 2) is owned by Floor 2.
    CSubsystemItem* floor2 = tree->GetSubsystem(-1, 1);
    ASSERT_NE(nullptr, floor2);
    // Floor 2 lists S4 before S1, so S1 is at position 1.
    CNodeItem* s1 = tree->GetNode(floor2->m_lHandle, 1);
    ASSERT_NE(nullptr, s1);
    EXPECT_STREQ("S1", s1->m_strName);
    EXPECT_EQ(floor2, s1->m_pOwner);

    // Reached by handle on a fresh tree: owned by Floor 1, whose record is made on the way.
    std::unique_ptr<CLnsNodeTree> fresh = net.NewTree("M");
    CNodeItem* first = fresh->GetNodeByHandle(net.Handle("S1"));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->m_pOwner);
    EXPECT_STREQ("Floor 1", first->m_pOwner->m_strName);
    EXPECT_EQ(first->m_pOwner, fresh->GetSubsystem(-1, 0)) << "the owner is the cached record";
}

TEST_F(NodeTreeTest, DeviceInNoSubsystemHasNoOwner)
{
    CNodeItem* loose = tree->GetNodeByHandle(net.Handle("Loose"));
    ASSERT_NE(nullptr, loose);
    EXPECT_EQ(nullptr, loose->m_pOwner);
}

TEST_F(NodeTreeTest, SubsystemWhosePathFailsIsNoRecordUntilItCanBeRead)
{
    net.Fail("LcaSubsystem::get_Path", "Floor 2");
    EXPECT_EQ(3, tree->GetSubsystemCount(-1));
    EXPECT_NE(nullptr, tree->GetSubsystem(-1, 0));
    EXPECT_EQ(nullptr, tree->GetSubsystem(-1, 1));
    EXPECT_NE(nullptr, tree->GetSubsystem(-1, 2));
    // The count does not read paths and stays at 3, but only Floor 1 and Floor 3 have records. The
    // failure itself is not cached, so the same position works once the fault is gone.
    EXPECT_EQ(2u, tree->m_subsystems.size());
    net.ClearFaults();
    ASSERT_NE(nullptr, tree->GetSubsystem(-1, 1));
    EXPECT_STREQ("Floor 2", tree->GetSubsystem(-1, 1)->m_strPath);
}

TEST_F(NodeTreeTest, FailingDeviceIsSkippedByTheCountButEndsTheSearch)
{
    const LONG floor1 = SubsystemHandle(-1, 0);
    net.Fail("LcaAppDevice::get_ProgramId", "S1");
    // The count passes over S1 and finds M and S2. GetNode stops at S1 and never reaches S2, so
    // code that loops up to the count must expect null.
    EXPECT_EQ(2, tree->GetNodeCount(floor1));
    EXPECT_NE(nullptr, tree->GetNode(floor1, 0)) << "M comes before the failing device";
    EXPECT_EQ(nullptr, tree->GetNode(floor1, 1));
    EXPECT_EQ(nullptr, tree->GetNode(floor1, 2));
}

TEST_F(NodeTreeTest, NodeWhoseNameFailsIsNotCached)
{
    // The fault strikes once, during the first look-up by handle, so the second look-up can show
    // that no failed node was left in the cache.
    net.Fail("LcaAppDevice::get_Name", "S2", true);
    EXPECT_EQ(nullptr, tree->GetNodeByHandle(net.Handle("S2")));
    EXPECT_EQ(0u, tree->m_nodes.count(net.Handle("S2")));
    // The owner is resolved before the name is read, so Floor 1 is already cached when the node
    // fails.
    EXPECT_EQ(1u, tree->m_subsystems.size()) << "the owner's record stays";
    CNodeItem* s2 = tree->GetNodeByHandle(net.Handle("S2"));
    ASSERT_NE(nullptr, s2);
    EXPECT_STREQ("S2", s2->m_strName);
}

TEST_F(NodeTreeTest, PositionsInAnyOrderGiveWhatAWalkFromTheFirstDeviceGives)
{
    const LONG floor1 = SubsystemHandle(-1, 0);
    const LONG floor2 = SubsystemHandle(-1, 1);
    // The expected nodes are fetched by handle, a route that does not depend on positions. The
    // steps below go forward, back, past the end and across to Floor 2, so a place remembered from
    // an earlier call must not change any answer.
    CNodeItem* m = Node("M");
    CNodeItem* s1 = Node("S1");
    CNodeItem* s2 = Node("S2");
    // Each row: subsystem, position, the node expected (null: none).
    const struct { LONG subsystem; long position; CNodeItem* node; } steps[] = {
        {floor1, 0, m}, {floor1, 1, s1}, {floor1, 2, s2}, {floor1, 3, nullptr}, {floor1, 1, s1}, {floor1, 0, m},
        {floor1, 2, s2}, {floor1, 1, s1}, {floor2, 0, Node("S4")}, {floor1, 2, s2}, {floor2, 1, s1}, {floor2, 2, nullptr},
        {floor1, 0, m}, {floor1, 1, s1}, {floor1, 2, s2}};
    for (std::size_t i = 0; i < sizeof steps / sizeof steps[0]; ++i)
        EXPECT_EQ(steps[i].node, tree->GetNode(steps[i].subsystem, steps[i].position)) << "step " << i;
}

TEST_F(NodeTreeTest, ADeviceRemovedBetweenTwoPositionsStartsTheWalkAgain)
{
    const LONG floor1 = SubsystemHandle(-1, 0);
    ASSERT_EQ(Node("M"), tree->GetNode(floor1, 0));
    // S1 is the third device of Floor 1 at this point, and any place the tree remembers refers to
    // that index.
    ASSERT_EQ(Node("S1"), tree->GetNode(floor1, 1));
    // Another process takes M out of Floor 1: S1's index now holds Pell.
    lnsdb::Network changed = net.Database();
    std::vector<long>& devices = changed.GetSubsystem(floor1).devices;
    // Leaves Lower, S1, Pell and S2, so S1 is now position 0 and S2 position 1. A walk resumed
    // after the old third index would meet S2 next and wrongly return it as position 2.
    devices.erase(devices.begin());
    lnsdb::CreateNetwork(changed, true);
    EXPECT_EQ(nullptr, tree->GetNode(floor1, 2)) << "Floor 1 holds two nodes now";
    // Node("S2") goes by handle, so the removal does not affect the expected value.
    EXPECT_EQ(Node("S2"), tree->GetNode(floor1, 1));
}

TEST(NodeTreeWalk, ListingASubsystemCallsTheServerLinearly)
{
    std::string devices;
    // Every third device is a PELL8, which leaves 80 nodes among the 120 devices.
    for (int i = 1; i <= 120; ++i)
        devices += std::string(i > 1 ? "," : "") + R"({"name": "D)" + std::to_string(i) + R"(", "interface": ")" +
                   (i % 3 ? "Ombrel1" : "PELL8") + R"("})";
    ChainNetwork net(R"({"network": "Chain", "subsystems": [{"name": "Floor", "devices": [)" + devices + "]}]}");
    std::unique_ptr<CLnsNodeTree> tree = net.NewTree("D1");
    const LONG floor = tree->GetSubsystem(-1, 0)->m_lHandle;
    const long count = tree->GetNodeCount(floor);
    ASSERT_EQ(80, count);
    // Reset after GetNodeCount, so that only the calls made by GetNode are measured.
    chaintest::ResetCallCounts();
    for (long i = 0; i < count; ++i) {
        CNodeItem* node = tree->GetNode(floor, i);
        ASSERT_NE(nullptr, node) << i;
        // Each group of three devices holds two nodes, and i / 2 must be cut to a whole number
        // before the multiplication: i = 3 gives 1 * 3 + 1 + 1 = 5, and the last, i = 79, gives
        // 119.
        const int number = static_cast<int>(i / 2 * 3 + i % 2 + 1);   // D1, D2, D4, D5, ...
        EXPECT_STREQ(("D" + std::to_string(number)).c_str(), node->m_strName) << i;
    }
    // Asking one past the end counts towards the limit too, so reaching the end must not start a
    // costly new search each time.
    EXPECT_EQ(nullptr, tree->GetNode(floor, count));
    // A walk from the first device at every position would ask for 7,260 items.
    EXPECT_LE(chaintest::CallCount("LcaAppDevices::get_Item"), 3 * 120);
}

} // namespace
