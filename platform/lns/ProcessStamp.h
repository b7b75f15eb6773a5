// "<process id>-<process start time>": a stamp that names the files of one process apart from those
// of every other, even where process ids are used again, and tells whether that process still runs.
#pragma once

#include <windows.h>

#include <string>

namespace lnsdb {

// The stamp of this process, or of another one (a handle that may query it).
std::string ProcessStamp();
std::string ProcessStamp(HANDLE process);
// Whether the process of a stamp has ended: no process has its id, or the one that has it started at
// another time or has exited. A stamp of an id alone (files of former versions) has ended when no
// running process has that id. Anything that is not a stamp has not ended (its file is left alone).
bool ProcessEnded(const std::string& stamp);

} // namespace lnsdb
