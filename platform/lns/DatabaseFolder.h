// Where the network databases lie, and which file names networks may have.
#pragma once

#include <string>
#include <vector>

namespace lnsdb {

// The databases folder: the environment variable LNS_DATABASE_DIR when set (tests), else
// "<LonWorks Path>\Databases" from HKLM\SOFTWARE\LonWorks. Throws LNS_E_DATABASE when neither is there.
// Each call reads them afresh and updates what CachedDatabaseFolder gives.
std::string DatabaseFolder();
// The folder last read (read once when it never was), and a number that changes when it does;
// for the per-call paths, which never read the registry.
const std::string& CachedDatabaseFolder(unsigned& generation);

// Why a network name cannot be a file name (control characters, a reserved device name, too long,
// path characters), or empty when it can.
std::string InvalidNetworkName(const std::string& name);
// "<Databases>\<name>.db"; the error (with that status) names the cause and the file.
std::string NetworkFile(const std::string& name, long statusWhenInvalid);
// "<Databases>\<name>.json": a database of the JSON form, converted when first opened.
std::string OldNetworkFile(const std::string& name);
// LNS_E_DATABASE naming the databases folder when the folder of a database file does not exist.
void RequireFolderOf(const std::string& file);
// "<file>.<process stamp>.tmp": where this process makes a new database before moving it into place.
std::string TempDatabaseFile(const std::string& file);
// Removes the temporary databases ("<network>.db.<stamp>.tmp" and their journals) that processes
// which have ended left in the folder.
void RemoveLeftovers(const std::string& folder);
// Names of the files (not folders) in a folder that match a wildcard pattern, in the order found.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern);
// Names of the networks in the databases folder, sorted.
std::vector<std::string> NetworkNames();

} // namespace lnsdb
