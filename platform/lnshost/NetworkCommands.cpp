/*
 * Carries out commands on network databases, the fault list and the call counters, printing
 * results and errors to stdout and returning 0 or 1. Each command runs its body through Guarded,
 * which turns exceptions into an error line. A dump opens the store, builds the whole JSON tree
 * through DumpNetwork, DumpSubsystem and DumpDevice, and prints it once complete. These helpers
 * follow handles and indexes through one Network, so they rely on its cross-references being
 * consistent.
 */
#include "NetworkCommands.h"

#include "CallCountFolder.h"
#include "FaultList.h"
#include "NetworkDescription.h"
#include "NetworkStore.h"

#include <nlohmann/json.hpp>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace lnshost {

using json = nlohmann::ordered_json;
using lnsdb::Network;

namespace {

std::string FolderOf(const std::string& path)
{
    std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOf(path);
}

std::string NvName(Network& net, const lnsdb::NvRef& nv)
{
    return net.GetDevice(nv.device).name + "/" + net.Variable(nv).name;
}

// The template supplies names, types and formats and the device supplies the values, matched by
// position: device.values[b][i] belongs to property i of block b, so both must have the same
// shape.
json DumpDevice(Network& net, const lnsdb::AppDevice& device)
{
    const lnsdb::DeviceTemplate& tpl = net.GetTemplate(device.templateHandle);
    json holders = json::array(), blocks = json::array(), variables = json::array(), extensions = json::object();
    for (long s : net.SubsystemsOf(device.handle))
        holders.push_back(net.SubsystemPath(s));
    for (std::size_t b = 0; b < tpl.iface.blocks.size(); ++b) {
        json properties = json::array();
        for (std::size_t i = 0; i < tpl.iface.blocks[b].properties.size(); ++i) {
            const devfile::ConfigPropertyDef& cp = tpl.iface.blocks[b].properties[i];
            const lnsdb::Bytes& raw = device.values[b][i];
            // Blocks and properties are numbered from 1 in the dump though stored from 0, while
            // the network variables below keep their index from 0. The format must be one that
            // FindFormat knows, as its result is dereferenced.
            properties.push_back({{"index", i + 1}, {"type", cp.typeName}, {"raw", devfile::ToHex(raw)},
                                  {"format", cp.format}, {"formatted", devfile::FormatValue(*tpl.iface.FindFormat(cp.format), raw)}});
        }
        blocks.push_back({{"index", b + 1}, {"name", tpl.iface.blocks[b].name}, {"properties", properties}});
    }
    for (std::size_t i = 0; i < tpl.iface.variables.size(); ++i) {
        lnsdb::NvRef me{device.handle, static_cast<int>(i)};
        json connected = json::array(), targets = json::array();
        // A link counts whichever end this variable is, and the name listed is that of the other
        // end, so the link shows up under both variables.
        for (const lnsdb::NvLink& l : net.connections)
            if (l.output == me || l.input == me)
                connected.push_back(NvName(net, l.output == me ? l.input : l.output));
        for (const lnsdb::NvLink& l : net.targets)
            if (l.output == me || l.input == me)
                targets.push_back(NvName(net, l.output == me ? l.input : l.output));
        const devfile::NetworkVariableDef& nv = tpl.iface.variables[i];
        variables.push_back({{"index", i}, {"name", nv.name}, {"direction", nv.output ? "out" : "in"}, {"type", nv.type},
                             {"connected", connected}, {"targets", targets}});
    }
    // An extension without a value stays in the dump as null, which tells it from one that is
    // absent or holds an empty text.
    for (const auto& [name, value] : device.extensions) {
        if (value.kind == lnsdb::ExtensionValue::Kind::Text)
            extensions[name] = value.text;
        else if (value.kind == lnsdb::ExtensionValue::Kind::Empty)
            extensions[name] = nullptr;
        else
            extensions[name] = value.number;
    }
    return {{"name", device.name}, {"handle", device.handle}, {"programId", tpl.programId}, {"template", tpl.name},
            {"subsystems", holders}, {"blocks", blocks}, {"networkVariables", variables}, {"extensions", extensions}};
}

json DumpSubsystem(Network& net, long handle)
{
    const lnsdb::Subsystem& s = net.GetSubsystem(handle);
    json devices = json::array(), children = json::array();
    for (long d : s.devices)
        devices.push_back(net.GetDevice(d).name);
    // The recursion ends at subsystems without children, so the hierarchy must hold no cycle.
    // Devices appear here by name only; DumpNetwork lists their details apart from the tree.
    for (long c : s.children)
        children.push_back(DumpSubsystem(net, c));
    return {{"name", s.name}, {"handle", s.handle}, {"path", net.SubsystemPath(handle)}, {"devices", devices}, {"subsystems", children}};
}

json DumpNetwork(Network& net)
{
    json subsystems = json::array(), devices = json::array(), templates = json::array();
    for (long top : net.topSubsystems)
        subsystems.push_back(DumpSubsystem(net, top));
    for (const lnsdb::AppDevice& d : net.devices)
        devices.push_back(DumpDevice(net, d));
    for (const lnsdb::DeviceTemplate& t : net.templates) {
        json apps = json::array();
        for (const lnsdb::ComponentApp& a : t.apps)
            apps.push_back({{"name", a.name}, {"progId", a.progId}, {"objectType", a.objectType}, {"default", a.isDefault},
                            {"command", a.command}, {"description", a.description}});
        templates.push_back({{"name", t.name}, {"programId", t.programId}, {"componentApps", apps}});
    }
    return {{"network", net.name}, {"system", net.systemName}, {"importDirectory", net.importDirectory},
            {"subsystems", subsystems}, {"devices", devices}, {"templates", templates}};
}

// The subsystem of a path ("Floor 1/Zone A"), 0 for none, or LNS_E_NOT_FOUND naming the first that
// the network lacks.
long FindSubsystem(Network& net, const std::vector<std::string>& names)
{
    // 0 stands for the top level, so an empty list of names returns 0 and the first name is looked
    // up in topSubsystems.
    long found = 0;
    std::string path;
    for (const std::string& name : names) {
        const std::vector<long>& level = found ? net.GetSubsystem(found).children : net.topSubsystems;
        // Extended before the search so that the error shows the path as far as the missing name:
        // for "Floor 1/Zone B/East" without a Zone B it says "Floor 1/Zone B".
        path += (path.empty() ? "" : "/") + name;
        auto it = std::find_if(level.begin(), level.end(), [&](long s) { return lnsdb::SameName(net.GetSubsystem(s).name, name); });
        if (it == level.end())
            throw lnsdb::LnsError(LNS_E_NOT_FOUND, "The network \"" + net.name + "\" has no subsystem \"" + path + "\"");
        found = *it;
    }
    return found;
}

// "Floor 1/Zone A/FCU 13", or a device name alone.
const lnsdb::AppDevice& FindDevice(Network& net, const std::string& path)
{
    // "Floor 1/Zone A/FCU 13" splits into the subsystem names Floor 1 and Zone A and the device
    // name FCU 13; a lone name leaves no subsystem names.
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    std::string name = parts.empty() ? "" : parts.back();
    if (!parts.empty())
        parts.pop_back();
    long subsystem = FindSubsystem(net, parts);
    // The name is looked up in the network as a whole; the subsystem only checks the result
    // afterwards, and that check is skipped when it is 0.
    long device = net.FindDeviceByName(name);
    if (!device)
        throw lnsdb::LnsError(LNS_E_NOT_FOUND, "There is no app device \"" + path + "\"");
    const std::vector<long>& holders = net.SubsystemsOf(device);
    if (subsystem && std::find(holders.begin(), holders.end(), subsystem) == holders.end())
        throw lnsdb::LnsError(LNS_E_NOT_FOUND, "The subsystem \"" + path.substr(0, path.rfind('/')) + "\" holds no app device \"" + name + "\"");
    return net.GetDevice(device);
}

template <class Body>
int Guarded(Body&& body)
{
    // Only exceptions derived from std::exception become an error line; others pass through.
    try {
        body();
        return 0;
    } catch (const std::exception& e) {
        std::printf("error: %s\n", e.what());
        return 1;
    }
}

} // namespace

int CreateNetworkCommand(const std::string& descriptionFile, bool force)
{
    return Guarded([&] {
        std::string text = lnsdb::ReadDatabaseFile(descriptionFile);
        Network network;
        // The inner catch puts the file name in front of the description's faults and keeps their
        // status; errors from reading the file or from CreateNetwork reach Guarded unchanged.
        try {
            network = lnsdb::NetworkFromDescription(text, {FolderOf(descriptionFile), ProgramFolder() + "\\devices"});
        } catch (const lnsdb::LnsError& e) {
            throw lnsdb::LnsError(e.Status(), descriptionFile + ": " + e.what());
        }
        // Reached only once the description has been turned into a network, so a faulty one
        // creates nothing.
        lnsdb::CreateNetwork(network, force);
        std::printf("created %s (%u devices)\n", network.name.c_str(), static_cast<unsigned>(network.devices.size()));
    });
}

int DumpNetworkCommand(const std::string& name, const std::string& devicePath)
{
    return Guarded([&] {
        // Held to the end of the body, since net is a reference obtained from the store.
        std::shared_ptr<lnsdb::NetworkStore> store = lnsdb::NetworkStore::Open(name);
        Network& net = store->Current();
        json dump = devicePath.empty() ? DumpNetwork(net) : DumpDevice(net, FindDevice(net, devicePath));
        // dump(2) indents by two spaces and throws on text that is not UTF-8, before anything is
        // printed.
        std::printf("%s\n", dump.dump(2).c_str());
    });
}

int ListNetworksCommand()
{
    return Guarded([] {
        for (const std::string& name : lnsdb::NetworkNames())
            std::printf("%s\n", name.c_str());
    });
}

int AddFaultCommand(const lnsdb::Fault& fault)
{
    return Guarded([&] { lnsdb::AddFault(fault); });
}

int ClearFaultsCommand()
{
    return Guarded([] { lnsdb::ClearFaults(); });
}

int ListFaultsCommand()
{
    return Guarded([] {
        for (const lnsdb::Fault& f : lnsdb::ListFaults())
            std::printf("%s %s 0x%08lX %s \"%s\"\n", f.call.c_str(), f.object.c_str(), static_cast<unsigned long>(f.status),
                        f.once ? "once" : "always", f.description.c_str());
    });
}

int CountersCommand(bool reset)
{
    return Guarded([&] {
        std::string folder = lnsdb::DatabaseFolder();
        // A reset prints no counts; its return leaves the body alone, so the command still gives
        // 0.
        if (reset) {
            lnsdb::ClearFolderCallCounts(folder);
            return;
        }
        for (const auto& [call, count] : lnsdb::FolderCallCounts(folder))
            std::printf("%s=%ld\n", call.c_str(), count);
    });
}

} // namespace lnshost
