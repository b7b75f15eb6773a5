/*
 * Builds a stamp from a process's id and creation time, and later judges from such a stamp whether
 * that process is gone or its id now belongs to another.
 */
#include "ProcessStamp.h"

namespace lnsdb {

namespace {

unsigned long long StartTime(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    ULARGE_INTEGER start{};
    start.LowPart = created.dwLowDateTime;
    start.HighPart = created.dwHighDateTime;
    return start.QuadPart;
}

// With ProcessEnded's limits, 9 digits fit a DWORD, so std::stoul cannot throw, and 20 digits hold
// the largest 64-bit start time.
bool Digits(const std::string& text, std::size_t most)
{
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

std::string ProcessStamp()
{
    return ProcessStamp(GetCurrentProcess());
}

std::string ProcessStamp(HANDLE process)
{
    return std::to_string(GetProcessId(process)) + "-" + std::to_string(StartTime(process));
}

bool ProcessEnded(const std::string& stamp)
{
    std::string::size_type dash = stamp.find('-');
    std::string id = stamp.substr(0, dash);
    std::string start = dash == std::string::npos ? std::string() : stamp.substr(dash + 1);
    if (!Digits(id, 9) || (dash != std::string::npos && !Digits(start, 20)))
        return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(id)));
    if (!process)
        return GetLastError() == ERROR_INVALID_PARAMETER;    // no process has the id; any other refusal: it runs
    // An exited process can still be opened while someone holds a handle to it, so the wait of 0
    // ms asks whether it has exited; a differing start time means the id was used again.
    bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0 ||
                 (!start.empty() && std::to_string(StartTime(process)) != start);
    CloseHandle(process);
    return ended;
}

} // namespace lnsdb
