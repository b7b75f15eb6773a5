// What the lnshost suites share: running lnshost.exe beside the test, a databases folder of the
// test's own, and the fake plug-in's class registered for the length of a test.
#pragma once

#include "TestSupport.h"

#include <string>

namespace lnshosttest {

// Runs lnshost.exe with the arguments and gives its exit code and output (both streams, without "\r").
int RunLnsHost(const std::string& args, std::string& output);

// A databases folder of the test's own: LNS_DATABASE_DIR names it, for lnshost and for the object
// server in this process, while the object lives.
class TestDatabases
{
public:
    TestDatabases();
    ~TestDatabases();
    TestDatabases(const TestDatabases&) = delete;
    TestDatabases& operator=(const TestDatabases&) = delete;

    const std::string& Path() const { return m_dir.Path(); }
    std::string File(const std::string& name) const { return m_dir.File(name); }
    // Makes the demo network in it with lnshost.
    void CreateDemo() const;

private:
    testsupport::TempDir m_dir;
};

// Registers fake_plugin.exe beside the test as the local server of a ProgID and class id, with
// arguments of its own on its command line; the destructor removes the keys.
class FakePlugInRegistration
{
public:
    FakePlugInRegistration(const std::string& progId, const std::string& classId, const std::string& serverArguments = "");
    ~FakePlugInRegistration();
    FakePlugInRegistration(const FakePlugInRegistration&) = delete;
    FakePlugInRegistration& operator=(const FakePlugInRegistration&) = delete;

private:
    std::string m_progId;
    std::string m_classId;
};

} // namespace lnshosttest
