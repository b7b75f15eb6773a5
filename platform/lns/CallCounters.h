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

void ObjectCreated();
void ObjectDestroyed();
long LiveObjects();

} // namespace lnsdb
