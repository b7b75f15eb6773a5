// Helpers shared by the test suites: folders, files and the test program's own location.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Folder of the running test program, with a trailing backslash.
std::string ModuleDir();

// "PROP=value" lines of lnshost's output, in the order printed.
std::vector<std::pair<std::string, std::string>> PropertyReadings(const std::string& output);

// Whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// Splits at CR LF; a trailing CR LF gives no empty last line.
std::vector<std::string> SplitCrLf(const std::string& bytes);

// CreateProcessA with the arguments given. Wine under heavy load now and then fails a start before
// the program has run any of its code (ERROR_INTERNAL_ERROR): such a start is tried again, twice at
// most, and said on standard error. A start that ran is never repeated. False when no try started it.
bool StartProgram(const std::string& commandLine, STARTUPINFOA& startup, PROCESS_INFORMATION& process,
                  BOOL bInheritHandles = FALSE, DWORD flags = 0, const char* pszFolder = nullptr);

// A program a test started and owns. One still running when the object goes (a test that failed
// half-way) is ended then, so that no server of it outlives its test and serves the next one.
class StartedProgram
{
public:
    StartedProgram() = default;
    ~StartedProgram() { End(); }
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // StartProgram's start, with a default start-up when none is given; false when it did not start.
    bool Start(const std::string& commandLine);
    bool Start(const std::string& commandLine, STARTUPINFOA& startup, BOOL bInheritHandles = FALSE, DWORD flags = 0,
               const char* pszFolder = nullptr);
    HANDLE Handle() const { return m_info.hProcess; }
    DWORD Id() const { return m_info.dwProcessId; }
    bool Running() const;
    // True when the program ends within the time given.
    bool WaitForEnd(DWORD timeoutMs) const;
    // Its exit code once it has ended; -1 while it runs or when it never started.
    DWORD ExitCode() const;
    // Ends the program if it still runs, waits for it to be gone and lets go of it.
    void End();

private:
    PROCESS_INFORMATION m_info = {};
};

// Runs a program to its end in the folder given (empty: this one): its exit code, or -1 when it does
// not start or outlives the time-out (then it is ended); either is said on standard error. With
// pOutput, all it printed (standard output and error).
DWORD RunProgram(const std::string& commandLine, std::string* pOutput = nullptr, DWORD timeoutMs = 60000,
                 const std::string& folder = std::string());

// Ids of the running processes whose program file name starts with the prefix (any case).
std::vector<DWORD> ProcessIdsNamed(const char* pszPrefix);

// An environment variable of this process, set while the object lives and removed after.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string m_name;
};

// The process's current folder, set while the object lives and restored after.
class ScopedCurrentFolder
{
public:
    explicit ScopedCurrentFolder(const std::string& path);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    char m_previous[MAX_PATH] = "";
};

// A fresh folder under the temporary folder, removed with its contents at destruction.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "\\" + name; }

private:
    std::string m_path;
};

} // namespace testsupport
