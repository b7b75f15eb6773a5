/*
 * Gives tests their files, scoped process settings and child programs. Both ways of running a
 * program go through StartProgram: RunProgram stays with it until it ends or its time is up, while
 * StartedProgram keeps the handles so that a test can act in between. The scoped classes change
 * state of the whole process, which children started meanwhile inherit.
 */
#include "TestSupport.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

std::vector<std::pair<std::string, std::string>> PropertyReadings(const std::string& output)
{
    std::vector<std::pair<std::string, std::string>> readings;
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        const size_t eq = text.find('=');
        // The equals sign must come before the first space, so "temp=21 C" is a reading and "set
        // temp=21" is not. A line without a space passes because npos is larger than any position.
        if (eq != std::string::npos && text.find(' ') > eq)
            readings.emplace_back(text.substr(0, eq), text.substr(eq + 1));
    }
    return readings;
}

std::string ModuleDir()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    // Keeps the last separator: "C:\t\a.exe" gives "C:\t\". Callers append a file name directly.
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps CR LF pairs as they are, which SplitCrLf relies on.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

bool FileExists(const std::string& path)
{
    // True for a folder as well as for a file.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> SplitCrLf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Empty lines in the middle are kept: "a\r\n\r\nb" gives "a", "" and "b".
    for (size_t pos; (pos = bytes.find("\r\n", start)) != std::string::npos; start = pos + 2)
        lines.push_back(bytes.substr(start, pos - start));
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
{
    SetEnvironmentVariableA(m_name.c_str(), value.c_str());
}

ScopedEnvironment::~ScopedEnvironment()
{
    SetEnvironmentVariableA(m_name.c_str(), nullptr);
}

ScopedCurrentFolder::ScopedCurrentFolder(const std::string& path)
{
    ::GetCurrentDirectoryA(MAX_PATH, m_previous);
    ::SetCurrentDirectoryA(path.c_str());
}

ScopedCurrentFolder::~ScopedCurrentFolder()
{
    ::SetCurrentDirectoryA(m_previous);
}

TempDir::TempDir()
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    static int counter = 0;
    std::ostringstream name;
    // The process id separates test programs running side by side; the counter separates folders
    // made within the same clock tick.
    name << temp << "ombrel-test-" << GetCurrentProcessId() << "-" << GetTickCount() << "-" << ++counter;
    m_path = name.str();
    CreateDirectoryA(m_path.c_str(), nullptr);
}

TempDir::~TempDir()
{
    // SHFileOperation wants a double-NUL-terminated list.
    std::string from = m_path + '\0';
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    // Without these flags the shell could show a dialog and hold up the test run.
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&op);
}

bool StartProgram(const std::string& commandLine, STARTUPINFOA& startup, PROCESS_INFORMATION& process,
                  BOOL bInheritHandles, DWORD flags, const char* pszFolder)
{
    for (int attempt = 1;; ++attempt) {
        // CreateProcess may write into the command line it is given, so each try gets a fresh
        // copy.
        std::string line = commandLine;
        if (::CreateProcessA(nullptr, &line[0], nullptr, nullptr, bInheritHandles, flags, nullptr, pszFolder, &startup, &process))
            return true;
        // Read before anything is printed, since later calls may overwrite the last error.
        const DWORD error = ::GetLastError();
        const bool bTryAgain = error == ERROR_INTERNAL_ERROR && attempt < 3;
        std::fprintf(stderr, "StartProgram: %s did not start (error %lu)%s\n", commandLine.c_str(), error,
                     bTryAgain ? ", tried again" : "");
        if (!bTryAgain)
            return false;
    }
}

bool StartedProgram::Start(const std::string& commandLine)
{
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    return Start(commandLine, startup);
}

bool StartedProgram::Start(const std::string& commandLine, STARTUPINFOA& startup, BOOL bInheritHandles, DWORD flags,
                           const char* pszFolder)
{
    // One object holds one program at a time: while it has a handle, even of a program that has
    // ended, Start returns false until End is called.
    return !m_info.hProcess && StartProgram(commandLine, startup, m_info, bInheritHandles, flags, pszFolder);
}

bool StartedProgram::Running() const
{
    return m_info.hProcess && ::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT;
}

bool StartedProgram::WaitForEnd(DWORD timeoutMs) const
{
    return m_info.hProcess && ::WaitForSingleObject(m_info.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

DWORD StartedProgram::ExitCode() const
{
    // Asking Windows for the code of a running process would give STILL_ACTIVE (259), which looks
    // like a real exit code, hence the Running check.
    DWORD code = DWORD(-1);
    if (m_info.hProcess && !Running())
        ::GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

void StartedProgram::End()
{
    if (!m_info.hProcess)
        return;
    if (Running()) {
        ::TerminateProcess(m_info.hProcess, 99);
        ::WaitForSingleObject(m_info.hProcess, 60000);
    }
    ::CloseHandle(m_info.hThread);
    ::CloseHandle(m_info.hProcess);
    // Clearing the handles makes a second End, such as the destructor's, do nothing, and lets
    // Start be used again.
    m_info = PROCESS_INFORMATION{};
}

DWORD RunProgram(const std::string& commandLine, std::string* pOutput, DWORD timeoutMs, const std::string& folder)
{
    // The child can only write to the pipe if it inherits the write end; the read end is taken out
    // of inheritance again below.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE hRead = nullptr, hWrite = nullptr;
    if (pOutput) {
        if (!::CreatePipe(&hRead, &hWrite, &inherit, 0))
            return DWORD(-1);
        ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    }
    STARTUPINFOA start = {};
    start.cb = sizeof start;
    if (pOutput) {
        pOutput->clear();
        start.dwFlags = STARTF_USESTDHANDLES;
        start.hStdOutput = hWrite;
        start.hStdError = hWrite;
        start.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION process = {};
    const bool bStarted = StartProgram(commandLine, start, process, pOutput != nullptr, 0, folder.empty() ? nullptr : folder.c_str());
    // The child has its own copy of the write end, so this process's copy is not needed after the
    // start, whether or not it succeeded.
    if (hWrite)
        ::CloseHandle(hWrite);
    DWORD code = DWORD(-1);
    if (bStarted) {
        // The output is read while the program runs, so that a full pipe cannot stop it, and a
        // program past its time is ended rather than waited for.
        const DWORD dwStart = ::GetTickCount();
        for (;;) {
            DWORD nAvailable = 0;
            // ReadFile would block on an empty pipe and the time-out would never be checked, so it
            // is called only when bytes are waiting.
            while (hRead && ::PeekNamedPipe(hRead, nullptr, 0, nullptr, &nAvailable, nullptr) && nAvailable) {
                char buffer[4096];
                DWORD nRead = 0;
                if (!::ReadFile(hRead, buffer, sizeof buffer, &nRead, nullptr) || !nRead)
                    break;
                pOutput->append(buffer, nRead);
            }
            if (::WaitForSingleObject(process.hProcess, 20) == WAIT_OBJECT_0) {
                // The program may have printed between the last read and its end, so the loop goes
                // round again until the pipe is empty.
                if (hRead && ::PeekNamedPipe(hRead, nullptr, 0, nullptr, &nAvailable, nullptr) && nAvailable)
                    continue;
                ::GetExitCodeProcess(process.hProcess, &code);
                break;
            }
            // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
            // is 32 ms. The code stays -1 here; the 99 is not returned.
            if (::GetTickCount() - dwStart > timeoutMs) {
                ::TerminateProcess(process.hProcess, 99);
                std::fprintf(stderr, "RunProgram: %s still ran after %lu ms and was ended\n", commandLine.c_str(), timeoutMs);
                break;
            }
        }
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    if (hRead)
        ::CloseHandle(hRead);
    return code;
}

std::vector<DWORD> ProcessIdsNamed(const char* pszPrefix)
{
    std::vector<DWORD> ids;
    HANDLE hSnapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (hSnapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the size is filled in first.
    entry.dwSize = sizeof entry;
    const size_t nPrefix = std::strlen(pszPrefix);
    for (BOOL bMore = ::Process32First(hSnapshot, &entry); bMore; bMore = ::Process32Next(hSnapshot, &entry)) {
        if (_strnicmp(entry.szExeFile, pszPrefix, nPrefix) == 0)
            ids.push_back(entry.th32ProcessID);
    }
    ::CloseHandle(hSnapshot);
    return ids;
}

} // namespace testsupport
