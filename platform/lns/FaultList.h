// Fault injection for tests: "faults.json" in the databases folder lists calls that fail, so a fault set
// by a test or by lnshost reaches an object server in any process.
//   [{"call": "LcaSystem::CommitTransaction", "object": "*", "hresult": "0x80004005",
//     "description": "Disk full", "mode": "once"}]
// "call" is "Interface::Member"; a member without get_/put_ matches both (RawValue matches get_RawValue
// and put_RawValue). "object" is "*" or the object's name or path (a device "FCU 11", a property
// "FCU 11/UCPT_Tandrel", a network variable "FCU 11/nviXsc", a subsystem "Floor 1"). "mode" is
// "once" (removed when it fires) or "always".
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace lnsdb {

struct Fault
{
    std::string call;
    std::string object = "*";
    HRESULT status = E_FAIL;
    std::string description;
    bool once = true;
};

void AddFault(const Fault& fault);
// A status given as a whole number from 0 to 0xFFFFFFFF ("0x80004005", "2147500037"); LNS_E_INVALID_VALUE
// naming the text when it is none.
HRESULT ParseStatus(const std::string& text);
void ClearFaults();
std::vector<Fault> ListFaults();

// Throws LnsError when a fault matches; the names are asked for only when there are faults.
void CheckFault(const std::string& call, const std::function<std::vector<std::string>()>& objectNames);

} // namespace lnsdb
