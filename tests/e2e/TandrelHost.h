// The chain tool run by the LNS host stand-in: lnshost started beside the test with its output in
// a file, the Tandrel process it starts, and programs run to their end.
#pragma once

#include "TestSupport.h"

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

namespace tandreltest {

// Runs a command line to its end (up to the timeout); its exit code, or -1.
DWORD RunToEnd(const std::string& commandLine, DWORD timeoutMs = 60000);

// Process ids of running Tandrel.exe processes.
std::vector<DWORD> TandrelProcesses();

// "lnshost plugin Tandrel.LNSPluginAPI <args>" running in the background.
class HostRun
{
public:
    explicit HostRun(const std::string& args);
    ~HostRun();
    HostRun(const HostRun&) = delete;
    HostRun& operator=(const HostRun&) = delete;

    // The Tandrel process that appeared after the start; 0 when none came.
    DWORD WaitForPlugin(DWORD timeoutMs = 30000);
    // lnshost's exit code, or -1 when it did not end in time.
    int Wait(DWORD timeoutMs = 60000);
    // lnshost's output with CR removed.
    std::string Output() const;

private:
    std::string m_outputFile;
    testsupport::StartedProgram m_host;
    std::vector<DWORD> m_before;
    DWORD m_plugin = 0;
};

// The result of a read of the network database, tried again while the file is being rewritten.
template <class F> auto ReadDatabase(F read) -> decltype(read())
{
    for (int attempt = 0;; ++attempt) {
        try {
            return read();
        } catch (const std::exception&) {
            if (attempt == 50)
                throw;
            Sleep(100);
        }
    }
}

// A path below the test program's folder in the form the object path wants it.
std::string DevicePath(const char* subsystem, const char* device);

} // namespace tandreltest
