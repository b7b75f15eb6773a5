// Configuration properties: by index and type name, raw values with their length check, value formats.
#include "LnsTestSupport.h"

#include <gtest/gtest.h>

using namespace lnstest;

namespace {

ComPtr<LcaConfigProperties> Properties(LnsFixture& lns, const char* device)
{
    ComPtr<LcaInterface> iface;
    ComPtr<LcaFunctionalBlocks> blocks;
    ComPtr<LcaFunctionalBlock> block;
    ComPtr<LcaConfigProperties> properties;
    EXPECT_EQ(S_OK, lns.Device(device)->get_Interface(&iface));
    EXPECT_EQ(S_OK, iface->get_FunctionalBlocks(&blocks));
    EXPECT_EQ(S_OK, blocks->get_Item(MakeIndex(2), &block));
    EXPECT_EQ(S_OK, block->get_ConfigProperties(&properties));
    return properties;
}

std::string NameAt(LcaConfigProperties* properties, long index)
{
    ComPtr<LcaConfigProperty> p;
    EXPECT_EQ(S_OK, properties->get_Item(MakeIndex(index), &p)) << LastError();
    BSTR name = nullptr;
    EXPECT_EQ(S_OK, p->get_Name(&name));
    return Text(name);
}

std::string Formatted(LcaConfigProperty* p)
{
    Var text;
    EXPECT_EQ(S_OK, p->get_FormattedValue(&text.v)) << LastError();
    return V_VT(&text.v) == VT_BSTR ? Text(SysAllocString(V_BSTR(&text.v))) : "not a text";
}

} // namespace

TEST(ConfigProperty, LayoutsOfTheThreeDeviceKinds)
{
    LnsFixture lns;
    lns.OpenAll();
    struct Case { const char* device; long count; long tandrelIndex; };
    for (const Case& c : {Case{"FCU 11", 25, 10}, Case{"PELL 21", 22, 8}, Case{"PELL 22", 22, 8}}) {
        ComPtr<LcaConfigProperties> properties = Properties(lns, c.device);
        long count = 0;
        ASSERT_EQ(S_OK, properties->get_Count(&count));
        EXPECT_EQ(c.count, count) << c.device;
        EXPECT_EQ("UCPT_Tandrel", NameAt(properties.Get(), c.tandrelIndex)) << c.device;
        EXPECT_EQ("SCPT_60", NameAt(properties.Get(), 2)) << c.device;
    }
    EXPECT_EQ("UCPT_HCDelay", NameAt(Properties(lns, "FCU 11").Get(), 25));
    EXPECT_EQ("UCPT_VentStDelay", NameAt(Properties(lns, "PELL 21").Get(), 4));
}

TEST(ConfigProperty, FactoryValuesAndRawRoundTrip)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaConfigProperty> setpoints = lns.Property("FCU 11", "SCPT_60");
    EXPECT_EQ("08FC09C40AF00834076C0640", RawHex(setpoints.Get()));

    // Arrays with a lower bound of 1, as the plug-in builds them, are taken as well.
    ASSERT_EQ(S_OK, setpoints->put_RawValue(MakeRaw("0900096009C40834076C0640", 1))) << LastError();
    EXPECT_EQ("0900096009C40834076C0640", RawHex(lns.Property("FCU 11", "SCPT_60").Get()));
    EXPECT_EQ("0900096009C40834076C0640", devfile::ToHex(lns.ReadDatabase().devices[0].values[1][1]));
    // Other devices keep their own value.
    EXPECT_EQ("08FC09C40AF00834076C0640", RawHex(lns.Property("FCU 12", "SCPT_60").Get()));
}

TEST(ConfigProperty, RawValuesOfTheWrongLengthOrTypeAreRefused)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaConfigProperty> xph = lns.Property("FCU 11", "UCPT_Xph");
    std::string before = lns.Snapshot();
    EXPECT_EQ(LNS_E_INVALID_VALUE, xph->put_RawValue(MakeRaw("001D00")));
    EXPECT_EQ("The raw value of UCPT_Xph must have 2 bytes, not 3", LastError());
    EXPECT_EQ(LNS_E_INVALID_VALUE, xph->put_RawValue(MakeRaw("")));
    EXPECT_EQ(LNS_E_INVALID_VALUE, xph->put_RawValue(MakeText("001D")));
    EXPECT_EQ("A raw value is a one-dimensional array of bytes", LastError());
    EXPECT_EQ(before, lns.Snapshot());
    EXPECT_EQ("00C8", RawHex(xph.Get()));
}

TEST(ConfigProperty, TandrelFormatIsSixteenBitFields)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaConfigProperty> role = lns.Property("PELL 21", "ucpt_tandrel");
    ASSERT_EQ(S_OK, role->put_ValueFormat(SysAllocString(L"UCPT_Tandrel")));
    EXPECT_EQ("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", Formatted(role.Get()));

    struct Case { const char* text; const char* raw; };
    for (const Case& c : {Case{"1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "0001"}, Case{"1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "0003"},
                          Case{"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1", "8000"}}) {
        ASSERT_EQ(S_OK, role->put_FormattedValue(MakeText(c.text))) << LastError();
        EXPECT_EQ(c.raw, RawHex(role.Get()));
        EXPECT_EQ(c.text, Formatted(role.Get()));
    }
    for (const char* bad : {"1,1,0", "2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "x,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}) {
        EXPECT_EQ(LNS_E_INVALID_VALUE, role->put_FormattedValue(MakeText(bad))) << bad;
        EXPECT_EQ("8000", RawHex(role.Get()));
    }
}

TEST(ConfigProperty, ValueFormatsOfTheDeviceFile)
{
    LnsFixture lns;
    lns.OpenAll();
    EXPECT_EQ("23.00,25.00,28.00,21.00,19.00,16.00", Formatted(lns.Property("FCU 11", "SCPT_60").Get()));
    EXPECT_EQ("300.0", Formatted(lns.Property("FCU 11", "UCPT_Tnh").Get()));
    EXPECT_EQ("14 01", Formatted(lns.Property("FCU 11", "UCPT_VentSwPoint0").Get()));
    ComPtr<LcaConfigProperty> frost = lns.Property("FCU 11", "UCPT_XshFrost");
    ASSERT_EQ(S_OK, frost->put_FormattedValue(MakeText("21.37"))) << LastError();
    EXPECT_EQ("0859", RawHex(frost.Get()));

    EXPECT_EQ(LNS_E_INVALID_VALUE, frost->put_ValueFormat(SysAllocString(L"NoSuchFormat")));
    EXPECT_EQ("The device defines no value format \"NoSuchFormat\"", LastError());
    BSTR format = nullptr;
    ASSERT_EQ(S_OK, frost->get_ValueFormat(&format));
    EXPECT_EQ("temp_p", Text(format));
}
