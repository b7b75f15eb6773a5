/*
 * Builds a scratch registry key for a test and removes it again. The constructor clears leftovers
 * and creates the key, the raw accessors reopen it by root and path on each call, and the
 * destructor deletes the tree. Deletion works on open handles, so that symbolic links made by
 * CreateDanglingLink go too.
 */
#include "RegistryTestKey.h"

#include <gtest/gtest.h>

namespace {

// Turns each char into one wchar_t without any code page, which is right for plain ASCII text.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Deletes a key and everything below it; a link is deleted itself, never followed.
void DeleteKeyTree(HKEY hParent, const std::string& path)
{
    using DeleteKeyFunction = LONG(WINAPI*)(HANDLE);
    // NtDeleteKey deletes the key behind an open handle, so with REG_OPTION_OPEN_LINK it hits the
    // link and not its target.
    static const auto deleteKey = reinterpret_cast<DeleteKeyFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteKey")));
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(hParent, path.c_str(), REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
        return;
    std::string previous;
    for (;;)
    {
        char name[256] = "";
        DWORD length = sizeof name;
        // Index 0 is read each time because deleting a sub-key moves the next one up. Seeing the
        // same name twice means the deletion failed, and stopping there prevents an endless loop.
        if (RegEnumKeyExA(hKey, 0, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
            previous == name)
            break;
        previous = name;
        DeleteKeyTree(hKey, name);
    }
    deleteKey(hKey);
    RegCloseKey(hKey);
}

} // namespace

// The process id keeps test programs running at the same time apart: "Options" in process 1234
// gets "Options-1234".
RegistryTestKey::RegistryTestKey(HKEY hRoot, const std::string& name)
    : m_hRoot(hRoot), m_path("Software\\OmbrelTests\\" + name + "-" + std::to_string(GetCurrentProcessId()))
{
    DeleteTree();
    HKEY hKey = nullptr;
    EXPECT_EQ(RegCreateKeyExA(m_hRoot, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(hKey);
}

RegistryTestKey::~RegistryTestKey()
{
    DeleteTree();
}

void RegistryTestKey::SetRaw(const char* name, DWORD type, const std::string& bytes) const
{
    EXPECT_EQ(RegSetKeyValueA(m_hRoot, m_path.c_str(), name, type, bytes.data(), DWORD(bytes.size())),
              ERROR_SUCCESS);
}

std::string RegistryTestKey::RawValue(const char* name) const
{
    char buffer[4096] = "";
    DWORD size = sizeof buffer;
    // A missing value and one larger than 4096 bytes both give an empty string.
    if (RegGetValueA(m_hRoot, m_path.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return std::string();
    return std::string(buffer, size);
}

DWORD RegistryTestKey::RawType(const char* name) const
{
    DWORD type = 0;
    // A failed query leaves the type at 0, which is REG_NONE.
    RegGetValueA(m_hRoot, m_path.c_str(), name, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, nullptr);
    return type;
}

void RegistryTestKey::CreateDanglingLink(const std::string& relative) const
{
    const std::string path = m_path + "\\" + relative;
    HKEY hLink = nullptr;
    ASSERT_EQ(RegCreateKeyExA(m_hRoot, path.c_str(), 0, nullptr, REG_OPTION_CREATE_LINK, KEY_ALL_ACCESS, nullptr,
                              &hLink, nullptr),
              ERROR_SUCCESS);
    const std::wstring target = Widen("\\Registry\\Machine\\Software\\OmbrelTests\\NoSuchKey");
    // The link target is stored without a terminating null, so the size counts the characters
    // alone.
    RegSetValueExW(hLink, L"SymbolicLinkValue", 0, REG_LINK, reinterpret_cast<const BYTE*>(target.c_str()),
                   DWORD(target.size() * sizeof(wchar_t)));
    RegCloseKey(hLink);
}

void RegistryTestKey::DeleteTree()
{
    DeleteKeyTree(m_hRoot, m_path);
}
