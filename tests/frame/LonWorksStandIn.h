// A LonWorks installation of the test's own: a temporary folder named in "SOFTWARE\LonWorks" of a
// local-machine key that stands in for HKEY_LOCAL_MACHINE in this process while the object lives.
#pragma once

#include "RegistryTestKey.h"
#include "TestSupport.h"

#include <string>

class LonWorksStandIn
{
public:
    enum Registry
    {
        PathNamed,     // "LonWorks Path" names the folder
        ValueMissing,  // the key is there, the value is not
        KeyMissing,    // no "SOFTWARE\LonWorks"
    };

    explicit LonWorksStandIn(Registry registry = PathNamed);
    ~LonWorksStandIn();
    LonWorksStandIn(const LonWorksStandIn&) = delete;
    LonWorksStandIn& operator=(const LonWorksStandIn&) = delete;

    // The LonWorks folder, without a trailing backslash; File joins a relative path to it.
    const std::string& Path() const { return m_dir.Path(); }
    std::string File(const std::string& relative) const { return m_dir.File(relative); }

    // Copies a program built beside the test program (name without ".exe") in as bin\xif32bin.exe.
    void InstallConverter(const std::string& program) const;
    // The process id the test converters record beside themselves.
    DWORD ConverterProcessId() const;

private:
    testsupport::TempDir m_dir;
    RegistryTestKey m_machine;
    HKEY m_hMachine = nullptr;
};

// Makes a folder the working directory while the object lives.
class ScopedWorkingDirectory
{
public:
    explicit ScopedWorkingDirectory(const std::string& folder);
    ~ScopedWorkingDirectory();
    ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
    ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

private:
    char m_previous[MAX_PATH] = "";
};
