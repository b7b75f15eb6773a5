/*
 * Runs lnshost.exe from the test's own folder and sets up what it depends on: an environment
 * variable naming the databases folder and registry keys for the fake plug-in's class. Both
 * set-ups are tied to an object's lifetime, so the object must be alive while lnshost runs.
 * Creating the demo network goes through the same run function as the tests and checks its exit
 * code and output.
 */
#include "LnsHostTestSupport.h"

#include "LnsTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace lnshosttest {

namespace {

void SetClassesValue(const std::string& key, const std::string& value)
{
    HKEY handle = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr));
    // The size given for a REG_SZ value includes the terminating zero, hence the + 1.
    RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), static_cast<DWORD>(value.size() + 1));
    RegCloseKey(handle);
}

} // namespace

int RunLnsHost(const std::string& args, std::string& output)
{
    int code = lnstest::RunProgram("\"" + testsupport::ModuleDir() + "lnshost.exe\" " + args, output, 60000);
    std::string::size_type cr;
    while ((cr = output.find('\r')) != std::string::npos)
        output.erase(cr, 1);
    return code;
}

TestDatabases::TestDatabases()
{
    // Set in this process's environment, which a child process inherits by default.
    SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.Path().c_str());
}

TestDatabases::~TestDatabases()
{
    SetEnvironmentVariableA("LNS_DATABASE_DIR", nullptr);
}

void TestDatabases::CreateDemo() const
{
    std::string output;
    ASSERT_EQ(0, RunLnsHost("network create \"" + testsupport::ModuleDir() + "demo-network.json\"", output)) << output;
    EXPECT_EQ("created Demo (11 devices)\n", output);
}

FakePlugInRegistration::FakePlugInRegistration(const std::string& progId, const std::string& classId, const std::string& serverArguments)
    : m_progId(progId), m_classId(classId)
{
    // The quotes keep a path with spaces in one piece; any server arguments follow after them,
    // outside the quotes.
    std::string server = "\"" + testsupport::ModuleDir() + "fake_plugin.exe\"";
    SetClassesValue(progId + "\\CLSID", classId);
    SetClassesValue("CLSID\\" + classId + "\\ProgID", progId);
    SetClassesValue("CLSID\\" + classId + "\\LocalServer32", serverArguments.empty() ? server : server + " " + serverArguments);
}

FakePlugInRegistration::~FakePlugInRegistration()
{
    // RegDeleteTree also removes the subkeys, so CLSID, ProgID and LocalServer32 go with their
    // parents.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, m_progId.c_str());
    RegDeleteTreeA(HKEY_CLASSES_ROOT, ("CLSID\\" + m_classId).c_str());
}

} // namespace lnshosttest
