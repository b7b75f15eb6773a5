// One network database shared by every object of this process that works on that network: an SQLite
// database (WAL) read whole when opened, then kept current by reading only what other processes
// changed, which a shared change counter tells without touching the file. A write updates only the
// rows it touched; transactions are SQLite transactions.
#pragma once

#include "ChangeCounter.h"
#include "DatabaseFolder.h"
#include "NetworkModel.h"
#include "NetworkTables.h"
#include "SqliteDatabase.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lnsdb {

// The text of a file (a network description), failing with LNS_E_DATABASE naming it.
std::string ReadDatabaseFile(const std::string& path);
// Writes a new database; LNS_E_EXISTS when one of that name exists and overwrite is false. An
// overwritten database is replaced in one transaction, seen by every process at its next call.
void CreateNetwork(Network network, bool overwrite);
// The network held by a database file, read afresh through a connection of its own.
Network LoadNetworkFile(const std::string& path);

class NetworkStore
{
public:
    // The store of a network, shared within the process. LNS_E_NOT_FOUND when there is no such
    // database; a database of the JSON form is converted first, or refused naming why.
    static std::shared_ptr<NetworkStore> Open(const std::string& name);

    explicit NetworkStore(const std::string& path);
    const std::string& Path() const { return m_path; }

    // The network as committed (with what other processes committed since the last call), or as
    // changed inside the open transaction.
    Network& Current();
    // Applies a change that touches the given rows: committed before returning or, inside a
    // transaction, at its commit. A change that alters none of them writes nothing.
    void Write(const Rows& rows, const std::function<void(Network&)>& change);

    void StartTransaction();
    void CommitTransaction();
    void CancelTransaction();
    bool InTransaction() const { return m_transaction != nullptr; }

    // A test seam: runs after each commit of this store, before the change counter announces it.
    void SetAnnounceHook(std::function<void()> hook) { m_announceHook = std::move(hook); }

private:
    void Load();
    void CatchUp();         // reads what other processes committed since this one last looked
    void Restore(const std::set<Rows>& rows);
    void Committed();

    std::string m_path;
    std::unique_ptr<SqliteDatabase> m_db;
    ChangeCounter m_counter;
    Network m_network;
    bool m_loaded = false;
    LONG m_seen = 0;                 // the counter when the network was last brought up to date
    long long m_lastChange = 0;      // the last entry of the change log the network holds
    long long m_startChange = 0;     // m_lastChange when the open transaction started
    std::unique_ptr<SqliteTransaction> m_transaction;
    std::set<Rows> m_touched;        // by the open transaction
    std::function<void()> m_announceHook;
};

} // namespace lnsdb
