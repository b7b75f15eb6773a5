/*
 * Tests CRegistry, which keeps a root, a current path and a last error, and works on the values of
 * the current key. The fixture makes a test key under HKEY_CURRENT_USER current, and tests reach
 * that key in two ways: through m_registry, and through m_key, which writes and reads raw bytes
 * and can delete the tree behind the object's back. Together the tests fix the limits of texts,
 * the exact sizes of binary records, what a failed call leaves unchanged, and how far deletions
 * go.
 */
#include "CRegistry.h"
#include "afx/CGdiObject.h"
#include "RegistryTestKey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Registry : public testing::Test
{
protected:
    Registry() : m_key(HKEY_CURRENT_USER, "Registry")
    {
        m_registry.SetKey(m_key.Path(), TRUE);
    }

    // Declared before m_registry, so the test key exists before the registry object and outlives
    // it.
    RegistryTestKey m_key;
    CRegistry m_registry;
};

// Uses a CRegistry of its own, because the fixture's has already left the starting state.
TEST_F(Registry, StartsAtTheCurrentUserRootAndResetReturnsThere)
{
    CRegistry registry;
    EXPECT_EQ(registry.GetRootKey(), HKEY_CURRENT_USER);
    EXPECT_STREQ(registry.GetCurrentPath(), "");
    EXPECT_EQ(registry.LastError(), 0);

    ASSERT_TRUE(registry.SetRootKey(HKEY_LOCAL_MACHINE));
    EXPECT_FALSE(registry.SetKey("Software\\OmbrelTests\\NoSuchKey", FALSE));
    EXPECT_EQ(registry.LastError(), ERROR_FILE_NOT_FOUND);
    ASSERT_TRUE(registry.SetKey("Software", FALSE));
    EXPECT_EQ(registry.LastError(), ERROR_SUCCESS);
    // Fails a second time now that a path is set, to show both that the path is kept and that the
    // error is recorded again.
    EXPECT_FALSE(registry.SetKey("Software\\OmbrelTests\\NoSuchKey", FALSE));
    EXPECT_STREQ(registry.GetCurrentPath(), "Software") << "a failed SetKey keeps the current key";

    registry.Reset();
    EXPECT_EQ(registry.GetRootKey(), HKEY_CURRENT_USER);
    EXPECT_STREQ(registry.GetCurrentPath(), "");
    EXPECT_EQ(registry.LastError(), ERROR_FILE_NOT_FOUND) << "Reset keeps the last error";
}

TEST_F(Registry, SetRootKeyAcceptsOnlyThePredefinedRoots)
{
    // HKEY_CURRENT_USER comes last on purpose: it is the root that the refusals below must leave
    // in place.
    for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_USER})
    {
        EXPECT_TRUE(m_registry.SetRootKey(root));
        EXPECT_EQ(m_registry.GetRootKey(), root);
    }
    HKEY hOpened = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, m_key.Path().c_str(), 0, KEY_READ, &hOpened), ERROR_SUCCESS);
    // hOpened is a valid open key and two of the others are predefined handles, yet they are
    // refused: what counts is being one of the four roots above.
    for (HKEY other : {hOpened, HKEY_CURRENT_CONFIG, HKEY_PERFORMANCE_DATA, static_cast<HKEY>(nullptr)})
    {
        EXPECT_FALSE(m_registry.SetRootKey(other));
        EXPECT_EQ(m_registry.GetRootKey(), HKEY_CURRENT_USER);
    }
    RegCloseKey(hOpened);
}

TEST_F(Registry, SetKeyCreatesOnlyWhenAllowed)
{
    // Two missing levels, which a single SetKey with TRUE creates together.
    const std::string path = m_key.Path() + "\\New\\Deeper";
    EXPECT_FALSE(m_registry.SetKey(path.c_str(), FALSE));
    EXPECT_FALSE(m_registry.KeyExists(path.c_str()));
    EXPECT_STREQ(m_registry.GetCurrentPath(), m_key.Path().c_str());

    m_registry.SetLazyWrite(FALSE);
    ASSERT_TRUE(m_registry.SetKey(path.c_str(), TRUE));
    EXPECT_STREQ(m_registry.GetCurrentPath(), path.c_str());
    EXPECT_TRUE(m_registry.KeyExists(path.c_str()));
    EXPECT_TRUE(m_registry.KeyExists(path.c_str(), HKEY_CURRENT_USER));
    // The second argument replaces the object's root for this one question.
    EXPECT_FALSE(m_registry.KeyExists(path.c_str(), HKEY_LOCAL_MACHINE));
}

// With an empty path the current key is HKEY_CURRENT_USER itself, so a deletion that went ahead
// would take the user's whole registry tree. The three refusals guard against that.
TEST_F(Registry, EmptyPathMakesTheRootCurrentAndIsNeverDeleted)
{
    ASSERT_TRUE(m_registry.SetKey("", FALSE));
    EXPECT_STREQ(m_registry.GetCurrentPath(), "");
    EXPECT_FALSE(m_registry.DeleteKey());
    EXPECT_FALSE(m_registry.DeleteAllValues());
    EXPECT_FALSE(m_registry.RemoveKey(""));
    EXPECT_GT(m_registry.GetSubKeyCount(), 0) << "the root still has its keys";
    EXPECT_TRUE(m_registry.KeyExists(m_key.Path().c_str()));
}

TEST_F(Registry, WritesTextsUpTo254Characters)
{
    // 254 characters and the zero make 255 stored bytes; one character more is refused, and
    // neither creates a value nor changes an existing one.
    const std::string longest(254, 'x');
    ASSERT_TRUE(m_registry.WriteString("Text", longest.c_str()));
    EXPECT_EQ(m_key.RawValue("Text"), longest + '\0') << "stored with its terminating zero";
    EXPECT_EQ(m_key.RawType("Text"), DWORD(REG_SZ));
    EXPECT_STREQ(m_registry.ReadString("Text", "default"), longest.c_str());

    EXPECT_FALSE(m_registry.WriteString("TooLong", std::string(255, 'y').c_str()));
    EXPECT_FALSE(m_registry.ValueExists("TooLong"));
    EXPECT_FALSE(m_registry.WriteString("Text", std::string(255, 'y').c_str()));
    EXPECT_STREQ(m_registry.ReadString("Text", "default"), longest.c_str()) << "the old value stays";

    ASSERT_TRUE(m_registry.WriteString("", "the default value"));
    EXPECT_STREQ(m_registry.ReadString("", ""), "the default value");
    // An empty text is a value in its own right, so reading it gives "" and not the default.
    ASSERT_TRUE(m_registry.WriteString("Empty", ""));
    EXPECT_STREQ(m_registry.ReadString("Empty", "default"), "");
}

// One stored value and what ReadString must make of it. SetRaw stores type and bytes as given,
// which allows contents that WriteString would not produce.
struct ReadCase
{
    const char* what;
    DWORD type;
    // A std::string because the bytes may contain zeros; such literals need their length, or the
    // string would end at the first zero.
    std::string bytes;
    // Not owned: the text must live as long as the case does.
    const char* expected;
};

class RegistryRead : public Registry, public testing::WithParamInterface<ReadCase> {};

TEST_P(RegistryRead, GivesTheTextOrTheDefault)
{
    const ReadCase& c = GetParam();
    m_key.SetRaw("Value", c.type, c.bytes);
    EXPECT_STREQ(m_registry.ReadString("Value", "default"), c.expected) << c.what;
}

// At namespace scope because the 254-character case keeps a pointer into k254.
const std::string k254(254, 'a');
const std::string k255(255, 'b');

// Size alone does not decide: 254 characters with their zero and 255 without one both take 255
// bytes, but only the first is read as text. Numbers, binary data and multi-text give the default
// whatever their size.
INSTANTIATE_TEST_SUITE_P(Cases, RegistryRead, testing::Values(
    ReadCase{"text", REG_SZ, std::string("Hello") + '\0', "Hello"},
    ReadCase{"expandable text, not expanded", REG_EXPAND_SZ, std::string("%WINDIR%\\x") + '\0', "%WINDIR%\\x"},
    ReadCase{"254 characters", REG_SZ, k254 + '\0', k254.c_str()},
    ReadCase{"255 characters", REG_SZ, k255 + '\0', "default"},
    ReadCase{"255 characters without zero", REG_SZ, k255, "default"},
    ReadCase{"600 characters", REG_SZ, std::string(600, 'c') + '\0', "default"},
    ReadCase{"32-bit number", REG_DWORD, std::string("\x07\0\0\0", 4), "default"},
    ReadCase{"binary", REG_BINARY, std::string("abc\0", 4), "default"},
    ReadCase{"multi-text", REG_MULTI_SZ, std::string("a\0b\0\0", 5), "default"}));

TEST_F(Registry, ReadStringOfAMissingValueOrKeyGivesTheDefault)
{
    EXPECT_STREQ(m_registry.ReadString("Missing", "default"), "default");
    EXPECT_EQ(m_registry.LastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(m_registry.GetValueType("Missing"), 0u);

    CRegistry elsewhere;
    m_key.SetRaw("Value", REG_SZ, std::string("x") + '\0');
    elsewhere.SetKey(m_key.Path().c_str(), FALSE);
    // Deletes the key while elsewhere still has it as its current path. The value was there
    // before, so the default below comes from the missing key.
    m_key.DeleteTree();
    EXPECT_STREQ(elsewhere.ReadString("Value", "gone"), "gone");
    EXPECT_EQ(elsewhere.GetValueType("Value"), 0u);
    EXPECT_FALSE(elsewhere.WriteString("Value", "x")) << "the current key is not created by a write";
}

TEST_F(Registry, DeleteKeyRemovesSubKeysDepthFirst)
{
    const std::string top = m_key.Path() + "\\Plug";
    // The empty entry is the top key itself. b2 stands beside b, so a walk that lost its place
    // after deleting b would leave b2 behind and fail.
    for (const char* sub : {"", "\\a", "\\a\\b", "\\a\\b\\c", "\\a\\b2", "\\d"})
    {
        ASSERT_TRUE(m_registry.SetKey((top + sub).c_str(), TRUE));
        ASSERT_TRUE(m_registry.WriteString("Name", sub));
        ASSERT_TRUE(m_registry.WriteString("", "default"));
    }
    ASSERT_TRUE(m_registry.SetKey(top.c_str(), FALSE));
    // Direct sub-keys only, a and d; the two values are Name and the default value.
    EXPECT_EQ(m_registry.GetSubKeyCount(), 2);
    EXPECT_EQ(m_registry.GetValueCount(), 2);

    EXPECT_TRUE(m_registry.DeleteKey());
    EXPECT_FALSE(m_registry.KeyExists(top.c_str()));
    EXPECT_TRUE(m_registry.KeyExists(m_key.Path().c_str()));
    // The path still names the deleted key, so later calls fail until SetKey chooses another.
    EXPECT_STREQ(m_registry.GetCurrentPath(), top.c_str());
    EXPECT_FALSE(m_registry.DeleteKey()) << "a key that is gone cannot be opened";
}

// A failed DeleteKey is not undone: the key stays, but its values are already gone. The current
// path must also be back at the top key after the failure.
TEST_F(Registry, DeleteKeyEndsAtASubKeyThatCannotBeOpened)
{
    const std::string top = m_key.Path() + "\\Plug";
    ASSERT_TRUE(m_registry.SetKey((top + "\\kept").c_str(), TRUE));
    ASSERT_TRUE(m_registry.SetKey(top.c_str(), FALSE));
    ASSERT_TRUE(m_registry.WriteString("Value", "x"));
    // A link to a key that does not exist is listed as a sub-key but never opens.
    m_key.CreateDanglingLink("Plug\\a-link");

    EXPECT_FALSE(m_registry.DeleteKey());
    EXPECT_TRUE(m_registry.KeyExists(top.c_str()));
    EXPECT_FALSE(m_registry.ValueExists("Value")) << "values go before the sub-keys";
    EXPECT_STREQ(m_registry.GetCurrentPath(), top.c_str());
}

// RemoveKey takes a path from the root, not from the current key, and leaves a key with sub-keys
// alone, so a tree has to be removed from the bottom up.
TEST_F(Registry, RemoveKeyDeletesOnlyAKeyWithoutSubKeys)
{
    const std::string parent = m_key.Path() + "\\Parent";
    ASSERT_TRUE(m_registry.CreateKey((parent + "\\Child").c_str()));
    // CreateKey also makes the new key current.
    EXPECT_STREQ(m_registry.GetCurrentPath(), (parent + "\\Child").c_str());
    EXPECT_FALSE(m_registry.RemoveKey(parent.c_str()));
    EXPECT_TRUE(m_registry.KeyExists(parent.c_str()));
    EXPECT_TRUE(m_registry.RemoveKey((parent + "\\Child").c_str()));
    EXPECT_TRUE(m_registry.RemoveKey((parent + "\\Child").c_str())) << "a missing key counts as removed";
    EXPECT_TRUE(m_registry.RemoveKey(parent.c_str()));
    EXPECT_FALSE(m_registry.KeyExists(parent.c_str()));
}

TEST_F(Registry, ValueOperationsOfTheCurrentKey)
{
    ASSERT_TRUE(m_registry.WriteString("One", "1234"));
    ASSERT_TRUE(m_registry.WriteDword("Two", 7));
    EXPECT_TRUE(m_registry.ValueExists("One"));
    EXPECT_EQ(m_registry.GetValueType("One"), DWORD(REG_SZ));
    // WriteDword stores its four bytes as REG_BINARY, not as REG_DWORD.
    EXPECT_EQ(m_registry.GetValueType("Two"), DWORD(REG_BINARY));
    // Four characters and the terminating zero.
    EXPECT_EQ(m_registry.GetValueSize("One"), 5);
    EXPECT_EQ(m_registry.GetValueSize("Missing"), -1);
    EXPECT_EQ(m_registry.GetValueCount(), 2);
    EXPECT_EQ(m_registry.GetSubKeyCount(), 0);
    EXPECT_FALSE(m_registry.RenameValue("One", "Three"));
    EXPECT_TRUE(m_registry.ValueExists("One"));
    EXPECT_FALSE(m_registry.ValueExists("Three"));

    EXPECT_TRUE(m_registry.DeleteValue("One"));
    EXPECT_FALSE(m_registry.DeleteValue("One"));
    ASSERT_TRUE(m_registry.WriteString("Three", "3"));
    // Two and Three are both present here, so more than one value has to go.
    EXPECT_TRUE(m_registry.DeleteAllValues());
    EXPECT_EQ(m_registry.GetValueCount(), 0);

    m_key.DeleteTree();
    // -1 tells a key that cannot be opened from an empty one, which gave 0 above.
    EXPECT_EQ(m_registry.GetValueCount(), -1);
    EXPECT_EQ(m_registry.GetSubKeyCount(), -1);
    EXPECT_FALSE(m_registry.DeleteAllValues());
}

TEST_F(Registry, BinaryValuesRoundTripWithTheirSizes)
{
    // 45000.5 and 2.5 have exact binary forms, so the values read back can be compared for
    // equality.
    const RegDateTime when{45000.5, 0};
    const POINT pt{-3, 4};
    const SIZE size{640, 480};
    const RECT rect{1, 2, 3, 4};
    ASSERT_TRUE(m_registry.WriteDateTime("When", when));
    ASSERT_TRUE(m_registry.WriteFloat("Float", 2.5));
    ASSERT_TRUE(m_registry.WriteInt("Int", -12));
    ASSERT_TRUE(m_registry.WriteDword("Dword", 0xDEADBEEF));
    ASSERT_TRUE(m_registry.WriteBool("Bool", TRUE));
    ASSERT_TRUE(m_registry.WriteColor("Color", RGB(1, 2, 3)));
    ASSERT_TRUE(m_registry.WritePoint("Point", pt));
    ASSERT_TRUE(m_registry.WriteSize("Size", size));
    ASSERT_TRUE(m_registry.WriteRect("Rect", rect));

    // The sizes are part of the stored format, since readers refuse a record of another size. When
    // is 8 bytes of date and 4 of status without padding; Rect is four 4-byte numbers.
    const struct { const char* name; int size; } sizes[] = {{"When", 12}, {"Float", 8}, {"Int", 4}, {"Dword", 4},
        {"Bool", 4}, {"Color", 4}, {"Point", 8}, {"Size", 8}, {"Rect", 16}};
    for (const auto& s : sizes)
        EXPECT_EQ(m_registry.GetValueSize(s.name), s.size) << s.name;

    const RegDateTime readWhen = m_registry.ReadDateTime("When", RegDateTime{});
    EXPECT_EQ(readWhen.date, 45000.5);
    EXPECT_EQ(readWhen.status, 0);
    EXPECT_EQ(m_registry.ReadFloat("Float", 0), 2.5);
    EXPECT_EQ(m_registry.ReadInt("Int", 0), -12);
    EXPECT_EQ(m_registry.ReadDword("Dword", 0), 0xDEADBEEFu);
    EXPECT_EQ(m_registry.ReadBool("Bool", FALSE), TRUE);
    EXPECT_EQ(m_registry.ReadColor("Color", 0), RGB(1, 2, 3));
    POINT readPt{};
    SIZE readSize{};
    RECT readRect{};
    ASSERT_TRUE(m_registry.ReadPoint("Point", readPt));
    ASSERT_TRUE(m_registry.ReadSize("Size", readSize));
    ASSERT_TRUE(m_registry.ReadRect("Rect", readRect));
    EXPECT_EQ(readPt.x, -3);
    EXPECT_EQ(readSize.cy, 480);
    EXPECT_EQ(readRect.bottom, 4);
}

TEST_F(Registry, AFontIsStoredAsItsDescriptionAndReplacesTheOldFont)
{
    LOGFONTA written = {};
    written.lfHeight = -17;
    written.lfWeight = FW_BOLD;
    lstrcpyA(written.lfFaceName, "Tahoma");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&written));
    ASSERT_TRUE(m_registry.WriteFont("Font", font));
    // The size of a LOGFONTA: five 4-byte numbers, eight single bytes and 32 characters of face
    // name, 20 + 8 + 32.
    EXPECT_EQ(m_registry.GetValueSize("Font"), 60);

    CFont target;
    ASSERT_TRUE(target.CreatePointFont(80, "Arial"));
    // Kept just for comparison; the font still belongs to target.
    const HFONT old = target;
    EXPECT_FALSE(m_registry.ReadFont("Missing", target));
    EXPECT_EQ(static_cast<HFONT>(target), old) << "a font not read leaves the old one";
    ASSERT_TRUE(m_registry.ReadFont("Font", target));
    EXPECT_NE(static_cast<HFONT>(target), old);
    LOGFONTA read = {};
    ASSERT_TRUE(target.GetLogFont(&read));
    EXPECT_EQ(read.lfHeight, -17);
    EXPECT_EQ(read.lfWeight, FW_BOLD);
    EXPECT_STREQ(read.lfFaceName, "Tahoma");

    // A CFont without a font has no description to store, so the write fails and creates no value.
    CFont empty;
    EXPECT_FALSE(m_registry.WriteFont("Nothing", empty));
    EXPECT_FALSE(m_registry.ValueExists("Nothing"));
}

// Binary readers check both type and size. Number has the four bytes of an int but the wrong type,
// Short is one byte too small, and Eight fits neither the 4 bytes of an int nor the 12 of a date.
TEST_F(Registry, BinaryReadersGiveTheDefaultForAnythingElse)
{
    m_key.SetRaw("Number", REG_DWORD, std::string("\x05\0\0\0", 4));
    m_key.SetRaw("Short", REG_BINARY, std::string("\x05\0\0", 3));
    ASSERT_TRUE(m_registry.WriteFloat("Eight", 1.0));

    for (const char* name : {"Number", "Short", "Eight", "Missing"})
    {
        EXPECT_EQ(m_registry.ReadInt(name, 99), 99) << name;
        // The status of 2 comes from the default passed in, which shows that the whole default is
        // returned.
        EXPECT_EQ(m_registry.ReadDateTime(name, RegDateTime{1.0, 2}).status, 2) << name;
    }
    RECT rect{9, 9, 9, 9};
    EXPECT_FALSE(m_registry.ReadRect("Eight", rect));
    EXPECT_EQ(rect.left, 9) << "a record not read is left as it was";
    POINT pt{};
    // Nothing in the value records what it was written as, so the 8 bytes of a float pass for a
    // point, while the 16-byte rectangle above refuses them.
    EXPECT_TRUE(m_registry.ReadPoint("Eight", pt)) << "any 8-byte binary value reads as a point";
}

} // namespace
