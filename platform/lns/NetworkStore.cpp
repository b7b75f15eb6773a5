/*
 * Keeps networks in SQLite files and serves an in-memory copy of each through a NetworkStore
 * shared within the process. A writer logs which rows it changed and bumps a counter; another
 * store sees the counter differ from its own mark and rereads the logged rows. Write and
 * StartTransaction open their transaction before catching up, so that a change is applied to the
 * newest state. When a change fails or is cancelled, memory is brought back by rereading the
 * database. CreateNetwork and the conversion from JSON make a new file under a lock on its path.
 */
#include "NetworkStore.h"

#include "NetworkJson.h"

#include <map>
#include <mutex>

namespace lnsdb {

namespace {

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// WAL: readers never wait for a writer; NORMAL: a commit is durable at the next checkpoint.
void Configure(SqliteDatabase& db)
{
    db.Execute("PRAGMA journal_mode=WAL");
    db.Execute("PRAGMA synchronous=NORMAL");
}

// A database made whole under a temp name and moved into place, so that none is ever seen half made.
void WriteNewDatabase(const std::string& path, const Network& network)
{
    RemoveLeftovers(DatabaseFolder());
    std::string temp = TempDatabaseFile(path);
    // A file left under this name by an earlier attempt would otherwise be opened and filled on
    // top of its old content.
    DeleteFileA(temp.c_str());
    try {
        SqliteDatabase db(temp, true);
        SqliteTransaction transaction(db, true);
        CreateTables(db);
        WriteNetwork(db, network);
        transaction.Commit();
        // SQLite cannot switch to WAL inside a transaction, so this has to follow the commit.
        db.Execute("PRAGMA journal_mode=WAL");
    } catch (...) {
        // The connection and transaction are locals of the try block and are destroyed before the
        // handler runs, so they are gone when the files are deleted.
        DeleteFileA(temp.c_str());
        DeleteFileA((temp + "-journal").c_str());
        throw;
    }
    if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(temp.c_str());
        throw LnsError(LNS_E_DATABASE, "The network database " + path + " cannot be written (error " +
                                           std::to_string(GetLastError()) + ")");
    }
}

// A database of the JSON form becomes an SQLite one once; the JSON file is kept as "<file>.converted".
void ConvertOldDatabase(const std::string& old, const std::string& path)
{
    NamedLock lock(path);
    // Another process may have finished the conversion while this one waited for the lock, so the
    // test made in Open is repeated.
    if (Exists(path))
        return;
    Network network;
    try {
        network = NetworkFromJson(ReadDatabaseFile(old));
        std::string fault = network.Fault();
        if (!fault.empty())
            throw LnsError(LNS_E_DATABASE, fault);
    } catch (const LnsError& e) {
        throw LnsError(LNS_E_DATABASE, "The network database " + old + " (of the former JSON form) cannot be read: " +
                                           e.what() + "; it is left as it is");
    }
    WriteNewDatabase(path, network);
    // Renamed last, so a failed conversion leaves the JSON file under its own name. If the rename
    // itself fails, Open still finds the new file first and does not convert again.
    MoveFileExA(old.c_str(), (old + ".converted").c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace

std::string ReadDatabaseFile(const std::string& path)
{
    // Sharing read, write and delete lets other programs keep the file open, or rename it, during
    // the read.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw LnsError(LNS_E_DATABASE, "Cannot read " + path);
    std::string text;
    char buffer[65536];
    DWORD read = 0;
    // Reads in chunks: a file of 150000 bytes arrives as 65536, 65536 and 18928, and a read of 0
    // bytes ends the loop.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

void CreateNetwork(Network network, bool overwrite)
{
    std::string path = NetworkFile(network.name, LNS_E_INVALID_VALUE);
    CreateDirectoryA(DatabaseFolder().c_str(), nullptr);
    RequireFolderOf(path);
    // Fault looks devices and templates up through the indexes, so they are rebuilt first. The
    // network was passed by value, so the caller's object is untouched.
    network.Reindex();
    std::string fault = network.Fault();
    if (!fault.empty())
        throw LnsError(LNS_E_INVALID_VALUE, "The network \"" + network.name + "\" cannot be stored: " + fault);
    NamedLock lock(path);
    if (Exists(path)) {
        if (!overwrite)
            throw LnsError(LNS_E_EXISTS, "The network database " + path + " exists already");
        bool replaced = false;
        try {
            // An existing database is rewritten inside one transaction rather than swapped for a
            // new file, so stores that have it open keep a valid connection.
            SqliteDatabase db(path, false);
            CheckSchema(db);
            Configure(db);
            SqliteTransaction transaction(db, true);
            WriteNetwork(db, network);
            // An empty Rows stands for the whole network: CatchUp answers it with a full read.
            LogChange(db, Rows());
            transaction.Commit();
            replaced = true;
        } catch (const LnsError&) {
            // not a network database: replaced as a whole below
        }
        if (replaced) {
            ChangeCounter(path).Bump();
            return;
        }
    }
    WriteNewDatabase(path, network);
    ChangeCounter(path).Bump();
}

Network LoadNetworkFile(const std::string& path)
{
    SqliteDatabase db(path, false);
    CheckSchema(db);
    // One transaction around the reads makes them see a single state, even if a writer commits in
    // between.
    SqliteTransaction transaction(db, false);
    return ReadNetwork(db);
}

std::shared_ptr<NetworkStore> NetworkStore::Open(const std::string& name)
{
    static std::mutex mutex;
    // Weak pointers let a store go when its last user does; a later Open finds the entry expired
    // and makes a new store. The key is lowered because Windows file names ignore case.
    static std::map<std::string, std::weak_ptr<NetworkStore>> stores;
    std::string path = NetworkFile(name, LNS_E_NOT_FOUND);
    if (!Exists(path)) {
        std::string old = OldNetworkFile(name);
        if (!Exists(old)) {
            RequireFolderOf(path);
            throw LnsError(LNS_E_NOT_FOUND, "The network \"" + name + "\" does not exist (" + path + ")");
        }
        ConvertOldDatabase(old, path);
    }
    std::shared_ptr<NetworkStore> store;
    {
        std::lock_guard<std::mutex> lock(mutex);
        store = stores[Lower(path)].lock();
        if (!store) {
            store = std::make_shared<NetworkStore>(path);
            stores[Lower(path)] = store;
        }
    }
    // Loads at once, so that an unreadable database fails in Open. It runs outside the mutex, so a
    // long load does not hold up opening other networks.
    store->Current();
    return store;
}

NetworkStore::NetworkStore(const std::string& path) : m_path(path), m_counter(path) {}

void NetworkStore::Load()
{
    m_transaction.reset();      // an open transaction goes with the connection it was on
    m_touched.clear();
    auto db = std::make_unique<SqliteDatabase>(m_path, false);
    CheckSchema(*db);
    Configure(*db);
    // The counter is read before the data. A commit announced after this point leaves it different
    // from m_seen, and the next Current catches up; read afterwards, the counter could hide a
    // change that the snapshot lacks.
    LONG seen = m_counter.Value();
    SqliteTransaction transaction(*db, false);
    Network network = ReadNetwork(*db);
    long long last = LastChange(*db);
    transaction.Commit();
    // Members are replaced after the reads have succeeded, so a failed load does not leave a
    // half-read network here.
    m_db = std::move(db);
    m_network = std::move(network);
    m_lastChange = last;
    m_seen = seen;
    m_loaded = true;
}

void NetworkStore::CatchUp()
{
    std::vector<Rows> changes;
    long long last = 0;
    try {
        // If the changes since m_lastChange cannot be listed, the whole network is read instead.
        // The callers hold a transaction, so the log and the rows belong to the same state.
        if (!ChangesSince(*m_db, m_lastChange, changes, last)) {
            m_network = ReadNetwork(*m_db);
            m_lastChange = LastChange(*m_db);
            return;
        }
        if (changes.empty())
            return;
        // The set removes repeats: five changes to the same rows cost one reread.
        std::set<Rows> distinct(changes.begin(), changes.end());
        if (distinct.count(Rows())) {
            m_network = ReadNetwork(*m_db);
        } else {
            for (const Rows& rows : distinct)
                ReadRows(*m_db, m_network, rows);
            m_network.nextHandle = ReadNextHandle(*m_db);
        }
        m_lastChange = last;
    } catch (...) {
        m_loaded = false;    // read whole again at the next call
        throw;
    }
}

Network& NetworkStore::Current()
{
    if (!m_loaded) {
        // Skipped while a transaction is open, because StartTransaction has caught up already and
        // SQLite admits one writer at a time.
        Load();
    } else if (!m_transaction && m_counter.Value() != m_seen) {
        LONG seen = m_counter.Value();
        SqliteTransaction transaction(*m_db, false);
        CatchUp();
        transaction.Commit();
        m_seen = seen;
    }
    return m_network;
}

void NetworkStore::Restore(const std::set<Rows>& rows)
{
    try {
        for (const Rows& r : rows)
            ReadRows(*m_db, m_network, r);
        m_network.nextHandle = ReadNextHandle(*m_db);
    } catch (...) {
        // The error is swallowed so that the caller can pass on the original one; clearing
        // m_loaded makes the next Current load everything again.
        m_loaded = false;
    }
}

void NetworkStore::Committed()
{
    if (m_announceHook)
        m_announceHook();
    LONG value = m_counter.Bump();
    // With m_seen at 7, a bump to 8 means this commit was the sole one and is already in memory. A
    // bump to 9 means someone else announced one too, so m_seen stays 7 and the next Current
    // catches up.
    if (value == m_seen + 1)
        m_seen = value;     // no other commit was announced in between
}

void NetworkStore::Write(const Rows& rows, const std::function<void(Network&)>& change)
{
    Current();
    std::unique_ptr<SqliteTransaction> own;
    if (!m_transaction) {
        own = std::make_unique<SqliteTransaction>(*m_db, true);
        LONG seen = m_counter.Value();
        CatchUp();
        m_seen = seen;
    }
    // The change may alter only what rows covers, apart from nextHandle: the comparison and
    // WriteRows look at nothing else, so other edits would stay in memory unsaved.
    std::string before = Image(m_network, rows);
    long nextHandle = m_network.nextHandle;
    try {
        change(m_network);
        bool altered = Image(m_network, rows) != before;
        if (!altered && nextHandle == m_network.nextHandle)
            return;                              // nothing to write; an own transaction rolls back
        if (altered)
            WriteRows(*m_db, m_network, rows);
        // A handle that was used up is saved even when the rows came out the same, so it is not
        // given out again.
        if (nextHandle != m_network.nextHandle)
            WriteNextHandle(*m_db, m_network.nextHandle);
        LogChange(*m_db, rows);
        // Read straight after LogChange, before another insert can replace the last row id. It
        // becomes m_lastChange, which keeps CatchUp from rereading this store's own change.
        long long logged = m_db->LastRowId();
        if (own) {
            own->Commit();
            m_lastChange = logged;
            Committed();
        } else {
            m_lastChange = logged;
            m_touched.insert(rows);
        }
    } catch (...) {
        if (own)
            own->Rollback();
        // Within an open transaction this rereads that transaction's own state, so its earlier
        // writes are kept.
        Restore({rows});
        throw;
    }
}

void NetworkStore::StartTransaction()
{
    if (InTransaction())
        throw LnsError(LNS_E_TRANSACTION, "A transaction is already open");
    Current();
    // Held in a local until the catch-up has succeeded; if that throws, the transaction is dropped
    // and m_transaction stays empty.
    auto transaction = std::make_unique<SqliteTransaction>(*m_db, true);
    LONG seen = m_counter.Value();
    CatchUp();
    m_seen = seen;
    m_transaction = std::move(transaction);
    m_touched.clear();
    // Taken after the catch-up: the point to which m_lastChange returns if the transaction is
    // undone, since Write moves it on before the commit.
    m_startChange = m_lastChange;
}

void NetworkStore::CommitTransaction()
{
    if (!InTransaction())
        throw LnsError(LNS_E_TRANSACTION, "No transaction is open");
    // Moved out first, so the store is no longer in a transaction whether the commit succeeds or
    // fails.
    std::unique_ptr<SqliteTransaction> transaction = std::move(m_transaction);
    std::set<Rows> touched;
    touched.swap(m_touched);
    try {
        transaction->Commit();
    } catch (...) {
        transaction->Rollback();
        m_lastChange = m_startChange;
        Restore(touched);
        throw;
    }
    // A transaction that logged no change has nothing to announce.
    if (!touched.empty())
        Committed();
}

void NetworkStore::CancelTransaction()
{
    if (!InTransaction())
        throw LnsError(LNS_E_TRANSACTION, "No transaction is open");
    std::unique_ptr<SqliteTransaction> transaction = std::move(m_transaction);
    std::set<Rows> touched;
    touched.swap(m_touched);
    // The rollback has to come before Restore, which would otherwise read the uncommitted rows
    // back into memory.
    transaction->Rollback();
    m_lastChange = m_startChange;
    Restore(touched);
}

} // namespace lnsdb
