// The shipped string file against the text table: every key present, every format text
// carrying exactly the conversions its reader passes.
#include "CAppStrings.h"
#include "CStringTable.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// Conversion letters of a printf format, "%%" skipped; "?" marks a conversion that does not parse.
std::string Conversions(const char* format)
{
    // Collects one letter per conversion in order, so two formats taking the same kinds of
    // argument compare equal. "%-8.2e|%g" steps over "-", "8" and ".2", adds "e", then adds "g",
    // and gives "eg".
    std::string letters;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        p += std::strspn(p, "-+ #0");
        p += std::strspn(p, "0123456789");
        if (*p == '.') {
            ++p;
            p += std::strspn(p, "0123456789");
        }
        // The test of *p comes first because strchr also finds the terminating null and would
        // accept it as a letter.
        if (*p && std::strchr("sdifeEgG", *p))
            letters += *p;
        else
            letters += '?';
        // With "100 %" the text ends right after the percent sign. Without this break the loop's
        // ++p would step past the terminating null.
        if (!*p)
            break;
    }
    return letters;
}

std::string ShippedFile()
{
    // The name is appended directly, so ModuleDir() has to end with a separator.
    return testsupport::ModuleDir() + "ombrel";
}

TEST(FormatParser, RecognisesTheConversions)
{
    EXPECT_EQ(Conversions("Step: %.1f %%"), "f");
    EXPECT_EQ(Conversions("%s / %s"), "ss");
    EXPECT_EQ(Conversions("100 %"), "?");
    EXPECT_EQ(Conversions("%-8.2e|%g"), "eg");
    EXPECT_EQ(Conversions("plain"), "");
}

TEST(ShippedStringFile, HoldsEveryKeyOfTheTable)
{
    CStringTable table;
    ASSERT_TRUE(table.Load(ShippedFile().c_str())) << ShippedFile();
    for (int i = 0; i < CAppStrings::s_nEntries; ++i) {
        CString value;
        EXPECT_TRUE(table.Lookup(CAppStrings::s_entries[i].pszKey, "", value)) << CAppStrings::s_entries[i].pszKey;
        // A key written without "=" is found but has an empty text, so a successful lookup alone
        // is not enough.
        EXPECT_FALSE(value.IsEmpty()) << CAppStrings::s_entries[i].pszKey;
    }
}

TEST(ShippedStringFile, FormatTextsTakeTheArgumentsTheirReadersPass)
{
    // Maps each key to the conversion letters its text must have: two strings, one string, or a
    // single double for the long list below. A new format text needs an entry here to be checked.
    std::map<std::string, std::string> expected = {{"frame_title", "ss"}, {"version_info", "s"}};
    for (const char* key : {"step1", "step2", "step3", "switch_time_fomat", "yfh", "yfc", "tn_heating",
                            "tn_cooling", "xp_heating", "xp_cooling", "setpoint_heat_frost",
                            "setpoint_heat_reduced", "setpoint_heat_standby", "setpoint_heat_comfort",
                            "setpoint_cool_reduced", "setpoint_cool_standby", "setpoint_cool_comfort",
                            "min_heating", "dead_zone_value", "f1", "fp", "tadxs", "dxs"})
        expected[key] = "f";

    CStringTable table;
    ASSERT_TRUE(table.Load(ShippedFile().c_str()));
    for (const auto& [key, letters] : expected) {
        CString text;
        ASSERT_TRUE(table.Lookup(key.c_str(), "", text)) << key;
        // Letters such as "s" or "d" are left as they are below, so a text that would misread the
        // double as another type still fails.
        std::string found = Conversions(text);
        // Floating-point conversions are interchangeable for one double.
        for (char& c : found)
            if (std::strchr("eEgG", c))
                c = 'f';
        EXPECT_EQ(found, letters) << key << " = " << text.GetString();
    }

    CString text, formatted;
    ASSERT_TRUE(table.Lookup("step1", "", text));
    // Looking for "12.5" also requires the format to keep at least one decimal; "%.0f" would pass
    // the letter check but fail here.
    formatted.Format(text, 12.5);
    EXPECT_NE(std::string(formatted).find("12.5"), std::string::npos) << formatted.GetString();
    ASSERT_TRUE(table.Lookup("frame_title", "", text));
    formatted.Format(text, "Floor 1", "FCU 11");
    EXPECT_NE(std::string(formatted).find("Floor 1"), std::string::npos);
    EXPECT_NE(std::string(formatted).find("FCU 11"), std::string::npos);
}

TEST(ShippedStringFile, LoadsIntoTheTextTable)
{
    CAppStrings strings;
    ASSERT_TRUE(strings.Load(ShippedFile().c_str()));
    EXPECT_STREQ(strings.m_strOk, "OK");
    EXPECT_STREQ(strings.m_strApplyChanges, "Apply &Changes");
    // The mark is what a member holds when the file gave it no text, so this walks the member
    // pointers to find keys that did not arrive.
    for (int i = 0; i < CAppStrings::s_nEntries; ++i)
        EXPECT_STRNE(strings.*CAppStrings::s_entries[i].pMember, "String not Found") << CAppStrings::s_entries[i].pszKey;
}

} // namespace
