/*
 * Builds a registry key and a folder that pass for a LonWorks installation, then points
 * HKEY_LOCAL_MACHINE of the whole process at that key until the destructor undoes it. Objects of
 * this kind must not overlap, since the redirection and the working directory are process-wide.
 */
#include "LonWorksStandIn.h"

#include <gtest/gtest.h>

#include <cstdlib>

LonWorksStandIn::LonWorksStandIn(Registry registry) : m_machine(HKEY_CURRENT_USER, "LocalMachine")
{
    // Filled in through HKEY_CURRENT_USER before the redirection starts; with KeyMissing neither
    // branch runs and status stays ERROR_SUCCESS.
    const std::string lonWorksKey = m_machine.Path() + "\\SOFTWARE\\LonWorks";
    LONG status = ERROR_SUCCESS;
    if (registry == PathNamed)
        status = RegSetKeyValueA(HKEY_CURRENT_USER, lonWorksKey.c_str(), "LonWorks Path", REG_SZ, Path().c_str(),
                                 DWORD(Path().size() + 1));
    if (registry == ValueMissing)
        status = RegSetKeyValueA(HKEY_CURRENT_USER, lonWorksKey.c_str(), "Other", REG_SZ, "x", 2);
    EXPECT_EQ(status, ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, m_machine.Path().c_str(), 0, KEY_ALL_ACCESS, &m_hMachine),
              ERROR_SUCCESS);
    EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_hMachine), ERROR_SUCCESS);
}

LonWorksStandIn::~LonWorksStandIn()
{
    // The null handle restores the real root, before the key it was mapped to is closed.
    RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    RegCloseKey(m_hMachine);
}

void LonWorksStandIn::InstallConverter(const std::string& program) const
{
    // The result is ignored because bin may exist from an earlier call.
    CreateDirectoryA(File("bin").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA((testsupport::ModuleDir() + program + ".exe").c_str(), File("bin\\xif32bin.exe").c_str(),
                          FALSE))
        << program;
}

DWORD LonWorksStandIn::ConverterProcessId() const
{
    // Text without leading digits gives 0.
    return DWORD(std::strtoul(testsupport::ReadFile(File("bin\\pid.txt")).c_str(), nullptr, 10));
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const std::string& folder)
{
    // Saved before the change, so the destructor can go back.
    GetCurrentDirectoryA(MAX_PATH, m_previous);
    SetCurrentDirectoryA(folder.c_str());
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    SetCurrentDirectoryA(m_previous);
}
