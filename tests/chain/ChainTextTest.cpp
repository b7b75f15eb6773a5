// The chain text: handles joined by "|", and parsed back through a tree that knows some handles.
#include "CTandrelChain.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A tree that knows the nodes 7, 12 and 30 by handle and nothing else.
class FakeTree : public CNodeTree
{
public:
    FakeTree()
    {
        for (LONG handle : {7, 12, 30})
            m_nodes[handle].m_lHandle = handle;
    }
    long GetSubsystemCount(long) override { return 0; }
    CSubsystemItem* GetSubsystem(long, long) override { return nullptr; }
    long GetNodeCount(long) override { return 0; }
    CNodeItem* GetNodeByHandle(long lHandle) override
    {
        // Uses find because operator[] would add a node for an unknown handle such as 99.
        auto it = m_nodes.find(lHandle);
        return it == m_nodes.end() ? nullptr : &it->second;
    }
    CNodeItem* GetNode(long, long) override { return nullptr; }
    LcaAppDevicePtr GetAppDevice(long) override { return LcaAppDevicePtr(); }

    // A map keeps its elements in place, so the bare pointers held in chains stay valid.
    std::map<LONG, CNodeItem> m_nodes;
};

std::string Handles(const CNodeChain& chain)
{
    std::string text;
    for (const CNodeItem* node : chain)
        text += std::to_string(node->m_lHandle) + ";";
    return text;
}

TEST(ChainText, FormatsTwoOrMoreMembersAndLeavesShorterChainsEmpty)
{
    FakeTree tree;
    CTandrelChain chain;
    CNodeItem negative;
    negative.m_lHandle = -5;
    const struct { CNodeChain nodes; const char* text; } cases[] = {
        {{&tree.m_nodes[12], &tree.m_nodes[7], &tree.m_nodes[30]}, "12|7|30"},
        {{&tree.m_nodes[30], &negative}, "30|-5"},
        {{&tree.m_nodes[12]}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        // The old content shows that a chain of fewer than two nodes clears the text instead of
        // leaving it alone.
        CString text("stale");
        EXPECT_TRUE(chain.FormatHandleList(c.nodes, text));
        EXPECT_STREQ(c.text, text);
    }
}

TEST(ChainText, ParsesKnownNonZeroHandlesInOrder)
{
    FakeTree tree;
    CTandrelChain chain;
    chain.m_pNodeTree = &tree;
    // Empty parts are skipped, and "x" is dropped just like 0. Reading stops at the first
    // character that is no digit, so "30x" gives 30. Handle 99 is dropped because the tree does
    // not know it, while a repeated handle stays twice.
    const struct { const char* text; const char* handles; } cases[] = {
        {"12|7|30", "12;7;30;"},
        {"12||7|", "12;7;"},
        {"|12", "12;"},
        {"0|12", "12;"},
        {"x|12", "12;"},
        {"12|99", "12;"},
        {"7|7", "7;7;"},
        {" 12|+7|30x", "12;7;30;"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Starting with node 30 in the list shows that parsing replaces the content and does not
        // append to it.
        CNodeChain nodes{&tree.m_nodes[30]};
        EXPECT_TRUE(chain.ParseHandleList(c.text, nodes)) << c.text;
        EXPECT_EQ(c.handles, Handles(nodes)) << c.text;
    }
    CNodeChain nodes;
    chain.ParseHandleList("12|7", nodes);
    EXPECT_EQ(&tree.m_nodes[12], nodes[0]) << "the tree's own records";
}

TEST(ChainText, ParsingWithoutATreeFailsOnTheFirstHandle)
{
    CTandrelChain chain;
    CNodeChain nodes;
    EXPECT_TRUE(chain.ParseHandleList("", nodes));
    // Neither part is a usable handle, so the missing tree is never needed; 12 below is the first
    // that has to be looked up.
    EXPECT_TRUE(chain.ParseHandleList("0|x", nodes));
    EXPECT_FALSE(chain.ParseHandleList("12|7", nodes));
    EXPECT_TRUE(nodes.empty());
}

TEST(ChainText, NeighboursNeedARecordOnTheNode)
{
    FakeTree tree;
    CTandrelChain chain;
    chain.m_pNodeTree = &tree;
    CString text;
    // Starting from 0 proves that the failing call itself writes -1. FakeTree returns a null
    // device, so there is no record to read.
    long previous = 0, next = 0;
    EXPECT_FALSE(chain.GetChainNeighbours(&tree.m_nodes[7], text, previous, next));
    EXPECT_EQ(-1, previous);
    EXPECT_EQ(-1, next);
}

} // namespace
