/*
 * Keeps process-wide call counts by name under one mutex, and a separate atomic count of live
 * objects. Clearing the call counts leaves the live count alone.
 */
#include "CallCounters.h"

#include <atomic>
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
    // Uses find because operator[] would add a zero entry for a call that was never made.
    auto it = g_counts.find(call);
    return it == g_counts.end() ? 0 : it->second;
}

std::map<std::string, long> CallCounts()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The copy is made under the lock and sorted by name, so the caller can walk it while other
    // threads go on counting.
    return std::map<std::string, long>(g_counts.begin(), g_counts.end());
}

void ResetCallCounts()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_counts.clear();
}

void ObjectCreated() { ++g_live; }
void ObjectDestroyed() { --g_live; }
long LiveObjects() { return g_live; }

} // namespace lnsdb
