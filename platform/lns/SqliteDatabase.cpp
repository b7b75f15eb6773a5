/*
 * Runs SQL on one SQLite connection and turns failed opens, prepares, steps and transaction
 * commands into exceptions that give a reason. A SqliteDatabase has to outlive the use of its
 * statements and transactions, as they keep a reference to it. A statement goes through Bind, Step
 * and the column readers, then Reset before it is bound again. A SqliteTransaction groups the
 * work, and its destructor undoes what was not committed.
 */
#include "SqliteDatabase.h"

#include "ProcessStamp.h"

#include "sqlite3.h"

#include <windows.h>

namespace lnsdb {

namespace {

const int kBusyTimeoutMs = 10000;   // another process's write transaction is waited for this long

// Why SQLite could not open or write a file: the file is read-only or its folder takes no new file
// (SQLite makes its journals beside it); empty when neither.
std::string WriteRefusal(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    else if (GetLastError() == ERROR_ACCESS_DENIED)
        return "it is read-only";
    std::string folder = path.substr(0, path.find_last_of('\\'));
    // The stamp keeps the probes of two processes apart, and FILE_FLAG_DELETE_ON_CLOSE removes the
    // probe as its handle closes. Refusals other than ERROR_ACCESS_DENIED give no reason here, so
    // Reason falls back to SQLite's message.
    HANDLE probe = CreateFileA((path + "." + ProcessStamp() + ".probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (probe != INVALID_HANDLE_VALUE)
        CloseHandle(probe);
    else if (GetLastError() == ERROR_ACCESS_DENIED)
        return "its folder " + folder + " is not writable";
    return {};
}

// The file system's reason when SQLite could not open or write the file, else SQLite's message.
std::string Reason(const std::string& path, int code, const std::string& message)
{
    std::string refusal;
    // The low byte is the primary code: SQLITE_READONLY_DIRECTORY, 1544, gives 1544 & 0xFF = 8,
    // which is SQLITE_READONLY.
    if ((code & 0xFF) == SQLITE_CANTOPEN || (code & 0xFF) == SQLITE_READONLY)
        refusal = WriteRefusal(path);
    return refusal.empty() ? message : refusal;
}

} // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, bool create) : m_path(path)
{
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int status = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    std::string failure;
    if (status != SQLITE_OK)
        failure = Reason(path, status, m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(status));
    else if (sqlite3_db_readonly(m_db, "main") == 1)
        failure = "it is read-only";     // SQLite opens a file that it cannot write for reading only
    // A failed open usually still yields a handle, and the destructor does not run when a
    // constructor throws, so it is closed here, after its message was copied.
    if (!failure.empty()) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw LnsError(LNS_E_DATABASE, "The network database " + path + " cannot be opened: " + failure);
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase()
{
    // Unlike sqlite3_close, this accepts statements not yet finalized and frees the connection
    // with the last of them.
    sqlite3_close_v2(m_db);
}

void SqliteDatabase::Fail(const std::string& what) const
{
    int code = sqlite3_errcode(m_db);
    std::string reason = Reason(m_path, code, sqlite3_errmsg(m_db));
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        reason = "it is locked by another process";
    throw LnsError(LNS_E_DATABASE, "The network database " + m_path + " cannot be " + what + ": " + reason);
}

void SqliteDatabase::Execute(const char* sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("read");
}

long long SqliteDatabase::LastRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

SqliteStatement::SqliteStatement(SqliteDatabase& db, const char* sql) : m_db(db)
{
    if (sqlite3_prepare_v2(db.Handle(), sql, -1, &m_statement, nullptr) != SQLITE_OK)
        db.Fail("read");
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, long long value)
{
    sqlite3_bind_int64(m_statement, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go before Step.
    // Parameters count from 1, result columns from 0.
    sqlite3_bind_text(m_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, const std::vector<unsigned char>& value)
{
    sqlite3_bind_blob(m_statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
    return *this;
}

bool SqliteStatement::Step()
{
    int status = sqlite3_step(m_statement);
    if (status == SQLITE_ROW)
        return true;
    if (status == SQLITE_DONE)
        return false;
    // The reset ends the failed statement so that it holds no lock; the error stays on the
    // connection for Fail, which throws, so no return follows.
    sqlite3_reset(m_statement);
    m_db.Fail(sqlite3_stmt_readonly(m_statement) ? "read" : "written");
}

void SqliteStatement::Run()
{
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset()
{
    // sqlite3_reset alone would keep the bound values; with them cleared, a parameter not bound
    // again is NULL.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

long long SqliteStatement::Int(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::Real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

std::string SqliteStatement::Text(int column) const
{
    // Fetched before the byte count, since this call may convert the value and the count must be
    // that of the converted text.
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                : std::string();
}

std::vector<unsigned char> SqliteStatement::Blob(int column) const
{
    // SQLite gives a null pointer for NULL and for a zero-length blob alike, so both become an
    // empty vector; IsNull tells them apart.
    const unsigned char* data = static_cast<const unsigned char*>(sqlite3_column_blob(m_statement, column));
    int size = sqlite3_column_bytes(m_statement, column);
    return data ? std::vector<unsigned char>(data, data + size) : std::vector<unsigned char>();
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteDatabase& db, bool write) : m_db(db)
{
    // BEGIN IMMEDIATE takes the write lock now, waiting up to kBusyTimeoutMs, so another writer is
    // met here rather than halfway through the changes.
    if (sqlite3_exec(db.Handle(), write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        db.Fail(write ? "written" : "read");
}

SqliteTransaction::~SqliteTransaction()
{
    Rollback();
}

void SqliteTransaction::Rollback()
{
    if (m_open)
        sqlite3_exec(m_db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_open = false;
}

void SqliteTransaction::Commit()
{
    // m_open stays true when COMMIT fails, so the destructor still rolls back.
    if (sqlite3_exec(m_db.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        m_db.Fail("written");
    m_open = false;
}

} // namespace lnsdb
