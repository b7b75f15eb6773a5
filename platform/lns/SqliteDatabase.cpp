#include "SqliteDatabase.h"

#include "sqlite3.h"

namespace lnsdb {

namespace {

const int kBusyTimeoutMs = 10000;   // another process's write transaction is waited for this long

} // namespace

SqliteDatabase::SqliteDatabase(const std::string& path, bool create) : m_path(path)
{
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int status = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
    if (status != SQLITE_OK) {
        std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(status);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw LnsError(LNS_E_DATABASE, "The network database " + path + " cannot be opened: " + message);
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_db);
}

void SqliteDatabase::Fail(const std::string& what) const
{
    int code = sqlite3_errcode(m_db);
    std::string reason = sqlite3_errmsg(m_db);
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
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)))
                : std::string();
}

std::vector<unsigned char> SqliteStatement::Blob(int column) const
{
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
    if (sqlite3_exec(m_db.Handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        m_db.Fail("written");
    m_open = false;
}

} // namespace lnsdb
