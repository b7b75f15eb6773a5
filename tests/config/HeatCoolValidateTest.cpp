// Values from the device in the heating/cooling graph: ranges, the order of the set points and
// their log lines, read from the log file's bytes; and the text-table formats filled with one number.
#include "ConfigTestSupport.h"

#include "CHeatCoolGraph.h"
#include "TextFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

using namespace configtest;

namespace {

// The messages that the call wrote into the log, each checked to be one time-stamped CR LF line.
std::vector<std::string> LoggedBy(const LogCapture& log, const std::function<void()>& action)
{
    // The capture keeps growing from one call to the next, so the size is noted first and only the
    // bytes that this action adds are examined.
    const std::size_t before = log.Text().size();
    action();
    const std::string added = log.Text().substr(before);
    // Group 1 is the message between the tab and the CR LF. It excludes both line-end characters,
    // so a message broken over two lines cannot pass as one.
    static const std::regex line(R"(\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]\t([^\r\n]*)\r\n)");
    std::vector<std::string> messages;
    std::size_t consumed = 0;
    for (std::sregex_iterator it(added.begin(), added.end(), line), end; it != end; ++it) {
        // The iterator searches, so it would silently skip bytes that fit no line. Requiring each
        // match to start where the previous one ended turns a malformed prefix or stray text
        // between lines into a failure.
        EXPECT_EQ(consumed, std::size_t(it->position())) << "bytes between log lines: " << added;
        consumed = std::size_t(it->position() + it->length());
        messages.push_back((*it)[1]);
    }
    // The loop cannot see bytes after the last match. This catches a tail without CR LF, and also
    // text in which no line matched at all, where consumed is still 0.
    EXPECT_EQ(added.size(), consumed) << "a partial log line: " << added;
    return messages;
}

// Device values as the document computes them: whole hundredths times 0.01.
double Hundredths(int n)
{
    // The product can differ in its last bit from the decimal literal, so cases near a limit must
    // be built this way to meet the same rounding as real device values.
    return double(n) * 0.01;
}

// One scenario: set changes a newly built graph, validation runs, then lines and check are
// compared with the log and the resulting values.
struct ValidateCase
{
    const char* name;
    std::function<void(CHeatCoolGraph&)> set;
    // Compared whole, in order and letter by letter; an empty list demands that nothing is logged.
    // Spelling counts: the order message begins with m_dSPHeatStandby, while the range message has
    // m_dSPHeatStandBy.
    std::vector<std::string> lines;
    std::function<void(const CHeatCoolGraph&)> check;
};

// The expected results fix two stages: range resets come first, then a pass from the lowest set
// point to the highest that lifts any value less than 0.1 above its predecessor. Ranges are not
// applied again after lifting.
TEST(HeatCoolValidate, CorrectsDeviceValuesWithOneLogLinePerCorrection)
{
    const ValidateCase cases[] = {
        {"initial values", [](CHeatCoolGraph&) {}, {}, [](const CHeatCoolGraph& v) {
             // The initial frost value is 12.0, whereas an illegal one is reset to 5.0, so a reset
             // does not mean a return to the initial value.
             EXPECT_EQ(12.0, v.m_dSPHeatFrost);
             EXPECT_EQ(28.0, v.m_dSPCoolReduced);
         }},
        {"frost 4.9", [](CHeatCoolGraph& v) { v.m_dSPHeatFrost = Hundredths(490); },
         {"m_dSPHeatFrost illegal value 4.900000"}, [](const CHeatCoolGraph& v) { EXPECT_EQ(5.0, v.m_dSPHeatFrost); }},
        {"frost 5.0", [](CHeatCoolGraph& v) { v.m_dSPHeatFrost = Hundredths(500); }, {},
         [](const CHeatCoolGraph& v) { EXPECT_EQ(5.0, v.m_dSPHeatFrost); }},
        {"frost 35.05", [](CHeatCoolGraph& v) { v.m_dSPHeatFrost = Hundredths(3505); },
         {"m_dSPHeatFrost illegal value 35.050000"}, [](const CHeatCoolGraph& v) { EXPECT_EQ(5.0, v.m_dSPHeatFrost); }},
        // 35.0 is in range; the order then lifts everything above it.
        {"frost 35.0", [](CHeatCoolGraph& v) { v.m_dSPHeatFrost = Hundredths(3500); },
         {"m_dSPHeatReduced less than m_dSPHeatFrost", "m_dSPHeatStandby less than m_dSPHeatReduced",
          "m_dSPHeatComfort less than m_dSPHeatStandBy", "m_dSPCoolComfort less than m_dSPHeatComfort",
          "m_dSPCoolStandby less than m_dSPCoolComfort", "m_dSPCoolReduced less than m_dSPCoolStandby"},
         [](const CHeatCoolGraph& v) {
             EXPECT_EQ(35.0, v.m_dSPHeatFrost);
             // Six lifts of 0.1 give 35.0 + 0.6 = 35.6, above the range maximum of 35 and yet
             // without an "illegal value" line. The tolerance absorbs the rounding of the repeated
             // additions.
             EXPECT_NEAR(35.6, v.m_dSPCoolReduced, 1e-9);
         }},
        {"reduced 12.05 over frost 12.0",
         [](CHeatCoolGraph& v) { v.m_dSPHeatFrost = Hundredths(1200); v.m_dSPHeatReduced = Hundredths(1205); },
         {"m_dSPHeatReduced less than m_dSPHeatFrost"},
         [](const CHeatCoolGraph& v) { EXPECT_EQ(12.0 + 0.1, v.m_dSPHeatReduced); }},
        {"reduced 12.1 over frost 12.0",
         [](CHeatCoolGraph& v) { v.m_dSPHeatFrost = Hundredths(1200); v.m_dSPHeatReduced = Hundredths(1210); }, {},
         [](const CHeatCoolGraph& v) { EXPECT_EQ(Hundredths(1210), v.m_dSPHeatReduced); }},
        // 16.2 read as 1620 x 0.01 lies a unit of the last place below 16.1 + 0.1: still a gap of 0.1.
        {"standby 16.2 over reduced 16.1",
         [](CHeatCoolGraph& v) { v.m_dSPHeatReduced = Hundredths(1610); v.m_dSPHeatStandBy = Hundredths(1620); }, {},
         [](const CHeatCoolGraph& v) {
             // Guards the premise of the case: if the sum did not round above the stored value, a
             // plain "less than previous + 0.1" test would pass here too and the case would prove
             // nothing.
             ASSERT_LT(Hundredths(1620), Hundredths(1610) + 0.1);
             // Exact equality shows that the value was left alone and not replaced by the slightly
             // larger sum.
             EXPECT_EQ(Hundredths(1620), v.m_dSPHeatStandBy);
         }},
        {"all set points 20.0",
         [](CHeatCoolGraph& v) {
             v.m_dSPHeatFrost = v.m_dSPHeatReduced = v.m_dSPHeatStandBy = v.m_dSPHeatComfort = Hundredths(2000);
             v.m_dSPCoolComfort = v.m_dSPCoolStandby = v.m_dSPCoolReduced = Hundredths(2000);
         },
         {"m_dSPHeatReduced less than m_dSPHeatFrost", "m_dSPHeatStandby less than m_dSPHeatReduced",
          "m_dSPHeatComfort less than m_dSPHeatStandBy", "m_dSPCoolComfort less than m_dSPHeatComfort",
          "m_dSPCoolStandby less than m_dSPCoolComfort", "m_dSPCoolReduced less than m_dSPCoolStandby"},
         [](const CHeatCoolGraph& v) {
             // Listed from the lowest set point to the highest, the order in which the lifts build
             // on each other.
             const double chain[] = {v.m_dSPHeatFrost, v.m_dSPHeatReduced, v.m_dSPHeatStandBy, v.m_dSPHeatComfort,
                                     v.m_dSPCoolComfort, v.m_dSPCoolStandby, v.m_dSPCoolReduced};
             EXPECT_EQ(20.0, chain[0]);
             // Each value is compared with its already corrected predecessor plus 0.1: 20.0 gives
             // 20.1, which gives 20.2, and so on. Equality can be exact because the same addition
             // is repeated here.
             for (int i = 1; i < 7; ++i)
                 EXPECT_EQ(chain[i - 1] + 0.1, chain[i]) << "step " << i;
             EXPECT_NEAR(20.6, chain[6], 1e-9);
         }},
        {"cooling standby 35.0 with reduced 35.0",
         [](CHeatCoolGraph& v) { v.m_dSPCoolStandby = Hundredths(3500); v.m_dSPCoolReduced = Hundredths(3500); },
         {"m_dSPCoolReduced less than m_dSPCoolStandby"},
         [](const CHeatCoolGraph& v) { EXPECT_EQ(35.0 + 0.1, v.m_dSPCoolReduced); }},
        {"every value out of range at once",
         [](CHeatCoolGraph& v) {
             // Some values miss their range narrowly, such as 9.99 under 10 and 6.01 over 6,
             // others by far. Each must give its own line, even with all the others wrong too.
             v.m_dSPHeatFrost = 1; v.m_dSPHeatReduced = 9.99; v.m_dSPHeatStandBy = 36; v.m_dSPHeatComfort = 0;
             v.m_dSPCoolReduced = 40; v.m_dSPCoolStandby = 9; v.m_dSPCoolComfort = 35.5; v.m_dSPMinHeat = 60.5;
             v.m_dSPHeatSlope = 0.49; v.m_dSPCoolSlope = 6.01; v.m_dSPTnCooling = 1000.1; v.m_dSPTnHeating = -1;
         },
         {"m_dSPHeatFrost illegal value 1.000000", "m_dSPHeatReduced illegal value 9.990000",
          "m_dSPHeatStandBy illegal value 36.000000", "m_dSPHeatComfort illegal value 0.000000",
          "m_dSPCoolReduced illegal value 40.000000", "m_dSPCoolStandby illegal value 9.000000",
          "m_dSPCoolComfort illegal value 35.500000", "m_dSPMinHeat illegal value 60.500000",
          "m_dSPHeatSlope illegal value 0.490000", "m_dSPCoolSlope illegal value 6.010000",
          "m_dSPTnCooling illegal value 1000.100000", "m_dSPTnHeating illegal value -1.000000"},
         [](const CHeatCoolGraph& v) {
             // Must stay in step with the reset array below, since the two are paired by index.
             const double got[] = {v.m_dSPHeatFrost, v.m_dSPHeatReduced, v.m_dSPHeatStandBy, v.m_dSPHeatComfort,
                                   v.m_dSPCoolReduced, v.m_dSPCoolStandby, v.m_dSPCoolComfort, v.m_dSPMinHeat,
                                   v.m_dSPHeatSlope, v.m_dSPCoolSlope, v.m_dSPTnCooling, v.m_dSPTnHeating};
             // Along the chain these read 5, 16, 19, 21, 23, 25, 28, so the order pass finds
             // nothing to lift and only the twelve range lines appear.
             const double reset[] = {5.0, 16.0, 19.0, 21.0, 28.0, 25.0, 23.0, 0, 0.5, 0.5, 0, 0};
             for (int i = 0; i < 12; ++i)
                 EXPECT_EQ(reset[i], got[i]) << "row " << i;
         }},
        {"every bound itself",
         [](CHeatCoolGraph& v) {
             // Mixes lower and upper bounds while keeping the order intact: frost 5 lies below
             // reduced 10, and 35 is the top of the chain. Hence no line of either kind is
             // expected.
             v.m_dSPMinHeat = 60; v.m_dSPHeatSlope = 6; v.m_dSPCoolSlope = 0.5; v.m_dSPTnCooling = 1000;
             v.m_dSPTnHeating = 0; v.m_dSPHeatFrost = 5; v.m_dSPHeatReduced = 10; v.m_dSPCoolReduced = 35;
         },
         {}, [](const CHeatCoolGraph& v) {
             EXPECT_EQ(60.0, v.m_dSPMinHeat);
             EXPECT_EQ(6.0, v.m_dSPHeatSlope);
             EXPECT_EQ(0.5, v.m_dSPCoolSlope);
             EXPECT_EQ(1000.0, v.m_dSPTnCooling);
             EXPECT_EQ(10.0, v.m_dSPHeatReduced);
             EXPECT_EQ(35.0, v.m_dSPCoolReduced);
         }},
        {"overrides and dead zone have no range",
         [](CHeatCoolGraph& v) { v.m_dSPHeatOverride = 250; v.m_dSPCoolOverride = -5; v.m_dSPDeadZone = 9999; }, {},
         [](const CHeatCoolGraph& v) {
             // Values far outside the set point range stay as they are, and nothing is logged for
             // them.
             EXPECT_EQ(250.0, v.m_dSPHeatOverride);
             EXPECT_EQ(-5.0, v.m_dSPCoolOverride);
             EXPECT_EQ(9999.0, v.m_dSPDeadZone);
         }},
    };
    LogCapture log;
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new graph for each case keeps corrections from one case out of the next.
        CHeatCoolGraph view;
        c.set(view);
        // Validation runs inside this comparison, so check has to come after it. A mismatch in the
        // lines does not stop the case, and the values are still checked.
        EXPECT_EQ(c.lines, LoggedBy(log, [&] { view.ValidateSetpoints(); }));
        c.check(view);
    }
}

// The bounds of every range row: in at both ends, out just beyond them (checked alone, from the
// initial values, whose order the reset values keep).
TEST(HeatCoolValidate, RangeBoundsAreInclusive)
{
    struct Row
    {
        // A pointer to member lets one loop set and read a different field for each row.
        double CHeatCoolGraph::*pValue;
        const char* pszName;
        // The reset value is separate from the minimum: reduced heating has 10 as its minimum but
        // falls back to 16.
        double dMin, dMax, dReset;
    };
    const Row rows[] = {
        {&CHeatCoolGraph::m_dSPHeatFrost, "m_dSPHeatFrost", 5, 35, 5.0},
        {&CHeatCoolGraph::m_dSPHeatReduced, "m_dSPHeatReduced", 10, 35, 16.0},
        {&CHeatCoolGraph::m_dSPHeatStandBy, "m_dSPHeatStandBy", 10, 35, 19.0},
        {&CHeatCoolGraph::m_dSPHeatComfort, "m_dSPHeatComfort", 10, 35, 21.0},
        {&CHeatCoolGraph::m_dSPCoolReduced, "m_dSPCoolReduced", 10, 35, 28.0},
        {&CHeatCoolGraph::m_dSPCoolStandby, "m_dSPCoolStandby", 10, 35, 25.0},
        {&CHeatCoolGraph::m_dSPCoolComfort, "m_dSPCoolComfort", 10, 35, 23.0},
        {&CHeatCoolGraph::m_dSPMinHeat, "m_dSPMinHeat", 0, 60, 0},
        {&CHeatCoolGraph::m_dSPHeatSlope, "m_dSPHeatSlope", 0.5, 6, 0.5},
        {&CHeatCoolGraph::m_dSPCoolSlope, "m_dSPCoolSlope", 0.5, 6, 0.5},
        {&CHeatCoolGraph::m_dSPTnCooling, "m_dSPTnCooling", 0, 1000, 0},
        {&CHeatCoolGraph::m_dSPTnHeating, "m_dSPTnHeating", 0, 1000, 0},
    };
    LogCapture log;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        for (double v : {r.dMin, r.dMax}) {
            CHeatCoolGraph view;
            view.*r.pValue = v;
            // Only "illegal" is searched for, because a bound can still break the order. Frost at
            // 35, for example, is in range but lifts the set points above it, which logs other
            // lines.
            for (const std::string& line : LoggedBy(log, [&] { view.ValidateSetpoints(); }))
                EXPECT_EQ(std::string::npos, line.find("illegal")) << v << ": " << line;
        }
        // One hundredth beyond each end, for instance 4.99 and 35.01 for frost. Comparing the
        // whole list also proves that the reset causes no order line.
        for (double v : {r.dMin - 0.01, r.dMax + 0.01}) {
            CHeatCoolGraph view;
            view.*r.pValue = v;
            char expected[128];
            // %f prints six decimals, so 4.99 is expected in the log as 4.990000.
            std::snprintf(expected, sizeof expected, "%s illegal value %f", r.pszName, v);
            EXPECT_EQ(std::vector<std::string>{expected}, LoggedBy(log, [&] { view.ValidateSetpoints(); }));
            EXPECT_EQ(r.dReset, view.*r.pValue);
        }
    }
}

// The first usable floating-point conversion takes the number, %% becomes a single %, and
// everything else is copied as it stands, including later conversions.
TEST(FormatNumber, FillsOneFloatingPointConversionAndNothingElse)
{
    // In "%s %d %n %p %.1f" the first four stay as text and 3.26 fills the last as 3.3. A * or an
    // oversized width or precision also disqualifies a conversion: "%1000.1f" is copied and the
    // next one gets the 7.0.
    struct Case
    {
        const char* format;
        double value;
        const char* expected;
    } cases[] = {
        {"Tn heating: %.0f sec", 120.0, "Tn heating: 120 sec"},
        {"YFH: %.1f %%", 37.5, "YFH: 37.5 %"},
        {"%5.2lf|%-6.1e|%g", 2.5, " 2.50|%-6.1e|%g"},
        {"%+08.3f", -1.5, "-001.500"},
        {"%s %d %n %p %.1f", 3.26, "%s %d %n %p 3.3"},
        {"%.1f and %.1f", 1.0, "1.0 and %.1f"},
        {"%*.1f %.*f", 1.0, "%*.1f %.*f"},
        {"%1000.1f %.1f", 7.0, "%1000.1f 7.0"},
        {"%.200f", 7.0, "%.200f"},
        {"100 %", 1.0, "100 %"},
        {"end %", 1.0, "end %"},
        {"%%f %f", 0.5, "%f 0.500000"},
        {"", 1.0, ""},
    };
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare their
    // addresses.
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, FormatNumber(c.format, c.value)) << c.format;
}

} // namespace
