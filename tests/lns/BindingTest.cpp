// Network variables: identity, targets, connections and the binding rules.
#include "LnsTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace lnstest;

namespace {

// "device/name" of a network variable, read through its public members.
std::string Id(LcaNetworkVariable* nv)
{
    ComPtr<IDispatch> owner;
    ComPtr<LcaAppDevice> device;
    BSTR name = nullptr, deviceName = nullptr;
    short index = -1;
    EXPECT_EQ(S_OK, nv->get_OwnerDevice(&owner));
    EXPECT_EQ(S_OK, owner.As(&device));
    EXPECT_EQ(S_OK, device->get_Name(&deviceName));
    EXPECT_EQ(S_OK, nv->get_Name(&name));
    EXPECT_EQ(S_OK, nv->get_Index(&index));
    return Text(deviceName) + "/" + Text(name) + "#" + std::to_string(index);
}

std::set<std::string> Ids(LcaNetworkVariables* c)
{
    std::set<std::string> ids;
    long count = 0;
    EXPECT_EQ(S_OK, c->get_Count(&count));
    for (long i = 1; i <= count; ++i) {
        ComPtr<LcaNetworkVariable> nv;
        EXPECT_EQ(S_OK, c->get_Item(MakeIndex(i), &nv));
        ids.insert(Id(nv.Get()));
    }
    return ids;
}

std::set<std::string> Targets(LcaNetworkVariable* nv)
{
    ComPtr<LcaNetworkVariables> c;
    EXPECT_EQ(S_OK, nv->get_Targets(&c));
    return Ids(c.Get());
}

std::set<std::string> Connected(LcaNetworkVariable* nv)
{
    ComPtr<LcaNetworkVariables> c;
    EXPECT_EQ(S_OK, nv->get_ConnectedNvs(&c));
    return Ids(c.Get());
}

} // namespace

TEST(Binding, AddTargetThenConnectBindsBothSides)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaNetworkVariable> input = lns.Variable("FCU 12", "nviSpaceTemp");
    ComPtr<LcaNetworkVariable> output = lns.Variable("FCU 11", "nvoSpaceTemp");
    EXPECT_EQ("FCU 12/nviSpaceTemp#2", Id(input.Get()));
    EXPECT_EQ("FCU 11/nvoSpaceTemp#8", Id(output.Get()));

    ASSERT_EQ(S_OK, input->AddTarget(output.Get())) << LastError();
    EXPECT_EQ((std::set<std::string>{"FCU 11/nvoSpaceTemp#8"}), Targets(input.Get()));
    EXPECT_TRUE(Connected(input.Get()).empty());

    ASSERT_EQ(S_OK, input->Connect()) << LastError();
    EXPECT_TRUE(Targets(input.Get()).empty());
    EXPECT_EQ((std::set<std::string>{"FCU 11/nvoSpaceTemp#8"}), Connected(input.Get()));
    EXPECT_EQ((std::set<std::string>{"FCU 12/nviSpaceTemp#2"}), Connected(lns.Variable("FCU 11", "nvoSpaceTemp").Get()));
    EXPECT_EQ(LNS_E_BINDING, input->AddTarget(output.Get()));
    EXPECT_EQ("nviSpaceTemp and nvoSpaceTemp are bound already", LastError());

    lnsdb::Network landed = lns.ReadDatabase();
    ASSERT_EQ(1u, landed.connections.size());
    EXPECT_TRUE(landed.targets.empty());
}

TEST(Binding, OneOutputToManyInputsAndTheHoldOffRing)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaNetworkVariable> window = lns.Variable("FCU 11", "nvoWindowMst");
    for (const char* slave : {"FCU 12", "FCU 13"}) {
        ComPtr<LcaNetworkVariable> in = lns.Variable(slave, "nviWindowMst");
        ASSERT_EQ(S_OK, in->AddTarget(window.Get()));
        ASSERT_EQ(S_OK, in->Connect());
    }
    // The last member's hold-off output closes the ring at the master's window input (same type).
    ComPtr<LcaNetworkVariable> masterWindowIn = lns.Variable("FCU 11", "nviWindowMst");
    ASSERT_EQ(S_OK, masterWindowIn->AddTarget(lns.Variable("FCU 13", "nvoEnergyHoldOff").Get())) << LastError();
    ASSERT_EQ(S_OK, masterWindowIn->Connect());
    EXPECT_EQ((std::set<std::string>{"FCU 12/nviWindowMst#1", "FCU 13/nviWindowMst#1"}), Connected(window.Get()));
    EXPECT_EQ((std::set<std::string>{"FCU 13/nvoEnergyHoldOff#6"}), Connected(masterWindowIn.Get()));
}

TEST(Binding, RulesAUserExpects)
{
    LnsFixture lns;
    lns.OpenAll();
    struct Case { const char* inDevice; const char* in; const char* outDevice; const char* out; const char* description; };
    const Case cases[] = {
        {"FCU 12", "nviSpaceTemp", "FCU 11", "nviXsc", "Cannot bind nviSpaceTemp to nviXsc: one must be an output, the other an input"},
        {"FCU 12", "nvoSpaceTemp", "FCU 11", "nvoXsc", "Cannot bind nvoSpaceTemp to nvoXsc: one must be an output, the other an input"},
        {"FCU 12", "nviSpaceTemp", "FCU 11", "nvoWindowMst",
         "Cannot bind nviSpaceTemp (SNVT_temp_p) to nvoWindowMst (SNVT_switch): the types differ"},
        {"FCU 12", "nviXsc", "FCU 12", "nviXsc", "A network variable cannot be bound to itself"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LNS_E_BINDING, lns.Variable(c.inDevice, c.in)->AddTarget(lns.Variable(c.outDevice, c.out).Get()));
        EXPECT_EQ(c.description, LastError());
    }
    EXPECT_EQ(E_POINTER, lns.Variable("FCU 12", "nviXsc")->AddTarget(nullptr));
    ComPtr<LcaNetworkVariable> none;
    ComPtr<LcaInterface> iface;
    ComPtr<LcaNetworkVariables> variables;
    ASSERT_EQ(S_OK, lns.Device("FCU 12")->get_Interface(&iface));
    ASSERT_EQ(S_OK, iface->get_NetworkVariables(&variables));
    EXPECT_EQ(LNS_E_NOT_FOUND, variables->get_Item(MakeText("nviNothing"), &none));
    EXPECT_TRUE(lns.ReadDatabase().targets.empty());
}

TEST(Binding, DisconnectRemovesTheBindingsOnBothSides)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaNetworkVariable> out = lns.Variable("FCU 11", "nvoXsc");
    for (const char* slave : {"FCU 12", "FCU 13"}) {
        ComPtr<LcaNetworkVariable> in = lns.Variable(slave, "nviXsc");
        ASSERT_EQ(S_OK, in->AddTarget(out.Get()));
        ASSERT_EQ(S_OK, in->Connect());
    }
    ComPtr<LcaNetworkVariable> pending = lns.Variable("FCU 12", "nviDewPt");
    ASSERT_EQ(S_OK, pending->AddTarget(lns.Variable("FCU 11", "nvoDewPt").Get()));

    ASSERT_EQ(S_OK, lns.Variable("FCU 12", "nviXsc")->Disconnect());
    EXPECT_EQ((std::set<std::string>{"FCU 13/nviXsc#3"}), Connected(out.Get()));
    EXPECT_TRUE(Connected(lns.Variable("FCU 12", "nviXsc").Get()).empty());
    ASSERT_EQ(S_OK, out->Disconnect());
    EXPECT_TRUE(Connected(lns.Variable("FCU 13", "nviXsc").Get()).empty());
    ASSERT_EQ(S_OK, pending->Disconnect());
    EXPECT_TRUE(Targets(pending.Get()).empty());
    EXPECT_EQ(S_OK, pending->Disconnect()) << "an unbound variable disconnects without complaint";
    lnsdb::Network landed = lns.ReadDatabase();
    EXPECT_TRUE(landed.connections.empty());
    EXPECT_TRUE(landed.targets.empty());
}
