// Interface files: the shipped ones, malformed ones, and the value formats they define.
#include "DeviceInterface.h"
#include "DeviceProgramIds.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using devfile::Bytes;

namespace {

// ModuleDir must end in a separator, since the folder name is appended to it directly. A file that
// cannot be read raises FormatError and so fails the calling test.
devfile::DeviceInterface Shipped(const char* name)
{
    return devfile::LoadDeviceInterface(testsupport::ModuleDir() + "devices\\" + name + ".xif");
}

// The order is part of the check: six inputs, then their six outputs in the same order, so entry i
// and entry i + 6 are partners. The layout test compares names by index and relies on this split
// at 6.
const char* const kChainVariables[] = {"nviEnergyHoldOff", "nviWindowMst", "nviSpaceTemp", "nviXsc", "nviOccCmd", "nviDewPt",
                                       "nvoEnergyHoldOff", "nvoWindowMst", "nvoSpaceTemp", "nvoXsc", "nvoOccCmd", "nvoDewPt"};

} // namespace

TEST(DeviceInterface, ShippedFilesHaveTheirLayouts)
{
    // tandrel is a position counted from 1, so the checks index with c.tandrel - 1: 10 for Ombrel1
    // means cps[9].
    struct Case { const char* file; const char* programId; std::size_t properties; std::size_t tandrel; };
    for (const Case& c : {Case{"Ombrel1", OMBREL1_PROGRAM_ID, 25, 10}, Case{"PELL8", PELL8_PROGRAM_ID, 22, 8},
                          Case{"PELL7", PELL7_PROGRAM_ID, 22, 8}}) {
        devfile::DeviceInterface device = Shipped(c.file);
        EXPECT_EQ(c.programId, device.programId) << c.file;
        EXPECT_EQ(c.file, device.deviceName);
        // The assertions on the sizes stop the test before an index into the blocks or properties
        // could run past the end.
        ASSERT_EQ(2u, device.blocks.size()) << c.file;
        const std::vector<devfile::ConfigPropertyDef>& cps = device.blocks[1].properties;
        ASSERT_EQ(c.properties, cps.size()) << c.file;
        EXPECT_EQ("UCPT_Tandrel", cps[c.tandrel - 1].typeName) << c.file;
        EXPECT_EQ("UCPT_Tandrel", cps[c.tandrel - 1].format) << c.file;
        // The whole factory value is compared as hex text, so the byte order and the upper-case
        // digits of ToHex both count.
        EXPECT_EQ("08FC09C40AF00834076C0640", devfile::ToHex(cps[1].factory)) << c.file;
        EXPECT_EQ(31u, cps[2].factory.size()) << c.file;
        // The remainder pairs each input with its output: for i = 2 and again for i = 8, variables
        // 2 and 8 (nviSpaceTemp and nvoSpaceTemp) must have the same type.
        for (std::size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(kChainVariables[i], device.variables[i].name) << c.file;
            EXPECT_EQ(i >= 6, device.variables[i].output) << c.file;
            EXPECT_EQ(device.variables[i % 6].type, device.variables[i % 6 + 6].type) << c.file;
        }
    }
    EXPECT_EQ("UCPT_HCDelay", Shipped("Ombrel1").blocks[1].properties[24].typeName);
    EXPECT_EQ("UCPT_VentStDelay", Shipped("PELL8").blocks[1].properties[3].typeName);
}

TEST(DeviceInterface, MalformedFilesNameTheLine)
{
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"block B\n", "no program line"},
        {"program 12345\n", "line 1: program ID must be 16 hex digits"},
        {"program 9F0A3C1200010401\ncp SCPT_1 2 0000\n", "line 2: cp before the first block"},
        {"program 9F0A3C1200010401\nblock B\ncp SCPT_1 2 00\n", "line 3: factory value of SCPT_1 must have 2 bytes"},
        {"program 9F0A3C1200010401\nblock B\ncp SCPT_1 2 00ZZ\n", "line 3: not a hex value: \"00ZZ\""},
        {"program 9F0A3C1200010401\nblock B\ncp SCPT_1 2 0000 nothing\n", "line 3: unknown value format nothing"},
        {"program 9F0A3C1200010401\nformat f u16\n", "line 2: resolution required for u8 and u16 only"},
        {"program 9F0A3C1200010401\nformat f float 1\n", "line 2: unknown format kind float"},
        {"program 9F0A3C1200010401\n# note\n\nnv nviX both SNVT_x\n", "line 4: direction must be in or out"},
        {"program 9F0A3C1200010401\nwhatever\n", "line 2: cannot read \"whatever\""}};
    for (const Case& c : cases) {
        // Only FormatError is caught here, and its text must match in full. An accepted text is
        // recorded as a failure without ending the loop, so the remaining cases still run.
        try {
            devfile::ParseDeviceInterface(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const devfile::FormatError& e) {
            EXPECT_EQ(c.error, std::string(e.what()));
        }
    }
    try {
        // A file that cannot be opened is reported by the same exception type, with the path in
        // place of a line number.
        devfile::LoadDeviceInterface("C:\\nowhere\\x.xif");
        ADD_FAILURE();
    } catch (const devfile::FormatError& e) {
        EXPECT_EQ("cannot read the interface file C:\\nowhere\\x.xif", std::string(e.what()));
    }
}

TEST(DeviceInterface, ValueFormatsRoundTrip)
{
    struct Case { devfile::ValueFormat format; const char* hex; const char* text; };
    // In bits16 the first field is the lowest bit: 8100 has bits 8 and 15 set, so the ninth and
    // sixteenth fields are 1. Numbers are stored high byte first and multiplied by the resolution:
    // 08FC is 2300, times 0.01 gives 23.00. The resolution also sets the number of decimals, as
    // 4E20 (20000 times 0.005) shows with 100.000.
    const Case cases[] = {
        {{"UCPT_Tandrel", "bits16", 1.0}, "0000", "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {{"UCPT_Tandrel", "bits16", 1.0}, "0001", "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {{"UCPT_Tandrel", "bits16", 1.0}, "0003", "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {{"UCPT_Tandrel", "bits16", 1.0}, "8100", "0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,1"},
        {{"temp_p", "u16", 0.01}, "08FC09C4", "23.00,25.00"},
        {{"time", "u16", 0.1}, "0BB8", "300.0"},
        {{"percent", "u16", 0.005}, "4E20", "100.000"},
        {{"pair", "u8", 0.5}, "1401", "10.0,0.5"},
        {{"hex", "hex", 1.0}, "08FC", "08 FC"}};
    for (const Case& c : cases) {
        // The byte count of the raw value is passed back to ParseValue as the size that the text
        // has to fill, so both directions are checked from one table row.
        Bytes raw = devfile::FromHex(c.hex);
        EXPECT_EQ(c.text, devfile::FormatValue(c.format, raw)) << c.hex;
        EXPECT_EQ(raw, devfile::ParseValue(c.format, c.text, raw.size())) << c.text;
    }
    // Texts are read to the nearest unit of the resolution.
    EXPECT_EQ(devfile::FromHex("0859"), devfile::ParseValue({"t", "u16", 0.01}, "21.37", 2));
}

TEST(DeviceInterface, ValuesThatDoNotFitAreRefused)
{
    struct Case { devfile::ValueFormat format; const char* text; std::size_t size; };
    // Each row breaks one rule: too few bits, a bit other than 0 or 1, one u16 where 4 bytes need
    // two, a value above the range (700.00 / 0.01 = 70000, over 65535), a negative number, a word,
    // and a hex byte with one digit.
    const Case cases[] = {
        {{"b", "bits16", 1.0}, "1,1,0", 2},
        {{"b", "bits16", 1.0}, "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,2", 2},
        {{"t", "u16", 0.01}, "23.00", 4},
        {{"t", "u16", 0.01}, "700.00", 2},
        {{"t", "u16", 0.01}, "-1", 2},
        {{"t", "u16", 0.01}, "warm", 2},
        {{"h", "hex", 1.0}, "08 F", 2}};
    for (const Case& c : cases)
        EXPECT_THROW(devfile::ParseValue(c.format, c.text, c.size), devfile::FormatError) << c.text;
}
