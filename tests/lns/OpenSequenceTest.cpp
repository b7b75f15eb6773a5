// The open and close sequence a plug-in runs, and what is refused out of order.
#include "LnsTestSupport.h"

#include <gtest/gtest.h>

#include <ocidl.h>
#include <olectl.h>

using namespace lnstest;

namespace {

// VARIANT_TRUE is -1, not 1, so the flag is compared with VARIANT_FALSE instead of with true.
bool IsOpen(LcaObjectServer* o) { VARIANT_BOOL b = VARIANT_FALSE; EXPECT_EQ(S_OK, o->get_IsOpen(&b)); return b != VARIANT_FALSE; }
bool IsOpen(LcaNetwork* o) { VARIANT_BOOL b = VARIANT_FALSE; EXPECT_EQ(S_OK, o->get_IsOpen(&b)); return b != VARIANT_FALSE; }
bool IsOpen(LcaSystem* o) { VARIANT_BOOL b = VARIANT_FALSE; EXPECT_EQ(S_OK, o->get_IsOpen(&b)); return b != VARIANT_FALSE; }

} // namespace

TEST(OpenSequence, OpensInOrderAndClosesInReverse)
{
    LnsFixture lns;
    lns.OpenAll();
    EXPECT_TRUE(IsOpen(lns.server.Get()));
    EXPECT_TRUE(IsOpen(lns.network.Get()));
    EXPECT_TRUE(IsOpen(lns.system.Get()));
    // The lambda hands its BSTR to Text, which frees it.
    EXPECT_EQ("TestSys", Text([&] { BSTR b = nullptr; lns.system->get_Name(&b); return b; }()));
    EXPECT_EQ("All", Text([&] { BSTR b = nullptr; lns.all->get_Name(&b); return b; }()));

    EXPECT_EQ(S_OK, lns.system->Close());
    EXPECT_FALSE(IsOpen(lns.system.Get()));
    ComPtr<LcaAppDevices> devices;
    // The subsystem pointer is still held and valid as a COM object, but its calls are refused
    // once the system is closed.
    EXPECT_EQ(LNS_E_NOT_OPEN, lns.all->get_AppDevices(&devices));
    EXPECT_EQ("The system is not open", LastError());
    EXPECT_EQ(S_OK, lns.network->Close());
    EXPECT_FALSE(IsOpen(lns.network.Get()));
    EXPECT_EQ(S_OK, lns.server->Close());
    EXPECT_FALSE(IsOpen(lns.server.Get()));
    // Closing twice is reported as an error, not ignored.
    EXPECT_EQ(LNS_E_NOT_OPEN, lns.server->Close());
}

// OpenAll is not called here: the fixture supplies only the database and COM, and the test walks
// the steps itself to see each one refused before its parent is open.
TEST(OpenSequence, RefusesStepsOutOfOrder)
{
    LnsFixture lns;
    ComPtr<LcaObjectServer> server;
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_LcaObjectServer,
                                     reinterpret_cast<void**>(server.GetAddressOf())));
    ComPtr<LcaNetworks> networks;
    EXPECT_EQ(LNS_E_NOT_OPEN, server->get_Networks(&networks));
    EXPECT_EQ("The object server is not open", LastError());

    ASSERT_EQ(S_OK, server->Open());
    ASSERT_EQ(S_OK, server->get_Networks(&networks));
    ComPtr<LcaNetwork> network;
    // An item can be fetched from the collection while it is still closed; only going deeper needs
    // Open. The lower case name matches "Test".
    ASSERT_EQ(S_OK, networks->get_Item(MakeText("test"), &network));
    ComPtr<LcaSystems> systems;
    EXPECT_EQ(LNS_E_NOT_OPEN, network->get_Systems(&systems));
    ASSERT_EQ(S_OK, network->Open());
    ASSERT_EQ(S_OK, network->get_Systems(&systems));
    ComPtr<LcaSystem> system;
    ASSERT_EQ(S_OK, systems->get_Item(MakeIndex(1), &system));
    ComPtr<LcaSubsystems> subsystems;
    EXPECT_EQ(LNS_E_NOT_OPEN, system->get_Subsystems(&subsystems));
    // Only a change is refused while the server is open. Setting the value it already has
    // succeeds, as the last line shows.
    EXPECT_EQ(LNS_E_INVALID_VALUE, server->put_Remote(VARIANT_TRUE));
    EXPECT_EQ("Remote cannot be changed while the object server is open", LastError());
    EXPECT_EQ(S_OK, server->put_Remote(VARIANT_FALSE)) << "an open sequence run again sets the same value";
}

TEST(OpenSequence, UnknownNetworkAndInterfaceAreCOMErrorsWithDescriptions)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaNetworks> networks;
    ComPtr<LcaNetwork> network;
    ASSERT_EQ(S_OK, lns.server->get_Networks(&networks));
    EXPECT_EQ(LNS_E_NOT_FOUND, networks->get_Item(MakeText("Nowhere"), &network));
    EXPECT_EQ("There is no network named \"Nowhere\"", LastError());
    // A miss must leave the output pointer null, so a caller that tests the pointer instead of the
    // status also notices it.
    EXPECT_EQ(nullptr, network.Get());

    ComPtr<LcaNetworkInterfaces> interfaces;
    ComPtr<LcaNetworkInterface> nif;
    ASSERT_EQ(S_OK, lns.server->get_NetworkInterfaces(&interfaces));
    EXPECT_EQ(LNS_E_NOT_FOUND, interfaces->get_Item(MakeText("COM9"), &nif));
    EXPECT_EQ("There is no network interface named \"COM9\"", LastError());
}

TEST(OpenSequence, ReleasingEverythingLeavesNoObjectAlive)
{
    using LiveObjects = long(WINAPI*)();
    HMODULE dll = nullptr;
    {
        LnsFixture lns;
        lns.OpenAll();
        // The returned property is a temporary and is released at the end of this statement, as
        // were the device, interface and block on the way to it. It therefore must not show up in
        // the count below.
        lns.Property("FCU 11", "UCPT_Tandrel");
        // GetModuleHandleA takes no reference on the DLL. The handle is good here because the
        // server's objects are still alive and keep the DLL in use.
        dll = GetModuleHandleA("LcaObjectServer.dll");
        ASSERT_NE(nullptr, dll);
        auto live = reinterpret_cast<LiveObjects>(reinterpret_cast<void*>(GetProcAddress(dll, "LnsLiveObjects")));
        ASSERT_NE(nullptr, live);
        EXPECT_EQ(5, live()) << "server, network, system, subsystems and All are held";
        // The pointers are released here and not left to the fixture, because its destructor also
        // calls CoUninitialize, after which the DLL may be unloaded and live could no longer be
        // called.
        lns.all.Reset();
        lns.subsystems.Reset();
        lns.system.Reset();
        lns.network.Reset();
        lns.server.Reset();
        EXPECT_EQ(0, live());
    }
}

TEST(OpenSequence, OffersItsEventsToAControlHost)
{
    LnsFixture lns;
    ComPtr<IUnknown> control;
    // The server is created but never opened: a control host asks for events and class information
    // before it opens anything.
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(control.GetAddressOf())));
    ComPtr<IProvideClassInfo2> classInfo;
    ASSERT_EQ(S_OK, control.As(&classInfo));
    GUID source{};
    ASSERT_EQ(S_OK, classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source));
    EXPECT_TRUE(IsEqualGUID(DIID__DLcaObjectServerEvents, source));
    ComPtr<ITypeInfo> coclass;
    ASSERT_EQ(S_OK, classInfo->GetClassInfo(&coclass));
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(S_OK, coclass->GetTypeAttr(&attributes));
    EXPECT_TRUE(IsEqualGUID(CLSID_ObjectServer, attributes->guid));
    // The attributes belong to the type information and have to be given back to the same object
    // that supplied them.
    coclass->ReleaseTypeAttr(attributes);

    ComPtr<IConnectionPointContainer> container;
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(S_OK, control.As(&container));
    // A connection point is found by the exact ID of its event interface. The general
    // IID_IDispatch is refused, although the events are delivered through IDispatch.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(IID_IDispatch, &point));
    ASSERT_EQ(S_OK, container->FindConnectionPoint(source, &point));
    ComPtr<IDispatch> sink;
    ASSERT_EQ(S_OK, control.As(&sink));    // any IDispatch serves as a sink here
    DWORD cookie = 0;
    // The control is its own sink here, so the reference the connection holds keeps the control
    // alive until Unadvise drops it.
    ASSERT_EQ(S_OK, point->Advise(sink.Get(), &cookie));
    EXPECT_EQ(S_OK, point->Unadvise(cookie));
    // A cookie is good for one Unadvise; using it again finds no connection.
    EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(cookie));
}
