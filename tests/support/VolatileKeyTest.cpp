/*
 * Checks against the real registry that a volatile key takes the place of whatever stood at its
 * path. Each test opens the key through the class but reads it back with plain registry calls, so
 * the class does not vouch for itself. Volatility is shown indirectly, by trying to add a stored
 * subkey, as no test can outlast the registry server.
 */
#include "VolatileKey.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::VolatileKey;

namespace {

// A key of the test's own under HKCU, deleted at the end.
class VolatileKeyTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so a stored key is not left behind.
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str()); }

    // A stored (non-volatile) key with a value and a subkey.
    void Store()
    {
        HKEY hKey = nullptr;
        // Creating the subkey makes the missing parent as well, which the values below go into.
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, (m_path + "\\Inner").c_str(), 0, nullptr,
                                                 REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
        RegCloseKey(hKey);
        // The size counts the terminating null: "Y" is 2 bytes.
        ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueA(HKEY_CURRENT_USER, m_path.c_str(), "Managed", REG_SZ, "Y", 2));
        ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueA(HKEY_CURRENT_USER, m_path.c_str(), "Other", REG_SZ, "x", 2));
    }

    // Any failure reads as "(none)", be it a missing value, another type or text over 63
    // characters.
    std::string Read(const char* pszName) const
    {
        char text[64] = {};
        DWORD cb = sizeof(text);
        if (RegGetValueA(HKEY_CURRENT_USER, m_path.c_str(), pszName, RRF_RT_REG_SZ, nullptr, text, &cb) !=
            ERROR_SUCCESS)
            return "(none)";
        return text;
    }

    // Only a volatile key refuses a stored subkey.
    LONG AddStoredSubkey() const
    {
        HKEY hKey = nullptr;
        const LONG status = RegCreateKeyExA(HKEY_CURRENT_USER, (m_path + "\\Stored").c_str(), 0, nullptr,
                                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
        if (hKey)
            RegCloseKey(hKey);
        return status;
    }

    // The process ID keeps test programs running at the same time off each other's key.
    const std::string m_path = "Software\\Ombrel Tests\\VolatileKey " + std::to_string(GetCurrentProcessId());
};

TEST_F(VolatileKeyTest, ReplacesAStoredKeyWithAVolatileOneHoldingOnlyTheNewValue)
{
    Store();
    {
        // The inner block closes the handle first, so the checks below see what outlives the
        // object.
        VolatileKey key(HKEY_CURRENT_USER, m_path.c_str());
        ASSERT_EQ(ERROR_SUCCESS, key.Status());
        ASSERT_EQ(ERROR_SUCCESS, key.SetString("Managed", "N"));
    }
    EXPECT_EQ("N", Read("Managed"));
    EXPECT_EQ("(none)", Read("Other"));
    HKEY hInner = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExA(HKEY_CURRENT_USER, (m_path + "\\Inner").c_str(), 0, KEY_READ, &hInner));
    if (hInner)
        RegCloseKey(hInner);
    EXPECT_EQ(ERROR_CHILD_MUST_BE_VOLATILE, AddStoredSubkey());
}

TEST_F(VolatileKeyTest, MakesAMissingKeyAndRemakesItsOwn)
{
    // The first pass finds no key, and ERROR_FILE_NOT_FOUND from the delete must pass; the second
    // deletes the volatile key that "N" left.
    for (const char* value : {"N", "M"}) {
        VolatileKey key(HKEY_CURRENT_USER, m_path.c_str());
        ASSERT_EQ(ERROR_SUCCESS, key.Status()) << value;
        ASSERT_EQ(ERROR_SUCCESS, key.SetString("Managed", value)) << value;
        EXPECT_EQ(value, Read("Managed"));
        EXPECT_EQ(ERROR_CHILD_MUST_BE_VOLATILE, AddStoredSubkey()) << value;
    }
}

} // namespace
