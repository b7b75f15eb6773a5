// The call counts that object servers leave in a databases folder: "calls-<process stamp>.txt" of each
// process that closed one, written again at each close, and "calls.txt", the total of the processes
// that have ended, into which their files are folded. Every reader and writer holds one machine-wide
// lock, so that two folds never meet, and a fold cut short counts no file twice.
#pragma once

#include <map>
#include <string>

namespace lnsdb {

// Writes this process's counts (CallCounts) and folds the files of ended processes.
void SaveCallCounts(const std::string& folder);
// Folds the files of ended processes; the counts of every process, ended or running.
std::map<std::string, long> FolderCallCounts(const std::string& folder);
// Removes every count in the folder.
void ClearFolderCallCounts(const std::string& folder);

} // namespace lnsdb
