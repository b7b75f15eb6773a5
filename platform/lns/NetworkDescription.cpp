/*
 * Turns the JSON text of a network description into a new Network. NetworkFromDescription parses
 * the text and passes the entries to a Builder, which fills the network by reference. The walk is
 * depth first: a subsystem, its devices, then its child subsystems, with the top-level devices
 * last. That order matters, because an entry without an interface can only refer to a device added
 * earlier. Templates are shared, first by the name of the interface file and then by program ID.
 */
#include "NetworkDescription.h"

#include "NetworkJson.h"

#include <nlohmann/json.hpp>

#include <windows.h>

#include <map>

namespace lnsdb {

using nlohmann::json;

namespace {

// The array under a key, or an empty one; never a copy (a deep tree copied would overflow the stack).
const json& Members(const json& j, const char* key)
{
    static const json none = json::array();
    auto it = j.find(key);
    return it == j.end() ? none : *it;
}

class Builder
{
public:
    Builder(Network& network, const std::vector<std::string>& folders) : m_network(network), m_folders(folders) {}

    void AddSubsystem(const json& j, long parent)
    {
        Subsystem& subsystem = m_network.AddSubsystem(CheckedName(j, "subsystem"), parent);
        long handle = subsystem.handle;
        for (const json& d : Members(j, "devices"))
            AddDevice(d, {handle});
        for (const json& child : Members(j, "subsystems"))
            AddSubsystem(child, handle);
    }

    // A device entry without "interface" puts a device named before into one more subsystem.
    void AddDevice(const json& j, const std::vector<long>& holders)
    {
        std::string name = CheckedName(j, "device");
        if (j.contains("interface")) {
            m_network.AddDevice(name, Template(j.at("interface").get<std::string>()), holders);
            return;
        }
        long device = m_network.FindDeviceByName(name);
        // Top-level entries come with no holders, so they need an interface even when the name is
        // known: there is no subsystem to add the device to.
        if (!device || holders.empty())
            throw LnsError(LNS_E_INVALID_VALUE, "The device \"" + name + "\" needs an interface");
        m_network.GetSubsystem(holders.front()).devices.push_back(device);
        m_network.Reindex();
    }

private:
    // "/" separates a device from its property or variable in the names that reach objects.
    static std::string CheckedName(const json& j, const char* what)
    {
        std::string name = j.at("name").get<std::string>();
        if (name.empty() || name.find('/') != std::string::npos)
            throw LnsError(LNS_E_INVALID_VALUE, std::string("The ") + what + " name \"" + name +
                                                    "\" is empty or holds \"/\", the path separator");
        return name;
    }

    // Tries the name as a path just as given, then the folders in order, and the first hit wins.
    // For "Ombrel1" and the folder "C:\dev" the second attempt is "C:\dev\Ombrel1.xif".
    std::string Locate(const std::string& name)
    {
        if (GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES)
            return name;
        for (const std::string& folder : m_folders) {
            std::string path = folder + "\\" + name + ".xif";
            if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
                return path;
        }
        throw LnsError(LNS_E_INVALID_VALUE, "No interface file \"" + name + "\" in the device folders");
    }

    // Remembers templates by the exact text of the name. A path and a base name for one file are
    // loaded separately, but ImportTemplate brings them together by program ID.
    long Template(const std::string& name)
    {
        auto known = m_templateOfFile.find(name);
        if (known != m_templateOfFile.end())
            return known->second;
        return m_templateOfFile[name] = ImportTemplate(name);
    }

    long ImportTemplate(const std::string& name)
    {
        devfile::DeviceInterface iface;
        try {
            iface = devfile::LoadDeviceInterface(Locate(name));
        } catch (const devfile::FormatError& e) {
            throw LnsError(LNS_E_INVALID_VALUE, e.what());
        }
        // When the program ID is present already, the existing template serves and the interface
        // just read is dropped.
        for (const DeviceTemplate& t : m_network.templates)
            if (t.programId == iface.programId)
                return t.handle;
        DeviceTemplate tpl;
        tpl.handle = m_network.NewHandle();
        tpl.name = iface.deviceName.empty() ? name : iface.deviceName;
        tpl.programId = iface.programId;
        tpl.iface = iface;
        m_network.templates.push_back(tpl);
        m_network.Reindex();
        return tpl.handle;
    }

    Network& m_network;
    const std::vector<std::string>& m_folders;
    std::map<std::string, long> m_templateOfFile;
};

} // namespace

Network NetworkFromDescription(const std::string& text, const std::vector<std::string>& deviceFolders)
{
    try {
        // Must come before the tree is built and walked, as it bounds the recursion in
        // AddSubsystem.
        CheckNesting(text);
        json root = json::parse(text);
        Network network;
        network.name = root.at("network").get<std::string>();
        network.systemName = root.value("system", network.name);
        network.importDirectory = root.value("importDirectory", std::string());
        Builder builder(network, deviceFolders);
        // Parent 0 stands for the top level.
        for (const json& s : Members(root, "subsystems"))
            builder.AddSubsystem(s, 0);
        for (const json& d : Members(root, "devices"))
            builder.AddDevice(d, {});
        network.Reindex();
        return network;
    } catch (const LnsError&) {
        // LnsError is a std::exception too, so without this handler the next one would replace its
        // status and prefix its message.
        throw;
    } catch (const std::exception& e) {
        throw LnsError(LNS_E_INVALID_VALUE, std::string("The network description cannot be read: ") + e.what());
    }
}

} // namespace lnsdb
