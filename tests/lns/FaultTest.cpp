// Injected faults: a named call on a named object fails with the given status and description, in this
// process and in another one.
#include "LnsTestSupport.h"

#include "FaultList.h"

#include <gtest/gtest.h>

using namespace lnstest;

// Checks that faults registered with lnsdb::AddFault make matching object server calls fail with
// the chosen HRESULT and description. An entry names a call and an object, "*" matching whichever
// object is used; its last field decides whether it is used up by one hit or stays until
// ClearFaults.
TEST(Fault, OnceFailsTheNextMatchingCallOnly)
{
    LnsFixture lns;
    lns.OpenAll();
    lnsdb::AddFault({"LcaSystem::CommitTransaction", "*", E_FAIL, "Disk full", true});
    ASSERT_EQ(S_OK, lns.system->StartTransaction());
    ASSERT_EQ(S_OK, lns.Property("FCU 11", "UCPT_Xph")->put_RawValue(MakeRaw("0101")));
    EXPECT_EQ(E_FAIL, lns.system->CommitTransaction());
    EXPECT_EQ("Disk full", LastError());
    // The hit has removed the one-shot entry from the list.
    EXPECT_TRUE(lnsdb::ListFaults().empty());
    EXPECT_EQ(S_OK, lns.system->CommitTransaction()) << "the transaction stays open after the failed commit";
}

TEST(Fault, AlwaysFailsOnlyTheNamedObject)
{
    LnsFixture lns;
    lns.OpenAll();
    // Without get_ or put_ the name covers both accessors; the object is written device/property.
    lnsdb::AddFault({"LcaConfigProperty::RawValue", "FCU 12/UCPT_Xph", static_cast<HRESULT>(0x80070005L), "Access denied", false});
    Var raw;
    EXPECT_EQ(S_OK, lns.Property("FCU 11", "UCPT_Xph")->get_RawValue(&raw.v));
    EXPECT_EQ(S_OK, lns.Property("FCU 12", "UCPT_Tnh")->put_RawValue(MakeRaw("0001")));
    for (int i = 0; i < 2; ++i) {
        Var value;
        EXPECT_EQ(static_cast<HRESULT>(0x80070005L), lns.Property("FCU 12", "UCPT_Xph")->get_RawValue(&value.v));
        EXPECT_EQ("Access denied", LastError());
        // The lower-case property name must hit the same fault.
        EXPECT_EQ(static_cast<HRESULT>(0x80070005L), lns.Property("FCU 12", "ucpt_xph")->put_RawValue(MakeRaw("0001")));
    }
    lnsdb::ClearFaults();
    Var value;
    EXPECT_EQ(S_OK, lns.Property("FCU 12", "UCPT_Xph")->get_RawValue(&value.v));
}

TEST(Fault, AccessorNamesAndCollectionCalls)
{
    LnsFixture lns;
    lns.OpenAll();
    lnsdb::AddFault({"LcaConfigProperty::put_FormattedValue", "*", E_UNEXPECTED, "No format", true});
    lnsdb::AddFault({"LcaSubsystems::get_Item", "*", E_ACCESSDENIED, "Subsystems locked", true});
    // This lookup runs with the get_Item fault already set and must not use it up, or the "Floor
    // 1" check below would get S_OK.
    ComPtr<LcaConfigProperty> role = lns.Property("FCU 11", "UCPT_Tandrel");
    Var text;
    EXPECT_EQ(S_OK, role->get_FormattedValue(&text.v)) << "get_ is not put_";
    EXPECT_EQ(E_UNEXPECTED, role->put_FormattedValue(MakeText("1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0")));
    ComPtr<LcaSubsystem> floor;
    EXPECT_EQ(E_ACCESSDENIED, lns.subsystems->get_Item(MakeText("Floor 1"), &floor));
    EXPECT_EQ("Subsystems locked", LastError());
    // The first lookup spent the fault, so the same call now succeeds.
    EXPECT_EQ(S_OK, lns.subsystems->get_Item(MakeText("Floor 1"), &floor));
}

TEST(Fault, SetHereFailsACallInAnotherProcess)
{
    LnsFixture lns;
    lnsdb::AddFault({"LcaConfigProperty::get_RawValue", "FCU 11/UCPT_Xph", static_cast<HRESULT>(0x8000FFFFL), "Injected read failure", true});
    std::string output;
    EXPECT_EQ(1, RunProgram(PeerProgram() + " read \"FCU 11\" UCPT_Xph", output));
    EXPECT_EQ("error 0x8000FFFF: Injected read failure\r\n", output);
    // The one-shot fault was spent inside the first peer process, and that must hold for the next
    // process too.
    EXPECT_EQ(0, RunProgram(PeerProgram() + " read \"FCU 11\" UCPT_Xph", output));
    EXPECT_EQ("00C8\r\n", output);
}
