// lnshost's database commands: network create/dump/list, fault add/clear/list, counters.
#pragma once

#include "FaultList.h"

#include <string>

namespace lnshost {

// Each runs on checked arguments, returns the exit code and prints its result or "error: ..." on
// standard output.
int CreateNetworkCommand(const std::string& descriptionFile, bool force);
int DumpNetworkCommand(const std::string& network, const std::string& devicePath);
int ListNetworksCommand();
int AddFaultCommand(const lnsdb::Fault& fault);
int ClearFaultsCommand();
int ListFaultsCommand();
int CountersCommand(bool reset);

} // namespace lnshost
