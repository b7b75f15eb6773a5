// A thin RAII wrapper of one SQLite connection and its prepared statements; every failure is an
// LnsError(LNS_E_DATABASE) naming the file.
#pragma once

#include "LnsErrors.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lnsdb {

class SqliteStatement;

class SqliteDatabase
{
public:
    // Opens an existing file (create false) or creates it; never changes a file that is not a database.
    // A file that cannot be written is refused naming why (read-only, or a folder that takes no journal).
    SqliteDatabase(const std::string& path, bool create);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const std::string& Path() const { return m_path; }
    void Execute(const char* sql);
    long long LastRowId() const;
    [[noreturn]] void Fail(const std::string& what) const;   // LNS_E_DATABASE with SQLite's message
    sqlite3* Handle() const { return m_db; }

private:
    std::string m_path;
    sqlite3* m_db = nullptr;
};

class SqliteStatement
{
public:
    SqliteStatement(SqliteDatabase& db, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, long long value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, const std::string& value);
    SqliteStatement& BindBlob(int index, const std::vector<unsigned char>& value);
    SqliteStatement& BindNull(int index);
    bool Step();            // true while a row is there
    void Run();             // steps to the end, then resets
    void Reset();

    long long Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    std::vector<unsigned char> Blob(int column) const;
    bool IsNull(int column) const;

private:
    SqliteDatabase& m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// BEGIN IMMEDIATE (or a read transaction) rolled back when it goes without Commit.
class SqliteTransaction
{
public:
    SqliteTransaction(SqliteDatabase& db, bool write);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;
    void Commit();
    void Rollback();

private:
    SqliteDatabase& m_db;
    bool m_open = true;
};

} // namespace lnsdb
