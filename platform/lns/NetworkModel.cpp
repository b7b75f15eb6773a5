/*
 * Keeps a network's subsystems, devices and templates consistent in memory and answers lookups on
 * them. Handles become vector positions through hash maps that Reindex builds from the public
 * containers, so code that fills those containers directly has to call Reindex before lookups are
 * right. AddDevice updates the maps itself; AddSubsystem has none to update. Fault checks a whole
 * network against its templates and the nesting limit, and relies on the device and template maps
 * as well. Adding to a vector may move its elements, so a pointer or reference from a lookup must
 * not be kept across an addition.
 */
#include "NetworkModel.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace lnsdb {

const char* const kNoProgramId = "0000000000000000";

std::string Lower(const std::string& text)
{
    std::string lower(text);
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first. Going byte by byte keeps the length, which the size test in SameName relies on.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return lower;
}

bool SameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && Lower(a) == Lower(b);
}

AppDevice* Network::FindDevice(long handle)
{
    auto it = m_deviceIndex.find(handle);
    return it == m_deviceIndex.end() ? nullptr : &devices[it->second];
}

AppDevice& Network::GetDevice(long handle)
{
    AppDevice* device = FindDevice(handle);
    if (!device)
        throw LnsError(LNS_E_NOT_FOUND, "The app device with handle " + std::to_string(handle) + " does not exist");
    return *device;
}

long Network::FindDeviceByName(const std::string& name) const
{
    // The map is keyed by the lowered name, so the lookup has to lower its argument too. 0 is free
    // to mean "none" because nextHandle starts at 16.
    auto it = m_deviceByName.find(Lower(name));
    return it == m_deviceByName.end() ? 0 : it->second;
}

Subsystem& Network::GetSubsystem(long handle)
{
    auto it = subsystems.find(handle);
    if (it == subsystems.end())
        throw LnsError(LNS_E_NOT_FOUND, "The subsystem with handle " + std::to_string(handle) + " does not exist");
    return it->second;
}

DeviceTemplate* Network::FindTemplate(long handle)
{
    auto it = m_templateIndex.find(handle);
    return it == m_templateIndex.end() ? nullptr : &templates[it->second];
}

DeviceTemplate& Network::GetTemplate(long handle)
{
    DeviceTemplate* found = FindTemplate(handle);
    if (!found)
        throw LnsError(LNS_E_NOT_FOUND, "The device template with handle " + std::to_string(handle) + " does not exist");
    return *found;
}

const devfile::DeviceInterface& Network::InterfaceOf(const AppDevice& device)
{
    return GetTemplate(device.templateHandle).iface;
}

const devfile::NetworkVariableDef& Network::Variable(const NvRef& nv)
{
    const devfile::DeviceInterface& iface = InterfaceOf(GetDevice(nv.device));
    // With 3 variables the indexes 0 to 2 pass, while -1 and 3 throw. The sign is tested before
    // the cast to size_t below, which would turn -1 into a huge position.
    if (nv.index < 0 || nv.index >= static_cast<int>(iface.variables.size()))
        throw LnsError(LNS_E_NOT_FOUND, "The network variable does not exist");
    return iface.variables[static_cast<std::size_t>(nv.index)];
}

const std::vector<long>& Network::SubsystemsOf(long device)
{
    // A device in no subsystem has no map entry. The static empty vector lets a reference be
    // returned without inserting one.
    static const std::vector<long> none;
    auto it = m_subsystemsOfDevice.find(device);
    return it == m_subsystemsOfDevice.end() ? none : it->second;
}

std::vector<long> Network::AllSubsystems() const
{
    std::vector<long> all;
    // The stack is filled in reverse so that the first subsystem is popped first. With top level
    // A, B and A holding C, D, the result is A, C, D, B.
    std::vector<long> stack(topSubsystems.rbegin(), topSubsystems.rend());
    // The size test ends the walk if the children form a loop: it stops once one handle more than
    // there are subsystems is listed. Reindex walks the tree before Fault has judged it, so this
    // cannot be left out.
    while (!stack.empty() && all.size() <= subsystems.size()) {
        long handle = stack.back();
        stack.pop_back();
        all.push_back(handle);
        const std::vector<long>& children = subsystems.at(handle).children;
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    return all;
}

std::vector<long> Network::UnassignedDevices()
{
    std::vector<long> unassigned;
    for (const AppDevice& device : devices)
        if (SubsystemsOf(device.handle).empty())
            unassigned.push_back(device.handle);
    return unassigned;
}

std::string Network::SubsystemPath(long handle)
{
    std::string path = GetSubsystem(handle).name;
    // Walks up by parent and puts each name in front, so C under B under A gives "A.B.C". The
    // depth limit keeps a loop of parents from running forever.
    for (int depth = 0; (handle = GetSubsystem(handle).parent) != 0 && depth < kMaxSubsystemDepth; ++depth)
        path = GetSubsystem(handle).name + "." + path;
    return path;
}

std::string Network::Fault()
{
    for (const AppDevice& device : devices) {
        const DeviceTemplate* tpl = FindTemplate(device.templateHandle);
        if (!tpl)
            return "the device \"" + device.name + "\" refers to a device template " + std::to_string(device.templateHandle) +
                   " that does not exist";
        // A device's values run parallel to its template's blocks and properties, so the same
        // positions index both. The counts are compared before the inner loops use them.
        const std::vector<devfile::FunctionalBlockDef>& blocks = tpl->iface.blocks;
        if (device.values.size() != blocks.size())
            return "the device \"" + device.name + "\" holds values of " + std::to_string(device.values.size()) +
                   " functional blocks where its interface has " + std::to_string(blocks.size());
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (device.values[b].size() != blocks[b].properties.size())
                return "the device \"" + device.name + "\" holds " + std::to_string(device.values[b].size()) +
                       " values in functional block " + std::to_string(b + 1) + " where its interface has " +
                       std::to_string(blocks[b].properties.size());
            // The factory value sets the byte length a property must have; the device's value may
            // differ in content but not in size.
            for (std::size_t i = 0; i < blocks[b].properties.size(); ++i)
                if (device.values[b][i].size() != blocks[b].properties[i].factory.size())
                    return "the value of " + blocks[b].properties[i].typeName + " of the device \"" + device.name +
                           "\" has " + std::to_string(device.values[b][i].size()) + " bytes where its interface has " +
                           std::to_string(blocks[b].properties[i].factory.size());
        }
    }
    for (const auto& [handle, subsystem] : subsystems) {
        long at = handle;
        // Climbs from the subsystem to the top level. A chain of 64 passes, with depth 0 to 63; a
        // 65th step reaches depth 64 and is reported, which also catches a loop of parents.
        for (int depth = 0; at != 0; ++depth) {
            auto it = subsystems.find(at);
            if (it == subsystems.end())
                return "the subsystem \"" + subsystem.name + "\" lies under a subsystem that does not exist";
            if (depth >= kMaxSubsystemDepth)
                return "the subsystem \"" + subsystem.name + "\" is nested deeper than " + std::to_string(kMaxSubsystemDepth) +
                       " levels (or in a loop)";
            at = it->second.parent;
        }
        for (long device : subsystem.devices)
            if (!FindDevice(device))
                return "the subsystem \"" + subsystem.name + "\" holds a device " + std::to_string(device) + " that does not exist";
    }
    for (const std::vector<NvLink>* links : {&connections, &targets})
        for (const NvLink& link : *links)
            for (const NvRef& end : {link.output, link.input}) {
                // InterfaceOf cannot throw for a missing template here, because the device loop
                // above has already returned for one.
                const AppDevice* device = FindDevice(end.device);
                if (!device || end.index < 0 || end.index >= static_cast<int>(InterfaceOf(*device).variables.size()))
                    return "a binding names a network variable that does not exist";
            }
    return {};
}

void Network::Reindex()
{
    m_deviceIndex.clear();
    m_deviceByName.clear();
    m_subsystemsOfDevice.clear();
    m_templateIndex.clear();
    for (std::size_t i = 0; i < devices.size(); ++i) {
        m_deviceIndex[devices[i].handle] = i;
        // If two devices have names that differ only in case, the later one in the vector takes
        // the entry.
        m_deviceByName[Lower(devices[i].name)] = devices[i].handle;
    }
    // Following AllSubsystems gives a device's list of holders the depth-first order of the tree.
    for (long handle : AllSubsystems())
        for (long device : subsystems.at(handle).devices)
            m_subsystemsOfDevice[device].push_back(handle);
    for (std::size_t i = 0; i < templates.size(); ++i)
        m_templateIndex[templates[i].handle] = i;
}

AppDevice& Network::AddDevice(const std::string& name, long templateHandle, const std::vector<long>& holders)
{
    if (FindDeviceByName(name))
        throw LnsError(LNS_E_EXISTS, "An app device named \"" + name + "\" exists already");
    AppDevice device;
    device.handle = NewHandle();
    device.name = name;
    device.templateHandle = templateHandle;
    // The values get the same shape as the interface, one list per block and one entry per
    // property, which is what Fault checks.
    for (const devfile::FunctionalBlockDef& block : GetTemplate(templateHandle).iface.blocks) {
        device.values.emplace_back();
        for (const devfile::ConfigPropertyDef& cp : block.properties)
            device.values.back().push_back(cp.factory);
    }
    for (long holder : holders) {
        GetSubsystem(holder).devices.push_back(device.handle);
        m_subsystemsOfDevice[device.handle].push_back(holder);
    }
    // The position is taken before push_back, so the current size is the index the new device will
    // have.
    m_deviceIndex[device.handle] = devices.size();
    m_deviceByName[Lower(name)] = device.handle;
    devices.push_back(device);
    return devices.back();
}

Subsystem& Network::AddSubsystem(const std::string& name, long parent)
{
    int depth = 0;
    // Counts the levels above the new subsystem. A parent at level 63 is accepted and the new one
    // becomes level 64; a parent at level 64 throws, in step with the limit in Fault.
    for (long at = parent; at != 0; at = GetSubsystem(at).parent)
        if (++depth >= kMaxSubsystemDepth)
            throw LnsError(LNS_E_INVALID_VALUE, "The subsystem \"" + name + "\" would be nested deeper than " +
                                                    std::to_string(kMaxSubsystemDepth) + " levels");
    // Names have to be unique among siblings only, so the same name may occur under different
    // parents.
    std::vector<long>& siblings = parent ? GetSubsystem(parent).children : topSubsystems;
    for (long sibling : siblings)
        if (SameName(subsystems.at(sibling).name, name))
            throw LnsError(LNS_E_EXISTS, "A subsystem named \"" + name + "\" exists already");
    Subsystem subsystem;
    subsystem.handle = NewHandle();
    subsystem.name = name;
    subsystem.parent = parent;
    siblings.push_back(subsystem.handle);
    // A std::map leaves its elements in place when others are added, so the returned reference
    // survives later additions.
    return subsystems[subsystem.handle] = subsystem;
}

} // namespace lnsdb
