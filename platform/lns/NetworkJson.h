// The network database file: human-readable JSON with a schema version.
#pragma once

#include "NetworkModel.h"

#include <string>

namespace lnsdb {

std::string NetworkToJson(const Network& network);
// Throws LnsError(LNS_E_INVALID_VALUE) when arrays and objects nest deeper than subsystems may
// (a text is read with a bounded stack, before any parser sees it).
void CheckNesting(const std::string& text);
// Throws LnsError(LNS_E_DATABASE) naming what is wrong; the caller adds the file name.
Network NetworkFromJson(const std::string& text);

} // namespace lnsdb
