// Helpers of the chain tests: a network database of their own built from a description, opened
// through the registered object server as the chain tool opens it, a node tree filled as the plug-in
// object fills it, and the database read back.
#pragma once

#include "CLnsNodeTree.h"
#include "CTandrelChain.h"
#include "NetworkModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>


namespace chaintest {

// Interface files besides the shipped ones, made from Ombrel1.xif in the network's folder:
//   NoXsc      another program ID, without "nviXsc"
//   LowerCase  Ombrel1's program ID in lower case
//   Renamed    "UCPT_Tandrel" renamed "UCPT_MsRole" (the eighth property is UCPT_VentSwPoint1)
//   OneBlock   no second functional block
// The network is "Chain" with system "ChainSys"; the description names its subsystems and devices.
class ChainNetwork
{
public:
    explicit ChainNetwork(const std::string& description);
    ~ChainNetwork();
    ChainNetwork(const ChainNetwork&) = delete;
    ChainNetwork& operator=(const ChainNetwork&) = delete;

    // A fresh node tree for the launching device, filled as the plug-in object fills it.
    std::unique_ptr<CLnsNodeTree> NewTree(const char* launchingDevice);
    LcaAppDevicePtr Device(const char* name);
    LcaNetworkVariablePtr Variable(const char* device, const char* name);
    LONG Handle(const char* device);

    // The database as landed.
    lnsdb::Network Database() const;
    // "FCU 1.nvoXsc>FCU 2.nviXsc" for every connection, or every target added and not connected.
    std::set<std::string> Connections() const;
    std::set<std::string> Targets() const;
    // The chain record's text; "(none)" without a record, "(not text)" when it holds something else.
    std::string Record(const char* device) const;
    // The raw value, in hex, of a configuration property of the second block, by type name.
    std::string RoleHex(const char* device, const char* typeName = "UCPT_Tandrel") const;

    // An injected fault of the object server ("always" unless once is true).
    void Fail(const char* call, const char* object, bool once = false);
    void ClearFaults();

    LcaObjectServerPtr m_server;
    LcaNetworkPtr m_network;
    LcaSystemPtr m_system;
    LcaSubsystemsPtr m_subsystems;
    LcaSubsystemPtr m_all;

private:
    testsupport::TempDir m_dir;
};

// A test on a network of its own with a node tree for the launching device, and its nodes by name.
class ChainTest : public ::testing::Test
{
protected:
    ChainTest(const char* description, const char* launchingDevice)
        : net(description), tree(net.NewTree(launchingDevice)) {}

    CNodeItem* Node(const char* name);
    CNodeChain Nodes(std::initializer_list<const char*> names);
    // The chain text of the named devices.
    std::string Text(std::initializer_list<const char*> names);

    ChainNetwork net;
    std::unique_ptr<CLnsNodeTree> tree;
};

// Calls of one object-server member in this process since the last reset.
long CallCount(const char* call);
void ResetCallCounts();
// Object-server objects alive in this process.
long LiveObjects();
// Every member called, as "call=count" lines, and the sum of the counts.
std::string CallCounts();
long TotalCalls();

} // namespace chaintest
