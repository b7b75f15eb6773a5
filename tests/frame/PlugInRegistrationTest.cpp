/*
 * Registers and unregisters a plug-in under the real HKEY_LOCAL_MACHINE and reads the result back
 * with plain registry calls, so the process needs write access there. The fixture gives each
 * process a key name of its own and deletes that key before and after each test. Tests that could
 * harm the neighbours add a second plug-in key beside it, check that it survives and remove it
 * themselves.
 */
#include "CPlugInRegistration.h"
#include "CRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kPlugInsKey = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins";
const std::string kPlugIns = kPlugInsKey + "\\";

// The plug-in key of this test process, removed at the end.
class PlugInRegistration : public testing::Test
{
protected:
    PlugInRegistration()
        : m_keyName("Ombrel Test " + std::to_string(GetCurrentProcessId())), m_keyPath(kPlugIns + m_keyName)
    {
        // Process ids are reused, so an interrupted earlier run may have left this key. The
        // results are ignored because the key is usually absent.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_keyPath.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_keyPath.c_str());
    }
    ~PlugInRegistration() override
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_keyPath.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_keyPath.c_str());
    }

    BOOL Register(const char* pszDescription = "Room controller")
    {
        return CPlugInRegistration::Register(m_keyName.c_str(), "Test.LNSPlugInAPI", pszDescription, "2.02", "Tallix",
                                             "Ombrel", "2");
    }
    // An empty path stands for the test's own key, and an empty name for a key's default value. A
    // failed read gives "<missing>", which no test stores.
    std::string Value(const char* name, const std::string& path = std::string())
    {
        char buffer[512] = "";
        DWORD size = sizeof buffer;
        DWORD type = 0;
        const std::string key = path.empty() ? m_keyPath : path;
        // RRF_RT_ANY lets a value of the wrong type through, so that the type check below can
        // report it.
        if (RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, RRF_RT_ANY, &type, buffer, &size) != ERROR_SUCCESS)
            return "<missing>";
        EXPECT_EQ(type, DWORD(REG_SZ)) << name;
        EXPECT_EQ(buffer[size - 1], '\0') << name << " is stored with its zero";
        // size counts the terminating zero, which is left out of the returned text.
        return std::string(buffer, size - 1);
    }
    // Another plug-in's key, which a deletion of the parent would take with it.
    std::string MakeOtherPlugInKey()
    {
        // Not covered by the fixture's destructor; the calling test deletes it.
        const std::string other = kPlugIns + "Other " + m_keyName;
        EXPECT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, other.c_str(), "Name", REG_SZ, "x", 2), ERROR_SUCCESS);
        return other;
    }
    bool KeyExists(const std::string& path)
    {
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
        return true;
    }

    // Must stay declared before m_keyPath, which is built from it in the constructor.
    std::string m_keyName;
    std::string m_keyPath;
};

TEST_F(PlugInRegistration, RegisterWritesTheSevenValuesAndAgainOverThem)
{
    ASSERT_TRUE(Register());
    EXPECT_EQ(Value(""), "Test.LNSPlugInAPI");
    EXPECT_EQ(Value("Description"), "Room controller");
    EXPECT_EQ(Value("LcaVersion"), "2.02");
    EXPECT_EQ(Value("ManufacturerName"), "Tallix");
    EXPECT_EQ(Value("Name"), "Ombrel");
    EXPECT_EQ(Value("Scope"), "2");
    EXPECT_EQ(Value("Version"), "4.3.2.1") << "the product version of the running program";

    // Spoils one value, to show that a second registration writes over what is there.
    RegSetKeyValueA(HKEY_LOCAL_MACHINE, m_keyPath.c_str(), "Scope", REG_SZ, "9", 2);
    ASSERT_TRUE(Register("Second description"));
    EXPECT_EQ(Value("Description"), "Second description");
    EXPECT_EQ(Value("Scope"), "2");
}

// The longest text accepted is 254 characters. The default value is written before the description
// and stays after the failure, while the values that follow are not written: nothing is rolled
// back.
TEST_F(PlugInRegistration, RegisterStopsAtATextTooLongAndKeepsWhatWasWritten)
{
    EXPECT_FALSE(Register(std::string(255, 'd').c_str()));
    EXPECT_EQ(Value(""), "Test.LNSPlugInAPI");
    EXPECT_EQ(Value("Description"), "<missing>");
    EXPECT_EQ(Value("LcaVersion"), "<missing>");
    EXPECT_EQ(Value("Version"), "<missing>");

    EXPECT_TRUE(Register(std::string(254, 'd').c_str()));
    EXPECT_EQ(Value("Description"), std::string(254, 'd'));
}

TEST_F(PlugInRegistration, UnregisterDeletesTheKeyWithItsSubKeys)
{
    ASSERT_TRUE(Register());
    CRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    // Two levels deep, since RegDeleteKey alone refuses a key that has sub-keys.
    ASSERT_TRUE(registry.SetKey((m_keyPath + "\\Sub\\Deeper").c_str(), TRUE));
    ASSERT_TRUE(registry.WriteString("Value", "x"));

    CPlugInRegistration registration;
    EXPECT_TRUE(registration.Unregister(m_keyName.c_str()));
    EXPECT_FALSE(KeyExists(m_keyPath));
    EXPECT_TRUE(KeyExists(kPlugInsKey));
}

TEST_F(PlugInRegistration, UnregisteringAMissingKeyFailsAndChangesNothing)
{
    const std::string other = MakeOtherPlugInKey();
    CPlugInRegistration registration;
    EXPECT_FALSE(registration.Unregister(m_keyName.c_str()));
    EXPECT_FALSE(KeyExists(m_keyPath));
    EXPECT_EQ(Value("Name", other), "x");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, other.c_str());
}

TEST_F(PlugInRegistration, AnEmptyKeyNameIsRefusedWithoutTouchingThePlugInsKey)
{
    const std::string other = MakeOtherPlugInKey();

    CPlugInRegistration registration;
    // Joined to kPlugIns, such names would lead to the Plug-Ins key itself, and deleting that
    // would take the other plug-ins along. The cast gives the null the same type as the other list
    // items.
    for (const char* name : {"", "\\", "\\\\", static_cast<const char*>(nullptr)})
    {
        EXPECT_FALSE(CPlugInRegistration::Register(name, "Test.LNSPlugInAPI", "d", "2.02", "m", "n", "2"));
        EXPECT_FALSE(registration.Unregister(name));
    }
    EXPECT_EQ(Value("Description", kPlugInsKey), "<missing>");
    EXPECT_EQ(Value("", kPlugInsKey), "<missing>");
    EXPECT_EQ(Value("Name", other), "x");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, other.c_str());
}

} // namespace
