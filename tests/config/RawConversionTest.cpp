// Raw configuration values: byte arrays to engineering units and back.
#include "COmbrelPluginDoc.h"

#include "CHeatCoolGraph.h"
#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

using configtest::BytesOf;
using configtest::RawOf;

namespace {

// One resolution with its pair of converters, so that the same loops can test all of them.
struct Resolution
{
    const char* name;
    double step;
    double (*toValue)(const VARIANT&);
    void (*toRaw)(double, _variant_t&);
};

const Resolution kResolutions[] = {
    {"0.01", 0.01, COmbrelPluginDoc::RawToValue001, COmbrelPluginDoc::ValueToRaw001},
    {"0.1", 0.1, COmbrelPluginDoc::RawToValue01, COmbrelPluginDoc::ValueToRaw01},
    {"0.005", 0.005, COmbrelPluginDoc::RawToValue0005, COmbrelPluginDoc::ValueToRaw0005},
};

// The high byte comes first: {0x08, 0x59} gives 0x0859 = 2137. An array of another length gives
// 0x10000, which no 16-bit word can equal, so the comparison is sure to fail.
unsigned WordOf(const _variant_t& raw)
{
    const std::vector<BYTE> bytes = BytesOf(raw);
    return bytes.size() == 2 ? (unsigned(bytes[0]) << 8) | bytes[1] : 0x10000;
}

} // namespace

TEST(RawConversion, EveryWordReadsAsItsMultipleAndWritesBackUnchanged)
{
    for (const Resolution& r : kResolutions) {
        int nFaults = 0;
        // The loop stops after about five faults, so a broken converter does not report tens of
        // thousands of failures.
        for (unsigned w = 0; w <= 0xFFFF && nFaults < 5; ++w) {
            const double dValue = r.toValue(RawOf({BYTE(w >> 8), BYTE(w & 0xFF)}));
            // The tolerance grows with the word, as rounding errors do. At 65535 it is about
            // 0.00007, still far below the smallest step of 0.005.
            if (std::fabs(dValue - w * r.step) > 1e-9 * (w + 1)) {
                ADD_FAILURE() << r.name << ": word " << w << " reads " << dValue;
                ++nFaults;
            }
            _variant_t raw;
            // The value just read is written back unrounded, so the writer has to cope with
            // products that lie slightly below their multiple.
            r.toRaw(dValue, raw);
            if (WordOf(raw) != w) {
                ADD_FAILURE() << r.name << ": word " << w << " writes back as " << WordOf(raw);
                ++nFaults;
            }
        }
    }
}

TEST(RawConversion, ValuesBetweenMultiplesAreTruncated)
{
    for (const Resolution& r : kResolutions) {
        int nFaults = 0;
        // The last word is left out because the multiple above it no longer fits in 16 bits.
        for (unsigned w = 0; w < 0xFFFF && nFaults < 5; ++w) {
            // Just above the multiple, in the middle, and just before the next multiple.
            const double between[3] = {(w + 0.001) * r.step, (w + 0.5) * r.step, (w + 0.999) * r.step};
            // These values limit how generous the writer may be with rounding errors: even 0.999
            // of a step must not be taken for the next multiple.
            for (double dValue : between) {
                _variant_t raw;
                r.toRaw(dValue, raw);
                if (WordOf(raw) != w) {
                    ADD_FAILURE() << r.name << ": " << dValue << " (between " << w << " and " << w + 1
                                  << ") writes as " << WordOf(raw);
                    ++nFaults;
                }
            }
        }
    }
}

TEST(RawConversion, DecimalTextsOfEveryMultipleWriteTheirWord)
{
    // What a user types: the multiple as a decimal text, e.g. "12.3" at 0.1 or "327.675" at 0.005.
    const int decimals[] = {2, 1, 3};
    // decimals runs parallel to kResolutions, so both are read with the same index.
    for (int i = 0; i < 3; ++i) {
        const Resolution& r = kResolutions[i];
        int nFaults = 0;
        for (unsigned w = 0; w <= 0xFFFF && nFaults < 5; ++w) {
            const unsigned scale = r.step == 0.005 ? 5 : 1;
            // The number counts units of the last decimal place, which are thousandths only at
            // 0.005. There 65535 * 5 = 327675 splits into 327 and 675; at 0.1 the word 123 splits
            // into 12 and 3.
            const unsigned thousandths = w * scale;
            const unsigned divisor = decimals[i] == 3 ? 1000 : decimals[i] == 2 ? 100 : 10;
            char text[32];
            // The fraction is padded with zeros to its full width. Without that, word 5 at 0.01
            // would read "0.5" instead of "0.05".
            std::snprintf(text, sizeof text, "%u.%0*u", thousandths / divisor, decimals[i], thousandths % divisor);
            _variant_t raw;
            // Parsing gives the double nearest to the text, which can differ in its last bits from
            // the product w * step tested above.
            r.toRaw(std::strtod(text, nullptr), raw);
            if (WordOf(raw) != w) {
                ADD_FAILURE() << r.name << ": \"" << text << "\" writes as " << WordOf(raw) << ", not " << w;
                ++nFaults;
            }
        }
    }
}

TEST(RawConversion, SwitchPairsOverTheWholeByte)
{
    for (unsigned b = 0; b <= 0xFF; ++b) {
        _variant_t raw;
        // The first byte counts half units and the second holds the state, so 10.0 becomes 20 =
        // 0x14. The extra 0.25 further down is half a step and must be cut off.
        COmbrelPluginDoc::ValueToRawSwitch(b * 0.5, TRUE, raw);
        ASSERT_EQ((std::vector<BYTE>{BYTE(b), 1}), BytesOf(raw)) << b;
        COmbrelPluginDoc::ValueToRawSwitch(b * 0.5 + 0.25, FALSE, raw);
        ASSERT_EQ((std::vector<BYTE>{BYTE(b), 0}), BytesOf(raw)) << b;
    }
    _variant_t raw;
    COmbrelPluginDoc::ValueToRawSwitch(10.0, 7, raw);
    EXPECT_EQ((std::vector<BYTE>{0x14, 1}), BytesOf(raw)) << "any set flag is state 1";
}

TEST(RawConversion, ValuesOfTheDeviceExamples)
{
    _variant_t raw;
    // 21.376 is 2137.6 steps, cut to 2137 = 0x0859.
    COmbrelPluginDoc::ValueToRaw001(21.376, raw);
    EXPECT_EQ((std::vector<BYTE>{0x08, 0x59}), BytesOf(raw));
    // 2.5 / 0.005 = 500 = 0x01F4.
    COmbrelPluginDoc::ValueToRaw0005(2.5, raw);
    EXPECT_EQ((std::vector<BYTE>{0x01, 0xF4}), BytesOf(raw));
    EXPECT_DOUBLE_EQ(0.29, COmbrelPluginDoc::RawToValue001(RawOf({0x00, 0x1D})));
    // In double arithmetic 0.29 * 100 comes out just below 29, so plain truncation would write
    // 0x1C.
    COmbrelPluginDoc::ValueToRaw001(0.29, raw);
    EXPECT_EQ((std::vector<BYTE>{0x00, 0x1D}), BytesOf(raw));
    EXPECT_DOUBLE_EQ(0.35, COmbrelPluginDoc::RawToValue001(RawOf({0x00, 0x23})));
    COmbrelPluginDoc::ValueToRaw001(0.35, raw);
    EXPECT_EQ((std::vector<BYTE>{0x00, 0x23}), BytesOf(raw));
    // 0x08FC = 2300, which is 23.0 at 0.01. This reader takes the two bytes directly, without an
    // array around them.
    const BYTE setpoint[2] = {0x08, 0xFC};
    EXPECT_DOUBLE_EQ(23.0, COmbrelPluginDoc::BytesToValue001(setpoint));
}

TEST(RawConversion, WordsKeepTheirLowSixteenBits)
{
    _variant_t raw;
    COmbrelPluginDoc::MakeWordSafeArray(0x12345, raw);
    EXPECT_EQ((std::vector<BYTE>{0x23, 0x45}), BytesOf(raw));
    // C++ leaves the conversion of NaN to an integer undefined, so the converter has to settle
    // this case before it casts.
    COmbrelPluginDoc::ValueToRaw01(std::nan(""), raw);
    EXPECT_EQ((std::vector<BYTE>{0, 0}), BytesOf(raw)) << "a value that is not a number writes 0";
}

TEST(RawConversion, CreatedArraysStartAtOneAndHoldExactlyTheBytes)
{
    const BYTE bytes[3] = {1, 2, 3};
    _variant_t raw;
    COmbrelPluginDoc::MakeByteSafeArray(bytes, 3, raw);
    ASSERT_EQ(VT_ARRAY | VT_UI1, V_VT(&raw));
    LONG lLower = 0, lUpper = 0;
    SafeArrayGetLBound(V_ARRAY(&raw), 1, &lLower);
    SafeArrayGetUBound(V_ARRAY(&raw), 1, &lUpper);
    // With a lower bound of 1 the upper bound equals the number of bytes.
    EXPECT_EQ(1, lLower);
    EXPECT_EQ(3, lUpper);
    EXPECT_EQ(1u, SafeArrayGetDim(V_ARRAY(&raw)));
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3}), BytesOf(raw));
}

TEST(RawConversion, ReadingCopiesWhatFitsAndNothingElse)
{
    // The two marker values show which bytes a call has written. The buffer is not refilled
    // between the calls, so each check builds on the one before.
    BYTE buffer[2] = {0xAA, 0xBB};
    EXPECT_FALSE(COmbrelPluginDoc::ReadSafeArrayBytes(RawOf({1, 2, 3}), buffer, 2));
    EXPECT_EQ(0xAA, buffer[0]) << "a longer array copies nothing";
    EXPECT_TRUE(COmbrelPluginDoc::ReadSafeArrayBytes(RawOf({7}), buffer, 2));
    EXPECT_EQ(7, buffer[0]);
    EXPECT_EQ(0xBB, buffer[1]) << "a shorter array fills only its leading bytes";
    // The second argument of RawOf is the lower bound, here 0 instead of 1.
    EXPECT_TRUE(COmbrelPluginDoc::ReadSafeArrayBytes(RawOf({5, 6}, 0), buffer, 2)) << "any lower bound";
    EXPECT_EQ(5, buffer[0]);
    EXPECT_FALSE(COmbrelPluginDoc::ReadSafeArrayBytes(_variant_t(long(0x1234)), buffer, 2));
    EXPECT_FALSE(COmbrelPluginDoc::ReadSafeArrayBytes(_variant_t(), buffer, 2));

    EXPECT_EQ(0.0, COmbrelPluginDoc::RawToValue001(RawOf({0x01, 0x02, 0x03}))) << "too long reads as 0";
    EXPECT_EQ(0.0, COmbrelPluginDoc::RawToValue01(_variant_t(long(0x1234)))) << "not a byte array reads as 0";
    // The missing low byte counts as 0, so the word is 0x0100 = 256, or 2.56. Taken as the low
    // byte it would read 0.01.
    EXPECT_DOUBLE_EQ(2.56, COmbrelPluginDoc::RawToValue001(RawOf({0x01}))) << "one byte is the high byte";
}

TEST(RawConversion, SetpointRecordIsPackedInDeviceOrder)
{
    CHeatCoolGraph view;
    _variant_t raw;
    // Six words at 0.01, high byte first: 23, 25, 28, 21, 19 and 16. The view needs no window for
    // this.
    COmbrelPluginDoc::PackSetpoints(view, raw);
    EXPECT_EQ((std::vector<BYTE>{0x08, 0xFC, 0x09, 0xC4, 0x0A, 0xF0, 0x08, 0x34, 0x07, 0x6C, 0x06, 0x40}),
              BytesOf(raw))
        << "the initial set points are the factory record";
    // The two changed values mark the ends of the record. Cool comfort is the first word, 0.01
    // giving 0x0001, and heat reduced is the last, 16.019 being cut to 1601 = 0x0641.
    view.m_dSPHeatReduced = 16.019;
    view.m_dSPCoolComfort = 0.01;
    COmbrelPluginDoc::PackSetpoints(view, raw);
    const std::vector<BYTE> bytes = BytesOf(raw);
    ASSERT_EQ(12u, bytes.size());
    EXPECT_EQ(0x00, bytes[0]);
    EXPECT_EQ(0x01, bytes[1]);
    EXPECT_EQ(0x06, bytes[10]);
    EXPECT_EQ(0x41, bytes[11]);
}
