// One network database file shared by every object of this process that works on that network:
// re-read when another process has landed a change, written crash-safe (temp file, flush, atomic
// replace) under a lock file, with transactions that land whole or not at all.
#pragma once

#include "NetworkModel.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lnsdb {

// The databases folder: the environment variable LNS_DATABASE_DIR when set (tests), else
// "<LonWorks Path>\Databases" from HKLM\SOFTWARE\LonWorks. Throws LNS_E_DATABASE when neither is there.
std::string DatabaseFolder();
// Names of the networks in the databases folder (file names without ".json"), sorted.
std::vector<std::string> NetworkNames();
// The text of a database file, waiting a moment while another process replaces it.
std::string ReadDatabaseFile(const std::string& path);
// Writes a new database; LNS_E_EXISTS when one of that name exists and overwrite is false.
void CreateNetwork(Network network, bool overwrite);

// Exclusive lock on a database, held by a handle on "<file>.lock"; released when destroyed.
class FileLock
{
public:
    explicit FileLock(const std::string& databasePath);   // waits up to 10 s, then LNS_E_DATABASE
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    HANDLE m_handle;
};

struct FileVersion
{
    FILETIME time{};
    ULONGLONG size = 0;
};

class NetworkStore
{
public:
    // The store of a network, shared within the process; LNS_E_NOT_FOUND when there is no such file.
    static std::shared_ptr<NetworkStore> Open(const std::string& name);

    explicit NetworkStore(const std::string& path);
    const std::string& Path() const { return m_path; }

    // The network as landed (re-read when the file changed), or as changed inside the open transaction.
    Network& Current();
    // Applies a change: at once (landed before returning) or, inside a transaction, at commit.
    void Write(const std::function<void(Network&)>& change);

    void StartTransaction();
    void CommitTransaction();
    void CancelTransaction();
    bool InTransaction() const { return m_lock != nullptr; }

private:
    void Load();
    bool Changed() const;
    void Land();

    std::string m_path;
    Network m_network;
    bool m_loaded = false;
    FileVersion m_version;
    std::unique_ptr<FileLock> m_lock;    // held while a transaction is open
};

} // namespace lnsdb
