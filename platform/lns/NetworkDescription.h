// A new network from a description (what `lnshost network create` reads):
//   {"network": "Demo", "system": "Demo", "importDirectory": "C:\\LonWorks\\import",
//    "subsystems": [{"name": "Floor 1", "devices": [{"name": "FCU 11", "interface": "Ombrel1"}],
//                    "subsystems": [...]}],
//    "devices": [{"name": "Meter", "interface": "Other"}]}
// "system" defaults to the network name, "importDirectory" to empty; "devices" at the top lie in no
// subsystem. "interface" names an interface file: a path, or a base name looked for as NAME.xif in the
// given folders; an entry without "interface" adds a device named before to one more subsystem.
// One device template per program ID, named by the file's "device" line.
#pragma once

#include "NetworkModel.h"

#include <string>
#include <vector>

namespace lnsdb {

// Throws LnsError(LNS_E_INVALID_VALUE) describing what is wrong.
Network NetworkFromDescription(const std::string& json, const std::vector<std::string>& deviceFolders);

} // namespace lnsdb
