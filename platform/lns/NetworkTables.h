// The network database's tables in SQLite: the schema, a whole network read or written, and the
// pieces a change touches (one property value, a device's extension records, a template, the
// bindings), each read or written alone.
#pragma once

#include "NetworkModel.h"
#include "SqliteDatabase.h"

#include <tuple>

namespace lnsdb {

constexpr int kDatabaseSchema = 2;   // PRAGMA user_version of a network database

// What one change may touch; also what the change log records for other processes.
struct Rows
{
    enum class Kind { Value = 1, Extensions, Template, Templates, Links, All } kind = Kind::All;
    long handle = 0;          // device or template
    int block = 0;
    int index = 0;

    static Rows Value(long device, std::size_t block, std::size_t index)
    {
        return {Kind::Value, device, static_cast<int>(block), static_cast<int>(index)};
    }
    static Rows Extensions(long device) { return {Kind::Extensions, device, 0, 0}; }
    static Rows Template(long tpl) { return {Kind::Template, tpl, 0, 0}; }
    static Rows Templates() { return {Kind::Templates, 0, 0, 0}; }
    static Rows Links() { return {Kind::Links, 0, 0, 0}; }
    bool operator<(const Rows& o) const
    {
        return std::tie(kind, handle, block, index) < std::tie(o.kind, o.handle, o.block, o.index);
    }
};

// Throws LNS_E_DATABASE naming the file when it is not a network database of this schema.
void CheckSchema(SqliteDatabase& db);
void CreateTables(SqliteDatabase& db);

Network ReadNetwork(SqliteDatabase& db);       // checked: a fault names the file
void WriteNetwork(SqliteDatabase& db, const Network& network);   // replaces every row

// A text of the rows as the network holds them, to tell whether a change altered them.
std::string Image(Network& network, const Rows& rows);
void WriteRows(SqliteDatabase& db, Network& network, const Rows& rows);
// Reads them back into the network (after a cancel, or a change by another process).
void ReadRows(SqliteDatabase& db, Network& network, const Rows& rows);
void WriteNextHandle(SqliteDatabase& db, long nextHandle);
long ReadNextHandle(SqliteDatabase& db);

// The change log: what each commit touched, in order, for the other processes to read.
void LogChange(SqliteDatabase& db, const Rows& rows);
long long LastChange(SqliteDatabase& db);
// The changes after a number; false when the log no longer reaches back that far.
bool ChangesSince(SqliteDatabase& db, long long after, std::vector<Rows>& changes, long long& last);

} // namespace lnsdb
