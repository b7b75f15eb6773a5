// lnshost's database commands: network create/dump/list, fault add/clear/list, counters.
#pragma once

#include <string>
#include <vector>

namespace lnshost {

// Each returns the exit code and prints its result or "error: ..." on standard output.
int CreateNetworkCommand(const std::string& descriptionFile, bool force);
int DumpNetworkCommand(const std::string& network, const std::string& devicePath);
int ListNetworksCommand();
int FaultCommand(const std::vector<std::string>& args);
int CountersCommand(bool reset);

} // namespace lnshost
