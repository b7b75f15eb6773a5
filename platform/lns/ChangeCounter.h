// A change counter shared by every process of this machine: a named shared-memory section that
// writers bump after each commit, so that a reader learns of a change without touching any file.
#pragma once

#include <windows.h>

#include <string>

namespace lnsdb {

class ChangeCounter
{
public:
    // The counter of a file (a database, the fault list), named after its full path.
    explicit ChangeCounter(const std::string& path);
    ~ChangeCounter();
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;

    LONG Value() const { return m_value ? *m_value : 0; }
    LONG Bump() { return m_value ? InterlockedIncrement(m_value) : 0; }

private:
    HANDLE m_section = nullptr;
    volatile LONG* m_value = nullptr;
};

// A machine-wide mutex named after a file, for read-modify-write of small files.
class NamedLock
{
public:
    explicit NamedLock(const std::string& path);
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

private:
    HANDLE m_mutex = nullptr;
};

} // namespace lnsdb
