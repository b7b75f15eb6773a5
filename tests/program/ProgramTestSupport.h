// Running OmbrelPlugIn and the LNS host stand-in from the tests: programs with their output, a
// network database of the test's own, the plug-in's exit report.
#pragma once

#include "TestSupport.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace programtest {

struct RunResult
{
    DWORD exitCode = DWORD(-1);
    std::string output;     // stdout and stderr
    bool finished = false;
};

// Runs a command line in a folder (empty: the current one) until it ends or the time is up.
RunResult RunProgram(const std::string& commandLine, const std::string& folder = "", DWORD timeoutMs = 60000);

// The program as the prefix registered it, and its log beside it.
std::string ProgramPath();
std::string ProgramLog();
// lnshost.exe beside the test program, with these arguments (each quoted), run in a folder (empty:
// the current one).
RunResult Lnshost(const std::vector<std::string>& args, DWORD timeoutMs = 60000, const std::string& folder = "");

// The "PROP=value" lines of lnshost's output, the last value of each property.
std::map<std::string, std::string> Values(const std::string& output);

// The object path of an app device of the test network.
std::string DevicePath(const std::string& subsystem, const std::string& device);

// A network "Plant" / system "PlantSys" with "Floor 1" holding the room controllers "FCU 11" and
// "FCU 12", in a databases folder of its own; the plug-in writes its exit report there.
class NetworkFixture
{
public:
    NetworkFixture();
    ~NetworkFixture();

    // The device as lnshost dumps it; its properties' raw values by type name.
    nlohmann::json Dump(const std::string& device) const;
    std::map<std::string, std::string> RawValues(const std::string& device) const;
    // Call counts of the object servers closed since the last reset.
    std::map<std::string, long> Counters() const;
    void ResetCounters() const;
    // "pid=.. windows=.. lns_live=.." lines of the plug-in processes that have ended.
    std::vector<std::string> ExitReports() const;

    testsupport::TempDir dir;

private:
    testsupport::ScopedEnvironment m_database;
    testsupport::ScopedEnvironment m_report;
};

// Waits until no OmbrelPlugIn process runs.
bool WaitForNoPlugIn(DWORD timeoutMs);

} // namespace programtest
