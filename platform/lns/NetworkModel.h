// The network database in memory: system, subsystems, devices, templates, bindings, and the indexes
// that make lookups by handle and by name constant-time.
#pragma once

#include "DeviceInterface.h"
#include "LnsErrors.h"

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace lnsdb {

using devfile::Bytes;

constexpr long kAllSubsystem = 1;         // built-in: every device
constexpr long kUnassignedSubsystem = 2;  // built-in: devices in no user subsystem
constexpr int kSchemaVersion = 1;         // of the JSON form
constexpr int kMaxSubsystemDepth = 64;    // subsystems nest at most this deep
extern const char* const kNoProgramId;    // "0000000000000000": a template not yet imported

std::string Lower(const std::string& text);
// Names compare case-insensitively, as LNS compares them.
bool SameName(const std::string& a, const std::string& b);

struct ComponentApp
{
    long handle = 0;
    std::string name;
    std::string progId;
    std::string description;
    short objectType = 0;
    short isDefault = 0;
    long command = 0;
};

struct DeviceTemplate
{
    long handle = 0;
    std::string name;
    std::string programId = kNoProgramId;
    devfile::DeviceInterface iface;
    std::vector<ComponentApp> apps;
};

struct Subsystem
{
    long handle = 0;
    std::string name;
    long parent = 0;                 // 0: top level
    std::vector<long> children;
    std::vector<long> devices;
};

// An extension record's value: text, number or nothing.
struct ExtensionValue
{
    enum class Kind { Empty, Text, Integer, Real } kind = Kind::Empty;
    std::string text;
    double number = 0.0;
};

struct AppDevice
{
    long handle = 0;
    std::string name;
    long templateHandle = 0;
    std::vector<std::vector<Bytes>> values;                    // per block, per property
    std::vector<std::pair<std::string, ExtensionValue>> extensions;
};

struct NvRef
{
    long device = 0;
    int index = 0;
    bool operator==(const NvRef& o) const { return device == o.device && index == o.index; }
};

struct NvLink
{
    NvRef output;
    NvRef input;
};

class Network
{
public:
    std::string name;
    std::string systemName;
    std::string importDirectory;
    long nextHandle = 16;
    std::map<long, Subsystem> subsystems;     // user subsystems by handle
    std::vector<long> topSubsystems;          // in order
    std::vector<AppDevice> devices;           // in order
    std::vector<DeviceTemplate> templates;    // in order
    std::vector<NvLink> connections;          // bound pairs
    std::vector<NvLink> targets;              // added, not yet connected

    long NewHandle() { return nextHandle++; }

    // Lookups; the Find* return nullptr, the Get* throw LNS_E_NOT_FOUND with a description.
    AppDevice* FindDevice(long handle);
    AppDevice& GetDevice(long handle);
    long FindDeviceByName(const std::string& name) const;     // 0 when none
    Subsystem& GetSubsystem(long handle);
    DeviceTemplate* FindTemplate(long handle);
    DeviceTemplate& GetTemplate(long handle);
    const devfile::DeviceInterface& InterfaceOf(const AppDevice& device);
    const devfile::NetworkVariableDef& Variable(const NvRef& nv);

    // Handles of the user subsystems holding a device, in subsystem order.
    const std::vector<long>& SubsystemsOf(long device);
    std::vector<long> AllSubsystems() const;                  // depth-first, in order
    std::vector<long> UnassignedDevices();
    std::string SubsystemPath(long handle);

    // Rebuilds the indexes after a load or a change of devices or subsystems.
    void Reindex();
    // Why the network cannot be served (a device's values that do not match its interface in count
    // or size, a subsystem tree nested too deep or looping, a reference to nothing), or empty.
    std::string Fault();

    // Adds a device of a template under the given user subsystems; its values are the factory values.
    AppDevice& AddDevice(const std::string& name, long templateHandle, const std::vector<long>& subsystems);
    Subsystem& AddSubsystem(const std::string& name, long parent);

private:
    std::unordered_map<long, std::size_t> m_deviceIndex;
    std::unordered_map<std::string, long> m_deviceByName;
    std::unordered_map<long, std::vector<long>> m_subsystemsOfDevice;
    std::unordered_map<long, std::size_t> m_templateIndex;
};

} // namespace lnsdb
