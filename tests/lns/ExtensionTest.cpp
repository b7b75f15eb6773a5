// Extension records of an app device: Item by name, Add, Value as a VARIANT.
#include "LnsTestSupport.h"

#include <gtest/gtest.h>

using namespace lnstest;

// Exercises extension records of an app device against a fixture network: a record is looked up by
// name, added, given a VARIANT value and read back. The lookups go through freshly fetched
// collections and the database file is read again, so the checks cover stored state and not just
// the object that wrote it.
TEST(Extension, AddedRecordHoldsTextAndLands)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaExtensions> extensions;
    ASSERT_EQ(S_OK, lns.Device("FCU 11")->get_Extensions(&extensions));
    ComPtr<LcaExtension> record;
    EXPECT_EQ(LNS_E_NOT_FOUND, extensions->get_Item(MakeText("___TandrelChainData___"), &record));
    EXPECT_EQ("There is no extension record named \"___TandrelChainData___\"", LastError());

    Var name = MakeText("___TandrelChainData___");
    ASSERT_EQ(S_OK, extensions->Add(V_BSTR(&name.v), &record)) << LastError();
    Var value;
    ASSERT_EQ(S_OK, record->get_Value(&value.v));
    // A new record starts with no value: VT_EMPTY, not an empty string.
    EXPECT_EQ(VT_EMPTY, V_VT(&value.v));
    ASSERT_EQ(S_OK, record->put_Value(MakeText("12|7|30"))) << LastError();

    ComPtr<LcaExtensions> again;
    ComPtr<LcaExtension> found;
    ASSERT_EQ(S_OK, lns.Device("FCU 11")->get_Extensions(&again));
    // The lower-case spelling must find the record, so names match regardless of case.
    ASSERT_EQ(S_OK, again->get_Item(MakeText("___tandrelchaindata___"), &found)) << LastError();
    Var text;
    ASSERT_EQ(S_OK, found->get_Value(&text.v));
    ASSERT_EQ(VT_BSTR, V_VT(&text.v));
    // Text gets its own copy of the string, so the one in the VARIANT stays with text.
    EXPECT_EQ("12|7|30", Text(SysAllocString(V_BSTR(&text.v))));
    EXPECT_EQ(LNS_E_EXISTS, again->Add(V_BSTR(&name.v), &record));

    lnsdb::Network landed = lns.ReadDatabase();
    ASSERT_EQ(1u, landed.devices[0].extensions.size());
    EXPECT_EQ("12|7|30", landed.devices[0].extensions[0].second.text);
    // The second device must stay without records: an extension belongs to one device.
    EXPECT_TRUE(landed.devices[1].extensions.empty());
}

TEST(Extension, ValuesOfOtherTypes)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaExtensions> extensions;
    ComPtr<LcaExtension> record;
    ASSERT_EQ(S_OK, lns.Device("PELL 21")->get_Extensions(&extensions));
    Var name = MakeText("Counter");
    ASSERT_EQ(S_OK, extensions->Add(V_BSTR(&name.v), &record));
    ASSERT_EQ(S_OK, record->put_Value(MakeIndex(42)));
    Var number;
    ASSERT_EQ(S_OK, record->get_Value(&number.v));
    EXPECT_EQ(VT_I4, V_VT(&number.v));
    EXPECT_EQ(42, V_I4(&number.v));

    Var raw = MakeRaw("0102");
    EXPECT_EQ(LNS_E_INVALID_VALUE, record->put_Value(raw));
    long count = 0;
    ASSERT_EQ(S_OK, extensions->get_Count(&count));
    // The refused byte array leaves the record in place.
    EXPECT_EQ(1, count);
}
