// Lookups in the network database that several object-server objects share.
#pragma once

#include "LcaContext.h"

#include <string>

namespace lnscom {

extern const char* const kNetworkInterfaces[2];     // the interfaces a system can attach to

[[noreturn]] void NotOpen(const char* what);        // LNS_E_NOT_OPEN: "The <what> is not open"

// "All", "Unassigned" or the user subsystem's name.
std::string SubsystemName(Network& net, long handle);

const devfile::ConfigPropertyDef& PropertyDef(Network& net, long device, std::size_t block, std::size_t index);

bool Involves(const lnsdb::NvLink& link, const NvRef& nv);
NvRef OtherEnd(const lnsdb::NvLink& link, const NvRef& nv);

// Private interface id answered only by network-variable objects (with the object itself), so that
// AddTarget can tell which variable it was given, and the identity those objects carry.
extern const IID IID_NvIdentity;
struct NvIdentity
{
    const lnsdb::NetworkStore* store;
    NvRef ref;
};

lnsdb::ComponentApp& App(Network& net, long tpl, long handle);
bool InUse(Network& net, long tpl);                  // app devices use the template
long TemplateNamed(Network& net, const std::string& name);   // 0 when none

} // namespace lnscom
