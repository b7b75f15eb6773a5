/*
 * Finds and tests records of the network database: subsystem names, configuration properties, link
 * ends, component applications and the use of templates. The functions cache nothing between
 * calls, so a result reflects the network at that moment. A required record that is missing ends
 * in an LnsError, while InUse and TemplateNamed report absence through their return value.
 */
#include "LcaModelAccess.h"

#include <algorithm>

namespace lnscom {

const char* const kNetworkInterfaces[2] = {"LON1", "LON2"};

// {8E3C6A10-5D21-4F7B-9C11-2A60B0C4D1F0}
const IID IID_NvIdentity = {0x8e3c6a10, 0x5d21, 0x4f7b, {0x9c, 0x11, 0x2a, 0x60, 0xb0, 0xc4, 0xd1, 0xf0}};

void NotOpen(const char* what)
{
    throw LnsError(LNS_E_NOT_OPEN, std::string("The ") + what + " is not open");
}

std::string SubsystemName(Network& net, long handle)
{
    // The two reserved handles are answered before GetSubsystem, which is asked for the other
    // handles only.
    if (handle == lnsdb::kAllSubsystem)
        return "All";
    if (handle == lnsdb::kUnassignedSubsystem)
        return "Unassigned";
    return net.GetSubsystem(handle).name;
}

const devfile::ConfigPropertyDef& PropertyDef(Network& net, long device, std::size_t block, std::size_t index)
{
    const devfile::DeviceInterface& iface = net.InterfaceOf(net.GetDevice(device));
    if (block >= iface.blocks.size() || index >= iface.blocks[block].properties.size())
        throw LnsError(LNS_E_NOT_FOUND, "The configuration property does not exist");
    return iface.blocks[block].properties[index];
}

bool Involves(const lnsdb::NvLink& link, const NvRef& nv)
{
    return link.output == nv || link.input == nv;
}

NvRef OtherEnd(const lnsdb::NvLink& link, const NvRef& nv)
{
    return link.output == nv ? link.input : link.output;
}

// The reference points into the template's own list, so changes through it reach the network; do
// not keep it when that list changes.
lnsdb::ComponentApp& App(Network& net, long tpl, long handle)
{
    for (lnsdb::ComponentApp& app : net.GetTemplate(tpl).apps)
        if (app.handle == handle)
            return app;
    throw LnsError(LNS_E_NOT_FOUND, "The component application does not exist");
}

bool InUse(Network& net, long tpl)
{
    return std::any_of(net.devices.begin(), net.devices.end(), [&](const lnsdb::AppDevice& d) { return d.templateHandle == tpl; });
}

long TemplateNamed(Network& net, const std::string& name)
{
    for (const lnsdb::DeviceTemplate& t : net.templates)
        if (lnsdb::SameName(t.name, name))
            return t.handle;
    return 0;
}

} // namespace lnscom
