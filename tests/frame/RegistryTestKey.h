// A registry key of the test's own below "Software\OmbrelTests", deleted with everything below it at the end.
#pragma once

#include <windows.h>

#include <string>

class RegistryTestKey
{
public:
    RegistryTestKey(HKEY hRoot, const std::string& name);
    ~RegistryTestKey();
    RegistryTestKey(const RegistryTestKey&) = delete;
    RegistryTestKey& operator=(const RegistryTestKey&) = delete;

    // Path below the root, without a trailing backslash.
    const std::string& Path() const { return m_path; }

    // Raw access that bypasses the code under test.
    void SetRaw(const char* name, DWORD type, const std::string& bytes) const;
    std::string RawValue(const char* name) const;
    DWORD RawType(const char* name) const;

    // A sub-key (relative path) that links to a key that does not exist.
    void CreateDanglingLink(const std::string& relative) const;
    void DeleteTree();

private:
    HKEY m_hRoot;
    std::string m_path;
};
