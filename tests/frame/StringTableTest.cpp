/*
 * Tests how lines of a string file become keys and values in CStringTable, and how CAppStrings
 * spreads them over its members. The line cases feed ParseLine directly, while the load tests
 * write files into a temporary folder. The last tests walk s_entries, the table that ties a key to
 * a pointer to member, to prove that the wiring is complete, distinct and in order. A failed load
 * differs between the two classes: the table is emptied, but the texts stay.
 */
#include "CAppStrings.h"
#include "CStringTable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

CAppStrings g_AppStrings;

namespace {

using testsupport::TempDir;

// One case: lines parsed in order into a single table, then one key looked up. An empty expected
// text means that the key exists without a value, which differs from nullptr.
struct LineCase
{
    std::vector<const char*> lines;
    const char* key;
    const char* expected;   // nullptr: the key is absent
};

class StringFileLines : public testing::TestWithParam<LineCase> {};

TEST_P(StringFileLines, GiveTheirKeyAndValue)
{
    const LineCase& c = GetParam();
    CStringTable table;
    for (const char* line : c.lines)
        table.ParseLine(line);
    CString value;
    // The default has to come back in value when the key is absent. No case expects the text
    // "default", so a found value cannot be mistaken for it.
    const BOOL found = table.Lookup(c.key, "default", value);
    if (c.expected) {
        EXPECT_TRUE(found);
        EXPECT_STREQ(value, c.expected);
    } else {
        EXPECT_FALSE(found);
        EXPECT_STREQ(value, "default");
    }
}

// In "=ok" the leading "=" is skipped as a delimiter, so "ok" becomes the key and has no value.
// The literal "\xB0" "C" is split because C is a hex digit and would otherwise join the escape.
INSTANTIATE_TEST_SUITE_P(Cases, StringFileLines, testing::Values(
    LineCase{{"ok = OK"}, "ok", "OK"},
    LineCase{{"ok=OK"}, "ok", "OK"},
    LineCase{{"  ok   =   OK  "}, "ok", "OK"},
    LineCase{{"\tok\t=\tOK\t\r"}, "ok", "OK"},
    LineCase{{"ok = A", "other = x", "ok = B"}, "ok", "A"},     // first line for a key wins
    LineCase{{"# ok = X"}, "ok", nullptr},
    LineCase{{" # ok = X"}, "ok", nullptr},                      // comment after leading blanks
    LineCase{{"x = 1 # not a comment"}, "x", "1 # not a comment"},
    LineCase{{"ok = a=b"}, "ok", "a=b"},
    LineCase{{"ok == b"}, "ok", "b"},                            // a run of "=" after the key
    LineCase{{"ok"}, "ok", ""},                                  // a key without "="
    LineCase{{"=ok"}, "ok", ""},
    LineCase{{"==="}, "", nullptr},
    LineCase{{"   "}, "", nullptr},
    LineCase{{"OK = x"}, "ok", nullptr},                         // keys are case-sensitive
    LineCase{{"two words = a b  c"}, "two words", "a b  c"},
    LineCase{{"deg = 21 \xB0" "C"}, "deg", "21 \xB0" "C"}
));

TEST(StringTableLoad, ReadsEveryLineOfTheFile)
{
    TempDir dir;
    // Mixes CRLF, a bare LF and a last line without an end. The exact comparisons below show that
    // no "\r" stays in a value and that the last line is not lost.
    testsupport::WriteFile(dir.File("texts"), "a = 1\r\n# b = 2\r\nc=3\nlast = no line end");
    CStringTable table;
    ASSERT_TRUE(table.Load(dir.File("texts").c_str()));
    CString value;
    EXPECT_TRUE(table.Lookup("a", "", value));
    EXPECT_STREQ(value, "1");
    EXPECT_FALSE(table.Lookup("b", "", value));
    EXPECT_TRUE(table.Lookup("c", "", value));
    EXPECT_STREQ(value, "3");
    EXPECT_TRUE(table.Lookup("last", "", value));
    EXPECT_STREQ(value, "no line end");
}

TEST(StringTableLoad, MissingFileFailsAndEmptiesTheTable)
{
    TempDir dir;
    testsupport::WriteFile(dir.File("texts"), "a = 1\n");
    CStringTable table;
    ASSERT_TRUE(table.Load(dir.File("texts").c_str()));
    // Loads into the table that already holds "a", so the failed lookup afterwards proves that old
    // entries are dropped.
    EXPECT_FALSE(table.Load(dir.File("missing").c_str()));
    CString value;
    EXPECT_FALSE(table.Lookup("a", "", value));
}

TEST(AppStringsLoad, EmptyFileLeavesEveryTextAtTheMissingMark)
{
    TempDir dir;
    testsupport::WriteFile(dir.File("ombrel"), "");
    CAppStrings strings;
    ASSERT_TRUE(strings.Load(dir.File("ombrel").c_str()));
    // Pins the size of the entry table; adding or removing a text means changing this number as
    // well.
    ASSERT_EQ(CAppStrings::s_nEntries, 86);
    for (int i = 0; i < CAppStrings::s_nEntries; ++i)
        EXPECT_STREQ(strings.*CAppStrings::s_entries[i].pMember, "String not Found") << CAppStrings::s_entries[i].pszKey;
}

TEST(AppStringsLoad, MissingFileChangesNoText)
{
    TempDir dir;
    testsupport::WriteFile(dir.File("ombrel"), "ok = Fine\n");
    CAppStrings strings;
    ASSERT_TRUE(strings.Load(dir.File("ombrel").c_str()));
    // The second load fails on an object that already has texts: "ok" keeps the value from the
    // first file, and the cancel text, which that file did not hold, keeps the mark.
    EXPECT_FALSE(strings.Load(dir.File("missing").c_str()));
    EXPECT_STREQ(strings.m_strOk, "Fine");
    EXPECT_STREQ(strings.m_strCancel, "String not Found");
}

TEST(AppStringsLoad, EachMemberTakesItsOwnKey)
{
    // Every key gets a distinct value; a member wired to the wrong key shows it.
    TempDir dir;
    std::string file;
    // Gives each key a line such as "exit = value of exit", so the expected text can be computed
    // from the key alone.
    for (int i = 0; i < CAppStrings::s_nEntries; ++i)
        file += std::string(CAppStrings::s_entries[i].pszKey) + " = value of " + CAppStrings::s_entries[i].pszKey + "\n";
    testsupport::WriteFile(dir.File("ombrel"), file);
    CAppStrings strings;
    ASSERT_TRUE(strings.Load(dir.File("ombrel").c_str()));
    // These four names are spelled out because the loop below reads both key and member from the
    // same entry. An entry pairing the wrong two would pass the loop but fail here.
    EXPECT_STREQ(strings.m_strFrameTitle, "value of frame_title");
    EXPECT_STREQ(strings.m_strSwitchTimeFomat, "value of switch_time_fomat");
    EXPECT_STREQ(strings.m_strDigitalInput2, "value of digital_input_2");
    EXPECT_STREQ(strings.m_strExit, "value of exit");
    for (int i = 0; i < CAppStrings::s_nEntries; ++i)
        EXPECT_EQ(std::string(strings.*CAppStrings::s_entries[i].pMember),
                  std::string("value of ") + CAppStrings::s_entries[i].pszKey);
}

TEST(AppStringsLoad, KeysAreDistinctAndInMemberOrder)
{
    // The entry table follows the member order, so pointers to members rise with the index.
    std::vector<std::string> keys;
    CAppStrings strings;
    const char* previous = nullptr;
    for (int i = 0; i < CAppStrings::s_nEntries; ++i) {
        // Taking the address of the member inside one object turns declaration order into rising
        // addresses, which can be compared from entry to entry.
        const char* address = reinterpret_cast<const char*>(&(strings.*CAppStrings::s_entries[i].pMember));
        if (previous) {
            EXPECT_GT(address, previous) << CAppStrings::s_entries[i].pszKey;
        }
        previous = address;
        // Compares with all earlier keys. A duplicate would let two members take the same line of
        // the file.
        for (const std::string& key : keys)
            EXPECT_NE(key, CAppStrings::s_entries[i].pszKey);
        keys.push_back(CAppStrings::s_entries[i].pszKey);
    }
    EXPECT_EQ(keys.front(), "frame_title");
    // Fixed points inside the table: a key inserted or removed before index 29 or 58 shifts them
    // and fails the test.
    EXPECT_EQ(keys[29], "switch_time_fomat");
    EXPECT_EQ(keys[58], "err_ole_init");
    EXPECT_EQ(keys.back(), "exit");
}

} // namespace
