#include "CallCounters.h"

#include <windows.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <unordered_map>

namespace lnsdb {

namespace {

std::mutex g_mutex;
std::unordered_map<std::string, long> g_counts;
std::atomic<long> g_live{0};

} // namespace

void CountCall(const char* call)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_counts[call];
}

long CallCount(const std::string& call)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = g_counts.find(call);
    return it == g_counts.end() ? 0 : it->second;
}

std::map<std::string, long> CallCounts()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return std::map<std::string, long>(g_counts.begin(), g_counts.end());
}

void ResetCallCounts()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_counts.clear();
}

void SaveCallCounts(const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const auto& [call, count] : CallCounts())
        file << call << "=" << count << "\n";
}

std::string CallCountFile(const std::string& folder)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    ULARGE_INTEGER start{};
    start.LowPart = created.dwLowDateTime;
    start.HighPart = created.dwHighDateTime;
    return folder + "\\calls-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(start.QuadPart) + ".txt";
}

void ObjectCreated() { ++g_live; }
void ObjectDestroyed() { --g_live; }
long LiveObjects() { return g_live; }

} // namespace lnsdb
