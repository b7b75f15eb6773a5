/*
 * Turns a file path into the name of a kernel object, so that processes using the same file meet
 * at the same counter or lock without passing handles. Both classes acquire in the constructor,
 * throw LnsError on failure and let go in the destructor.
 */
#include "ChangeCounter.h"

#include "NetworkModel.h"

#include <cstdint>
#include <cstdio>

namespace lnsdb {

namespace {

// "<prefix>-<64-bit hash of the lower-case full path>": a valid object name whatever the path holds.
std::string ObjectName(const char* prefix, const std::string& path)
{
    char full[MAX_PATH * 2] = {};
    DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // Full path and lower case make C:\Data\A.db and c:\data\a.DB share one object. If the full
    // path cannot be had or does not fit, the path is used as given.
    std::string key = Lower(length > 0 && length < sizeof full ? std::string(full, length) : path);
    // Processes must compute the same name to meet, so a change to the hash or format separates
    // old and new programs.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : key) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[64];
    std::snprintf(name, sizeof name, "%s-%016llx", prefix, static_cast<unsigned long long>(hash));
    return name;
}

} // namespace

ChangeCounter::ChangeCounter(const std::string& path)
{
    // Backed by the paging file, not by the named file. The first creator gets zeroed memory and
    // later ones open the same section; the count is lost once the last user is gone.
    m_section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(LONG),
                                   ObjectName("LnsChangeCounter", path).c_str());
    if (m_section)
        m_value = static_cast<volatile LONG*>(MapViewOfFile(m_section, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(LONG)));
    if (!m_value)
        throw LnsError(LNS_E_DATABASE, "The change counter of " + path + " cannot be shared (error " +
                                           std::to_string(GetLastError()) + ")");
}

ChangeCounter::~ChangeCounter()
{
    if (m_value)
        UnmapViewOfFile(const_cast<LONG*>(m_value));
    if (m_section)
        CloseHandle(m_section);
}

NamedLock::NamedLock(const std::string& path)
{
    m_mutex = CreateMutexA(nullptr, FALSE, ObjectName("LnsLock", path).c_str());
    if (!m_mutex)
        throw LnsError(LNS_E_DATABASE, "The lock of " + path + " cannot be made");
    // Waits at most 10 seconds, then reports the path as locked.
    DWORD wait = WaitForSingleObject(m_mutex, 10000);
    // An abandoned mutex means its owner thread ended without releasing it; ownership still passes
    // to this thread, so it counts as acquired.
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
        CloseHandle(m_mutex);
        throw LnsError(LNS_E_DATABASE, path + " is locked by another process");
    }
}

NamedLock::~NamedLock()
{
    // Windows lets only the owning thread release a mutex, so the lock must be destroyed on the
    // thread that built it.
    ReleaseMutex(m_mutex);
    CloseHandle(m_mutex);
}

} // namespace lnsdb
