// How many times each member of the object server was called in this process, and how many of its
// objects are alive (for leak checks).
#pragma once

#include <map>
#include <string>

namespace lnsdb {

void CountCall(const char* call);
long CallCount(const std::string& call);
std::map<std::string, long> CallCounts();
void ResetCallCounts();
// Writes the counts as "call=count" lines (lnshost reads them from the databases folder).
void SaveCallCounts(const std::string& path);
// "<folder>\calls-<process id>-<process start time>.txt": a name no other process has, even where
// process ids are used again.
std::string CallCountFile(const std::string& folder);

void ObjectCreated();
void ObjectDestroyed();
long LiveObjects();

} // namespace lnsdb
