/*
 * Writes a Network as JSON text and reads it back. NetworkToJson and NetworkFromJson are
 * counterparts built on paired helpers for interfaces, extension values, subsystems and links, so
 * a key changed on one side must change on the other. Relations are stored as handles: a device
 * names its template that way, and links and subsystems name their devices. Reading checks the
 * nesting first, then the schema version, and calls Reindex once everything is loaded.
 */
#include "NetworkJson.h"

#include <nlohmann/json.hpp>

namespace lnsdb {

using json = nlohmann::ordered_json;

namespace {

json InterfaceToJson(const devfile::DeviceInterface& iface)
{
    // A default json is null, so the lists start as json::array(): an interface without blocks is
    // then written with [] and not null.
    json formats = json::array(), blocks = json::array(), variables = json::array();
    for (const devfile::ValueFormat& f : iface.formats)
        formats.push_back({{"name", f.name}, {"kind", f.kind}, {"resolution", f.resolution}});
    for (const devfile::FunctionalBlockDef& b : iface.blocks) {
        json properties = json::array();
        for (const devfile::ConfigPropertyDef& cp : b.properties)
            properties.push_back({{"type", cp.typeName}, {"factory", devfile::ToHex(cp.factory)}, {"format", cp.format}});
        blocks.push_back({{"name", b.name}, {"properties", properties}});
    }
    for (const devfile::NetworkVariableDef& nv : iface.variables)
        variables.push_back({{"name", nv.name}, {"direction", nv.output ? "out" : "in"}, {"type", nv.type}});
    return {{"programId", iface.programId}, {"device", iface.deviceName}, {"formats", formats},
            {"blocks", blocks}, {"variables", variables}};
}

// A missing key makes at() throw and a wrong type makes get() throw; NetworkFromJson turns either
// into LNS_E_DATABASE, so no key is optional here.
devfile::DeviceInterface InterfaceFromJson(const json& j)
{
    devfile::DeviceInterface iface;
    iface.programId = j.at("programId").get<std::string>();
    iface.deviceName = j.at("device").get<std::string>();
    for (const json& f : j.at("formats"))
        iface.formats.push_back({f.at("name").get<std::string>(), f.at("kind").get<std::string>(),
                                 f.at("resolution").get<double>()});
    for (const json& b : j.at("blocks")) {
        devfile::FunctionalBlockDef block{b.at("name").get<std::string>(), {}};
        for (const json& cp : b.at("properties"))
            block.properties.push_back({cp.at("type").get<std::string>(),
                                        devfile::FromHex(cp.at("factory").get<std::string>()),
                                        cp.at("format").get<std::string>()});
        iface.blocks.push_back(block);
    }
    // Any direction other than "out" is read as an input.
    for (const json& nv : j.at("variables"))
        iface.variables.push_back({nv.at("name").get<std::string>(), nv.at("direction").get<std::string>() == "out",
                                   nv.at("type").get<std::string>()});
    return iface;
}

// The kind is not written but shows in the number's form: Integer 2 becomes 2 and Real 2 becomes
// 2.0, which ExtensionFromJson tells apart. The cast is what drops the fraction. Any other kind
// becomes null.
json ExtensionToJson(const ExtensionValue& value)
{
    switch (value.kind) {
    case ExtensionValue::Kind::Text: return value.text;
    case ExtensionValue::Kind::Integer: return static_cast<long long>(value.number);
    case ExtensionValue::Kind::Real: return value.number;
    default: return nullptr;
    }
}

// The integer test must come before is_number, which is true for integers as well. Null, or any
// other type not tested for, returns the value as constructed.
ExtensionValue ExtensionFromJson(const json& j)
{
    ExtensionValue value;
    if (j.is_string()) {
        value.kind = ExtensionValue::Kind::Text;
        value.text = j.get<std::string>();
    } else if (j.is_number_integer()) {
        value.kind = ExtensionValue::Kind::Integer;
        value.number = static_cast<double>(j.get<long long>());
    } else if (j.is_number()) {
        value.kind = ExtensionValue::Kind::Real;
        value.number = j.get<double>();
    }
    return value;
}

// Recurses through the child handles; at() throws if one of them is not in the map. The parent is
// not written, because the nesting already shows it.
json SubsystemToJson(const Network& network, long handle)
{
    const Subsystem& s = network.subsystems.at(handle);
    json children = json::array();
    for (long child : s.children)
        children.push_back(SubsystemToJson(network, child));
    return {{"handle", s.handle}, {"name", s.name}, {"devices", s.devices}, {"subsystems", children}};
}

// Parent 0 means a top-level subsystem. For any other value the parent must already be in the map,
// or at() throws.
void SubsystemFromJson(Network& network, const json& j, long parent)
{
    Subsystem s;
    s.handle = j.at("handle").get<long>();
    s.name = j.at("name").get<std::string>();
    s.parent = parent;
    s.devices = j.at("devices").get<std::vector<long>>();
    (parent ? network.subsystems.at(parent).children : network.topSubsystems).push_back(s.handle);
    // Stored before the loop, because each child looks up this entry and appends its own handle to
    // it. s is only a copy, so its children would stay empty.
    network.subsystems[s.handle] = s;
    for (const json& child : j.at("subsystems"))
        SubsystemFromJson(network, child, s.handle);
}

// Each end becomes a two-element array, device handle first, then index: an output at device 12,
// index 3 is written as "output": [12, 3]. LinksFromJson reads them by position.
json LinksToJson(const std::vector<NvLink>& links)
{
    json array = json::array();
    for (const NvLink& l : links)
        array.push_back({{"output", {l.output.device, l.output.index}}, {"input", {l.input.device, l.input.index}}});
    return array;
}

std::vector<NvLink> LinksFromJson(const json& j)
{
    std::vector<NvLink> links;
    for (const json& l : j)
        links.push_back({{l.at("output").at(0).get<long>(), l.at("output").at(1).get<int>()},
                         {l.at("input").at(0).get<long>(), l.at("input").at(1).get<int>()}});
    return links;
}

} // namespace

// Counts open brackets in the raw text, before any tree exists, and so limits how deep the
// recursive helpers can go. Brackets inside strings do not count: {"a": ["[["]} reaches depth 2,
// not 4. Whether brackets pair up is left to the parser.
void CheckNesting(const std::string& text)
{
    // If the maximum depth were 10, the limit would be 28: two per subsystem level and eight for
    // what surrounds or lies inside them.
    const int limit = 2 * kMaxSubsystemDepth + 8;   // each subsystem level is an object in an array
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                throw LnsError(LNS_E_INVALID_VALUE, "The text nests deeper than " + std::to_string(limit) +
                                                        " levels (subsystems nest at most " +
                                                        std::to_string(kMaxSubsystemDepth) + " deep)");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Catches nothing: an unknown subsystem handle or a failing dump reaches the caller as the
// exception it is.
std::string NetworkToJson(const Network& network)
{
    json subsystems = json::array(), templates = json::array(), devices = json::array();
    for (long top : network.topSubsystems)
        subsystems.push_back(SubsystemToJson(network, top));
    for (const DeviceTemplate& t : network.templates) {
        json apps = json::array();
        for (const ComponentApp& a : t.apps)
            apps.push_back({{"handle", a.handle}, {"name", a.name}, {"progId", a.progId}, {"objectType", a.objectType},
                            {"default", a.isDefault}, {"command", a.command}, {"description", a.description}});
        templates.push_back({{"handle", t.handle}, {"name", t.name}, {"programId", t.programId},
                             {"interface", InterfaceToJson(t.iface)}, {"componentApps", apps}});
    }
    for (const AppDevice& d : network.devices) {
        json values = json::array(), extensions = json::object();
        for (const std::vector<Bytes>& block : d.values) {
            json hex = json::array();
            for (const Bytes& raw : block)
                hex.push_back(devfile::ToHex(raw));
            values.push_back(hex);
        }
        // ordered_json keeps keys in the order they were added, so the extensions return in the
        // order they have here.
        for (const auto& [name, value] : d.extensions)
            extensions[name] = ExtensionToJson(value);
        devices.push_back({{"handle", d.handle}, {"name", d.name}, {"template", d.templateHandle},
                           {"values", values}, {"extensions", extensions}});
    }
    json root = {{"schema", kSchemaVersion},
                 {"network", network.name},
                 {"system", {{"name", network.systemName}, {"importDirectory", network.importDirectory}}},
                 {"nextHandle", network.nextHandle},
                 {"subsystems", subsystems},
                 {"templates", templates},
                 {"devices", devices},
                 {"connections", LinksToJson(network.connections)},
                 {"targets", LinksToJson(network.targets)}};
    // Indents by one tab per level. dump throws if a string is not valid UTF-8.
    return root.dump(1, '\t') + "\n";
}

Network NetworkFromJson(const std::string& text)
{
    try {
        CheckNesting(text);
        json root = json::parse(text);
        int schema = root.at("schema").get<int>();
        // Tested before the other keys are read, so a file with another schema is reported as such
        // and not as one with a missing key.
        if (schema != kSchemaVersion)
            throw LnsError(LNS_E_DATABASE, "schema version " + std::to_string(schema) + " is not " +
                                               std::to_string(kSchemaVersion));
        Network network;
        network.name = root.at("network").get<std::string>();
        network.systemName = root.at("system").at("name").get<std::string>();
        network.importDirectory = root.at("system").at("importDirectory").get<std::string>();
        network.nextHandle = root.at("nextHandle").get<long>();
        for (const json& s : root.at("subsystems"))
            SubsystemFromJson(network, s, 0);
        for (const json& t : root.at("templates")) {
            DeviceTemplate tpl;
            tpl.handle = t.at("handle").get<long>();
            tpl.name = t.at("name").get<std::string>();
            tpl.programId = t.at("programId").get<std::string>();
            tpl.iface = InterfaceFromJson(t.at("interface"));
            // The values follow the member order of ComponentApp, with description fourth, and not
            // the key order in NetworkToJson. progId and description are both strings, and
            // objectType and default both short, so a swap would compile unnoticed.
            for (const json& a : t.at("componentApps"))
                tpl.apps.push_back({a.at("handle").get<long>(), a.at("name").get<std::string>(),
                                    a.at("progId").get<std::string>(), a.at("description").get<std::string>(),
                                    a.at("objectType").get<short>(), a.at("default").get<short>(),
                                    a.at("command").get<long>()});
            network.templates.push_back(tpl);
        }
        for (const json& d : root.at("devices")) {
            AppDevice device;
            device.handle = d.at("handle").get<long>();
            device.name = d.at("name").get<std::string>();
            device.templateHandle = d.at("template").get<long>();
            for (const json& block : d.at("values")) {
                // Each block gets its inner vector even if it holds no values, so the blocks after
                // it keep their positions.
                device.values.emplace_back();
                for (const json& hex : block)
                    device.values.back().push_back(devfile::FromHex(hex.get<std::string>()));
            }
            for (const auto& [name, value] : d.at("extensions").items())
                device.extensions.emplace_back(name, ExtensionFromJson(value));
            network.devices.push_back(device);
        }
        network.connections = LinksFromJson(root.at("connections"));
        network.targets = LinksFromJson(root.at("targets"));
        // Comes last, when the subsystems, templates, devices and links are all in place.
        network.Reindex();
        return network;
    } catch (const LnsError&) {
        // Passes on LnsErrors with their own status, such as the one from CheckNesting; the
        // handler below would turn them into LNS_E_DATABASE.
        throw;
    } catch (const std::exception& e) {
        throw LnsError(LNS_E_DATABASE, e.what());
    }
}

} // namespace lnsdb
