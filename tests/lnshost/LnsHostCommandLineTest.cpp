// lnshost's command line: a bad one is refused with exit code 2, an error line naming the argument
// and the usage, before any plug-in starts and with the network database untouched.
#include "FakePlugInIds.h"
#include "FaultList.h"
#include "LnsHostTestSupport.h"
#include "LnsTestSupport.h"
#include "TestSupport.h"
#include "WholeNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace {

using lnshosttest::RunLnsHost;

// Uses the ProgID whose registration leaves a marker, so that a start can be noticed. The closing
// space lets a row append its options directly.
const std::string kPlugin = "plugin " FAKE_PLUGIN_MARKED_PROGID " ";
// The quotes belong to the argument: "Floor 1" and "FCU 11" hold spaces, and the path has to
// arrive as one piece.
const std::string kDevicePath = "\"LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11\"";

// A databases folder of the test's own, and the fake plug-in registered to leave a marker when it
// starts.
class LnsHostCommandLine : public ::testing::Test
{
protected:
    // The marker stays once made, so a test that runs several lines has to delete it between them.
    bool PlugInStarted() const { return testsupport::FileExists(m_marker); }

    const lnshosttest::TestDatabases m_dir;
    // The order of these members matters: m_marker is built from m_markerDir, and m_registration
    // from m_marker. Members are initialised in the order declared and destroyed in reverse, so
    // the registration goes before the folder it points into.
    testsupport::TempDir m_markerDir;
    const std::string m_marker = m_markerDir.File("started");
    // The marker's path is quoted because a temporary folder's path may hold spaces.
    const lnshosttest::FakePlugInRegistration m_registration{FAKE_PLUGIN_MARKED_PROGID, FAKE_PLUGIN_MARKED_CLSID,
                                                             "--class " FAKE_PLUGIN_MARKED_CLSID " --started \"" + m_marker + "\""};
};

} // namespace

TEST_F(LnsHostCommandLine, WholeNumbersAreDigitsOrHexInTheirRange)
{
    // Each row gives a text, the lowest and highest number allowed, both included, and the number
    // expected, or nullopt for a refusal. A minus goes with decimal digits only: "-0x1" is refused
    // although -1 lies between -10 and 10. A plus sign or a space on either side is refused too.
    // The bounds are long long because 0xFFFFFFFF does not fit an int.
    const struct
    {
        const char* text;
        long long low, high;
        std::optional<long long> number;
    } cases[] = {
        {"0", 0, 65535, 0},
        {"65535", 0, 65535, 65535},
        {"65536", 0, 65535, std::nullopt},
        {"0xFFFF", 0, 65535, 65535},
        {"0x10000", 0, 65535, std::nullopt},
        {"0x8000400f", 0, 0xFFFFFFFF, 0x8000400F},
        {"4294967295", 0, 0xFFFFFFFF, 0xFFFFFFFF},
        {"4294967296", 0, 0xFFFFFFFF, std::nullopt},
        {"-1", 0, 0xFFFFFFFF, std::nullopt},
        {"-2147483648", INT_MIN, INT_MAX, INT_MIN},
        {"-2147483649", INT_MIN, INT_MAX, std::nullopt},
        {"007", 0, 10, 7},
        {"18446744073709551617", 0, 0xFFFFFFFF, std::nullopt},    // 2^64 + 1: no wrap to 1
        {"0x10000000000000001", 0, 0xFFFFFFFF, std::nullopt},
        {"13x", 0, 65535, std::nullopt},
        {"x13", 0, 65535, std::nullopt},
        {" 13", 0, 65535, std::nullopt},
        {"13 ", 0, 65535, std::nullopt},
        {"+13", 0, 65535, std::nullopt},
        {"-0x1", -10, 10, std::nullopt},
        {"0x", 0, 65535, std::nullopt},
        {"-", -10, 10, std::nullopt},
        {"", 0, 65535, std::nullopt},
        {"1.5", 0, 65535, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.number, lnsdb::ParseWholeNumber(c.text, c.low, c.high)) << "\"" << c.text << "\"";
    // IsWholeNumber judges the form alone, so a number too large for 64 bits still passes while
    // "13x" does not.
    EXPECT_TRUE(lnsdb::IsWholeNumber("99999999999999999999999")) << "a whole number, whatever its size";
    EXPECT_FALSE(lnsdb::IsWholeNumber("13x"));
}

// Runs lnshost once for each row and compares the exit code and the entire output. It then checks
// that nothing was left behind: no marker, no changed database, no file made or removed, no fault.
TEST_F(LnsHostCommandLine, BadLinesAreRefusedNamingTheArgumentBeforeAnythingStartsOrIsWritten)
{
    m_dir.CreateDemo();
    std::string usage;
    // The output of an empty line serves below as the expected tail of each refusal with code 2,
    // so the test holds no copy of the usage text.
    ASSERT_EQ(2, RunLnsHost("", usage));
    ASSERT_EQ(0u, usage.rfind("usage:\n", 0)) << usage;
    const std::string database = m_dir.File("Demo.db");
    const std::string before = testsupport::ReadFile(database);
    const std::vector<std::string> files = lnstest::FileNames(m_dir.Path(), "*");
    const std::string demo = "\"" + testsupport::ModuleDir() + "demo-network.json\"";

    // An argument that begins with "--" is not taken as a value, so "--menu --wait-close" lacks
    // its id, while "-7" is taken and refused for its range. A left-out object type makes the path
    // move into its place, and the error then quotes the path. The rows with code 1 are
    // well-formed lines that fail on the network's content; they name the shortest part of the
    // path that is not found, so "Floor 9/Zone A/FCU 13" stops at "Floor 9".
    const struct
    {
        std::string args;
        std::string error;     // the line after "error: "
        int code = 2;          // 2 with the usage after the line, else the line alone
    } cases[] = {
        {kPlugin + "--network Demo --send 13 x " + kDevicePath + " --visible --wait-close",
         "--send: object type \"x\" is not a whole number from 0 to 65535"},
        {kPlugin + "--network Demo --send abc 7 " + kDevicePath, "--send: command \"abc\" is not a whole number from 0 to 4294967295"},
        {kPlugin + "--network Demo --send 13 " + kDevicePath + " --visible",
         "--send: object type \"LcaNetwork:Demo//LcaSystem:Demo//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11\" is not a whole number "
         "from 0 to 65535"},
        {kPlugin + "--network Demo --send 13 70000 x", "--send: object type \"70000\" is not a whole number from 0 to 65535"},
        {kPlugin + "--network Demo --send 13 -7 x", "--send: object type \"-7\" is not a whole number from 0 to 65535"},
        {kPlugin + "--network Demo --send 4294967296 7 x", "--send: command \"4294967296\" is not a whole number from 0 to 4294967295"},
        {kPlugin + "--network Demo --send -1 7 x", "--send: command \"-1\" is not a whole number from 0 to 4294967295"},
        {kPlugin + "--network Demo --send 13x 7 x", "--send: command \"13x\" is not a whole number from 0 to 4294967295"},
        {kPlugin + "--network Demo --send 13 7 --visible", "--send: path is missing"},
        {kPlugin + "--network Demo --send 13", "--send: object type is missing"},
        {kPlugin + "--network Demo --menu Apply", "--menu: id \"Apply\" is not a whole number from 0 to 65535"},
        {kPlugin + "--network Demo --menu 65536", "--menu: id \"65536\" is not a whole number from 0 to 65535"},
        {kPlugin + "--network Demo --menu --wait-close", "--menu: id is missing"},
        {kPlugin + "--network Demo --set Count 2147483648", "--set: value \"2147483648\" is not a whole number from -2147483648 to 2147483647"},
        {kPlugin + "--network Demo --set Name", "--set: value is missing"},
        {kPlugin + "--network Demo --get --visible", "--get: property is missing"},
        {kPlugin + "--network Demo --colour red", "plugin: unknown option \"--colour\""},
        {kPlugin + "--network Demo Floor", "plugin: unexpected argument \"Floor\""},
        {kPlugin + "--send 13 7 x --visible", "--network: a network name is required"},
        {kPlugin + "--network --visible", "--network: network name is missing"},
        {kPlugin + "--visible --network", "--network: network name is missing"},
        {"plugin", "plugin: ProgID is missing"},
        {"fault add LcaSystem::Open * 0x8000400G Broken", "fault add: status \"0x8000400G\" is not a whole number from 0 to 4294967295"},
        {"fault add LcaSystem::Open * 0x80004005 --always", "fault add: description is missing"},
        {"fault add LcaSystem::Open * 0x80004005 Broken --once", "fault add: unknown option \"--once\""},
        {"fault clear now", "fault clear: unexpected argument \"now\""},
        {"fault", "fault: subcommand is missing"},
        {"network create " + demo + " --force --quiet", "network create: unknown option \"--quiet\""},
        {"network create", "network create: description file is missing"},
        {"network dump Demo \"Floor 1/FCU 11\" extra", "network dump: unexpected argument \"extra\""},
        {"network list Demo", "network list: unexpected argument \"Demo\""},
        {"network drop Demo", "network: unknown subcommand \"drop\""},
        {"counters --reset now", "counters: unexpected argument \"now\""},
        {"count", "lnshost: unknown command \"count\""},
        {"network dump Demo \"Floor 9/FCU 11\"", "The network \"Demo\" has no subsystem \"Floor 9\"", 1},
        {"network dump Demo \"Floor 1/Zone X/FCU 13\"", "The network \"Demo\" has no subsystem \"Floor 1/Zone X\"", 1},
        {"network dump Demo \"Floor 9/Zone A/FCU 13\"", "The network \"Demo\" has no subsystem \"Floor 9\"", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string output;
        EXPECT_EQ(c.code, RunLnsHost(c.args, output));
        // Compares the whole output, so a second error line or anything printed after the refusal
        // fails the row.
        EXPECT_EQ("error: " + c.error + "\n" + (c.code == 2 ? usage : ""), output);
        EXPECT_FALSE(PlugInStarted()) << "no plug-in is started";
        // Clears the marker, so that a start in one row is not reported again in the rows after
        // it. When there is none, the call fails and that is ignored.
        DeleteFileA(m_marker.c_str());
        EXPECT_EQ(before, testsupport::ReadFile(database)) << "the database is unchanged";
        EXPECT_EQ(files, lnstest::FileNames(m_dir.Path(), "*")) << "no file is made or removed";
        EXPECT_TRUE(lnsdb::ListFaults().empty()) << "no fault is added";
        // For the same reason a fault added by one row must not reach the next.
        lnsdb::ClearFaults();
    }
}

TEST_F(LnsHostCommandLine, GoodLinesRunWithTheirNumbersAtTheEdgesOfTheirRanges)
{
    std::string output;
    // The options take effect in the order given, so a Log read last holds all the calls before
    // it. 0xD arrives as 13. 4294967295 has all 32 bits set and 65535 all 16, so both read as -1
    // in the signed types. The empty path leaves the second entry ending in a comma.
    ASSERT_EQ(0, RunLnsHost(kPlugin + "--network Demo --send 0xD 0 x --send 4294967295 65535 \"\" --set Remote -5 --get Log", output));
    EXPECT_EQ("Log=NetworkName=Demo;SendCommand=13,0,x;SendCommand=-1,-1,;Remote=-5\n", output) << "the same bits in VT_I4 and VT_I2";
    EXPECT_TRUE(PlugInStarted()) << "the marker shows a start";

    // 2147500037 is 0x80004005, E_FAIL, written in decimal; as a signed 32-bit status it is
    // negative.
    ASSERT_EQ(0, RunLnsHost("fault add LcaSystem::Open * 2147500037 Broken --always", output)) << output;
    std::vector<lnsdb::Fault> faults = lnsdb::ListFaults();
    // Stops the test here when the list is not as expected, since faults[0] is read next.
    ASSERT_EQ(1u, faults.size());
    EXPECT_EQ(E_FAIL, faults[0].status);
    EXPECT_FALSE(faults[0].once);
}

TEST_F(LnsHostCommandLine, HelpPrintsTheUsageAndSucceeds)
{
    std::string usage;
    // The same text comes with code 2 when no command is given and with code 0 when help is asked
    // for.
    ASSERT_EQ(2, RunLnsHost("", usage)) << "no command: the usage, as a refusal";
    EXPECT_NE(std::string::npos, usage.find("  lnshost help | --help | -h\n")) << usage;
    for (const char* args : {"help", "--help", "-h"}) {
        SCOPED_TRACE(args);
        std::string output;
        EXPECT_EQ(0, RunLnsHost(args, output));
        // Equal to the text above, so help prints no error line before it.
        EXPECT_EQ(usage, output);
    }
    std::string output;
    // Help takes no topic. The line after checks that "--help" must match as a whole: "--helpful"
    // is an unknown command.
    EXPECT_EQ(2, RunLnsHost("help network", output));
    EXPECT_EQ("error: help: unexpected argument \"network\"\n" + usage, output);
    EXPECT_EQ(2, RunLnsHost("--helpful", output));
    EXPECT_EQ("error: lnshost: unknown command \"--helpful\"\n" + usage, output);
}
