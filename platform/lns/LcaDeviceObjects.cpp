// Subsystems, app devices and extension records.
#include "LcaCollection.h"
#include "LcaObjects.h"

#include <algorithm>

namespace lnscom {

using lnsdb::LnsError;
using lnsdb::Network;

namespace {

std::string SubsystemName(Network& net, long handle)
{
    if (handle == lnsdb::kAllSubsystem)
        return "All";
    if (handle == lnsdb::kUnassignedSubsystem)
        return "Unassigned";
    return net.GetSubsystem(handle).name;
}

// Holds a handle rather than the subsystem itself and looks it up again on each call, so an answer
// reflects the network as the store gives it then. Once the system is closed the getters fail with
// LNS_E_NOT_OPEN, because Net() refuses.
class CLcaSubsystem : public CLcaObject<LcaSubsystem>
{
public:
    CLcaSubsystem(Context context, long handle) : m_context(context), m_handle(handle) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaSubsystem::get_Name", [&] { Require(name); *name = ToBstr(SubsystemName(m_context->Net(), m_handle)); });
    }
    HRESULT STDMETHODCALLTYPE get_Handle(long* handle) override
    {
        return Run("LcaSubsystem::get_Handle", [&] {
            Require(handle);
            // The name is thrown away; the lookup is made so that an error from it, such as
            // LNS_E_NOT_OPEN, comes before a handle is given out.
            SubsystemName(m_context->Net(), m_handle);
            *handle = m_handle;
        });
    }
    HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) override
    {
        // The built-in groups All and Unassigned give their name as path. The comparison, used in
        // FaultNames too, needs both built-in handles to be at or below kUnassignedSubsystem and
        // stored ones above it.
        return Run("LcaSubsystem::get_Path", [&] {
            Require(path);
            Network& net = m_context->Net();
            *path = ToBstr(m_handle <= lnsdb::kUnassignedSubsystem ? SubsystemName(net, m_handle) : net.SubsystemPath(m_handle));
        });
    }
    HRESULT STDMETHODCALLTYPE get_Subsystems(LcaSubsystems** subsystems) override
    {
        return Run("LcaSubsystem::get_Subsystems", [&] {
            Require(subsystems);
            SubsystemName(m_context->Net(), m_handle);
            *subsystems = NewSubsystems(m_context, SubsystemsOf::Subsystem, m_handle);
        });
    }
    HRESULT STDMETHODCALLTYPE get_AppDevices(LcaAppDevices** devices) override
    {
        return Run("LcaSubsystem::get_AppDevices", [&] {
            Require(devices);
            SubsystemName(m_context->Net(), m_handle);
            *devices = NewAppDevices(m_context, m_handle);
        });
    }

protected:
    // A stored subsystem answers to its name and to its path, so a fault can be aimed at one of
    // several subsystems with the same name. For a built-in group the path entry is empty.
    std::vector<std::string> FaultNames() override
    {
        Network& net = m_context->Net();
        return {SubsystemName(net, m_handle), m_handle > lnsdb::kUnassignedSubsystem ? net.SubsystemPath(m_handle) : ""};
    }

private:
    Context m_context;
    long m_handle;
};

// Keeps where it belongs, not a list: Size, ItemAt and ItemNamed each work the members out anew,
// so subsystems added later show up in an existing collection. The owner handle is read by kind: a
// device for Device, a subsystem for Subsystem, and not used for System.
class CLcaSubsystems : public CLcaCollection<LcaSubsystems, LcaSubsystem>
{
public:
    CLcaSubsystems(Context context, SubsystemsOf kind, long owner)
        : CLcaCollection("LcaSubsystems", "subsystem"), m_context(context), m_kind(kind), m_owner(owner) {}

    HRESULT STDMETHODCALLTYPE ItemByHandle(long handle, LcaSubsystem** item) override
    {
        return Run("LcaSubsystems::ItemByHandle", [&] {
            Require(item);
            *item = nullptr;
            if (!Contains(handle))
                NoHandle(handle);
            *item = new CLcaSubsystem(m_context, handle);
        });
    }

protected:
    long Size() override { return static_cast<long>(Members().size()); }
    LcaSubsystem* ItemAt(long i) override { return new CLcaSubsystem(m_context, Members()[static_cast<std::size_t>(i)]); }
    // The first match in member order wins, so in the system's collection "All" and "Unassigned"
    // lead to the built-in groups.
    LcaSubsystem* ItemNamed(const std::string& name) override
    {
        Network& net = m_context->Net();
        for (long handle : Members())
            if (lnsdb::SameName(SubsystemName(net, handle), name))
                return new CLcaSubsystem(m_context, handle);
        return nullptr;
    }

private:
    std::vector<long> Members()
    {
        Network& net = m_context->Net();
        switch (m_kind) {
        case SubsystemsOf::System: {
            // The built-in groups come first. With three top-level subsystems Count is 5, Item(1)
            // is All, Item(2) is Unassigned and Item(3) is the first top-level one.
            std::vector<long> members{lnsdb::kAllSubsystem, lnsdb::kUnassignedSubsystem};
            members.insert(members.end(), net.topSubsystems.begin(), net.topSubsystems.end());
            return members;
        }
        case SubsystemsOf::Device:
            net.GetDevice(m_owner);
            return net.SubsystemsOf(m_owner);
        default:
            if (m_owner == lnsdb::kAllSubsystem)
                return net.AllSubsystems();
            if (m_owner == lnsdb::kUnassignedSubsystem)
                return {};
            return net.GetSubsystem(m_owner).children;
        }
    }

    // For All a lookup in the subsystem table answers without building the full list; the other
    // cases search the same members that Count and Item use.
    bool Contains(long handle)
    {
        Network& net = m_context->Net();
        if (m_kind == SubsystemsOf::Subsystem && m_owner == lnsdb::kAllSubsystem)
            return net.subsystems.count(handle) != 0;
        std::vector<long> members = Members();
        return std::find(members.begin(), members.end(), handle) != members.end();
    }

    Context m_context;
    SubsystemsOf m_kind;
    long m_owner;
};


// Refers to its record by device handle and name. A position or a pointer into the device's list
// would not do, since it could go stale when the list changes.
class CLcaExtension : public CLcaObject<LcaExtension>
{
public:
    CLcaExtension(Context context, long device, const std::string& name) : m_context(context), m_device(device), m_name(name) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        // Value is called for its check alone: a record that has gone gives LNS_E_NOT_FOUND
        // instead of the name kept here.
        return Run("LcaExtension::get_Name", [&] { Require(name); Value(m_context->Net()); *name = ToBstr(m_name); });
    }
    HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override
    {
        return Run("LcaExtension::get_Value", [&] {
            Require(value);
            // A record holding neither text nor number leaves the result as VT_EMPTY. VariantInit
            // overwrites without freeing, so the caller must not pass in a VARIANT that still owns
            // something.
            VariantInit(value);
            const lnsdb::ExtensionValue& v = Value(m_context->Net());
            if (v.kind == lnsdb::ExtensionValue::Kind::Text) {
                V_VT(value) = VT_BSTR;
                V_BSTR(value) = ToBstr(v.text);
            } else if (v.kind == lnsdb::ExtensionValue::Kind::Integer) {
                V_VT(value) = VT_I4;
                V_I4(value) = static_cast<LONG>(v.number);
            } else if (v.kind == lnsdb::ExtensionValue::Kind::Real) {
                V_VT(value) = VT_R8;
                V_R8(value) = v.number;
            }
        });
    }
    HRESULT STDMETHODCALLTYPE put_Value(VARIANT value) override
    {
        return Run("LcaExtension::put_Value", [&] {
            lnsdb::ExtensionValue v = Convert(value);
            m_context->Write([&](Network& net) { Value(net) = v; });
        });
    }

protected:
    // A fault can name the record on whichever device it is, or on one device: a record Notes on
    // FCU 11 answers to "Notes" and "FCU 11/Notes".
    std::vector<std::string> FaultNames() override
    {
        return {m_name, m_context->Net().GetDevice(m_device).name + "/" + m_name};
    }

private:
    // The reference points into the network passed in, so it has to be used at once and not kept
    // for a later call.
    lnsdb::ExtensionValue& Value(Network& net)
    {
        for (auto& [name, value] : net.GetDevice(m_device).extensions)
            if (lnsdb::SameName(name, m_name))
                return value;
        throw LnsError(LNS_E_NOT_FOUND, "The extension record \"" + m_name + "\" does not exist");
    }

    static lnsdb::ExtensionValue Convert(const VARIANT& in)
    {
        // Script clients often pass a variable as a VARIANT pointing to another VARIANT; one such
        // level is taken off here.
        const VARIANT* value = V_VT(&in) == (VT_VARIANT | VT_BYREF) ? V_VARIANTREF(&in) : &in;
        lnsdb::ExtensionValue v;
        VARIANT converted;
        VariantInit(&converted);
        // Dropping VT_BYREF lets a value and a reference to it share a case; VariantChangeType
        // follows the reference. Arrays and other types not listed, such as VT_I8 and VT_DATE, end
        // in LNS_E_INVALID_VALUE.
        switch (V_VT(value) & ~VT_BYREF) {
        case VT_EMPTY:
        case VT_NULL:
            return v;
        case VT_BSTR:
            VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_BSTR);
            v.kind = lnsdb::ExtensionValue::Kind::Text;
            v.text = FromBstr(V_BSTR(&converted));
            // VariantChangeType made its own copy of the string, which has to be freed once the
            // text is taken over. The number cases own nothing to free.
            VariantClear(&converted);
            return v;
        // A Boolean is kept as a number: VARIANT_TRUE becomes -1 and is read back as VT_I4, not
        // VT_BOOL.
        case VT_I1: case VT_I2: case VT_I4: case VT_UI1: case VT_UI2: case VT_UI4: case VT_INT: case VT_UINT: case VT_BOOL:
            VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_I4);
            v.kind = lnsdb::ExtensionValue::Kind::Integer;
            v.number = V_I4(&converted);
            return v;
        case VT_R4: case VT_R8:
            VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_R8);
            v.kind = lnsdb::ExtensionValue::Kind::Real;
            v.number = V_R8(&converted);
            return v;
        default:
            throw LnsError(LNS_E_INVALID_VALUE, "An extension record holds a text, a number or nothing");
        }
    }

    Context m_context;
    long m_device;
    std::string m_name;
};

class CLcaExtensions : public CLcaCollection<LcaExtensions, LcaExtension>
{
public:
    CLcaExtensions(Context context, long device) : CLcaCollection("LcaExtensions", "extension record"), m_context(context), m_device(device) {}

    HRESULT STDMETHODCALLTYPE Add(BSTR name, LcaExtension** item) override
    {
        return Run("LcaExtensions::Add", [&] {
            Require(item);
            *item = nullptr;
            std::string text = FromBstr(name);
            if (text.empty())
                throw LnsError(LNS_E_INVALID_VALUE, "An extension record needs a name");
            m_context->Write([&](Network& net) {
                lnsdb::AppDevice& device = net.GetDevice(m_device);
                // Names are compared as ItemNamed compares them, since of two records with
                // matching names the second could not be reached by name.
                for (const auto& entry : device.extensions)
                    if (lnsdb::SameName(entry.first, text))
                        throw LnsError(LNS_E_EXISTS, "The extension record \"" + text + "\" exists already");
                device.extensions.emplace_back(text, lnsdb::ExtensionValue());
            });
            *item = new CLcaExtension(m_context, m_device, text);
        });
    }

protected:
    long Size() override { return static_cast<long>(m_context->Net().GetDevice(m_device).extensions.size()); }
    LcaExtension* ItemAt(long i) override
    {
        return new CLcaExtension(m_context, m_device, m_context->Net().GetDevice(m_device).extensions[static_cast<std::size_t>(i)].first);
    }
    LcaExtension* ItemNamed(const std::string& name) override
    {
        for (const auto& entry : m_context->Net().GetDevice(m_device).extensions)
            if (lnsdb::SameName(entry.first, name))
                return new CLcaExtension(m_context, m_device, entry.first);
        return nullptr;
    }

private:
    Context m_context;
    long m_device;
};

class CLcaAppDevice : public CLcaObject<LcaAppDevice>
{
public:
    CLcaAppDevice(Context context, long handle) : m_context(context), m_handle(handle) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaAppDevice::get_Name", [&] { Require(name); *name = ToBstr(Device().name); });
    }
    HRESULT STDMETHODCALLTYPE get_Handle(long* handle) override
    {
        return Run("LcaAppDevice::get_Handle", [&] { Require(handle); *handle = Device().handle; });
    }
    HRESULT STDMETHODCALLTYPE get_ProgramId(BSTR* programId) override
    {
        // The program ID belongs to the device's template, so devices that share a template give
        // the same one.
        return Run("LcaAppDevice::get_ProgramId", [&] {
            Require(programId);
            *programId = ToBstr(m_context->Net().GetTemplate(Device().templateHandle).programId);
        });
    }
    HRESULT STDMETHODCALLTYPE get_Interface(LcaInterface** item) override
    {
        return Run("LcaAppDevice::get_Interface", [&] { Require(item); Device(); *item = NewInterface(m_context, m_handle); });
    }
    HRESULT STDMETHODCALLTYPE get_Extensions(LcaExtensions** extensions) override
    {
        return Run("LcaAppDevice::get_Extensions", [&] { Require(extensions); Device(); *extensions = new CLcaExtensions(m_context, m_handle); });
    }
    HRESULT STDMETHODCALLTYPE get_Subsystems(LcaSubsystems** subsystems) override
    {
        return Run("LcaAppDevice::get_Subsystems", [&] {
            Require(subsystems);
            Device();
            *subsystems = NewSubsystems(m_context, SubsystemsOf::Device, m_handle);
        });
    }

protected:
    std::vector<std::string> FaultNames() override { return {Device().name}; }

private:
    lnsdb::AppDevice& Device() { return m_context->Net().GetDevice(m_handle); }

    Context m_context;
    long m_handle;
};

// Size, ItemAt and Holds split into the same three cases: all devices, devices in no subsystem,
// and devices of one subsystem. A change to one case has to be made in all three, or Count, Item
// and ItemByHandle will disagree.
class CLcaAppDevices : public CLcaCollection<LcaAppDevices, LcaAppDevice>
{
public:
    CLcaAppDevices(Context context, long subsystem) : CLcaCollection("LcaAppDevices", "app device"), m_context(context), m_subsystem(subsystem) {}

    HRESULT STDMETHODCALLTYPE ItemByHandle(long handle, LcaAppDevice** item) override
    {
        return Run("LcaAppDevices::ItemByHandle", [&] {
            Require(item);
            *item = nullptr;
            if (!Holds(m_context->Net(), handle))
                NoHandle(handle);
            *item = new CLcaAppDevice(m_context, handle);
        });
    }

protected:
    long Size() override
    {
        Network& net = m_context->Net();
        if (m_subsystem == lnsdb::kAllSubsystem)
            return static_cast<long>(net.devices.size());
        if (m_subsystem == lnsdb::kUnassignedSubsystem)
            return static_cast<long>(net.UnassignedDevices().size());
        return static_cast<long>(net.GetSubsystem(m_subsystem).devices.size());
    }
    LcaAppDevice* ItemAt(long i) override
    {
        Network& net = m_context->Net();
        std::size_t at = static_cast<std::size_t>(i);
        long handle = m_subsystem == lnsdb::kAllSubsystem          ? net.devices[at].handle
                      : m_subsystem == lnsdb::kUnassignedSubsystem ? net.UnassignedDevices()[at]
                                                                   : net.GetSubsystem(m_subsystem).devices[at];
        return new CLcaAppDevice(m_context, handle);
    }
    LcaAppDevice* ItemNamed(const std::string& name) override
    {
        Network& net = m_context->Net();
        // The search covers the whole network and Holds then narrows it down, so a device of
        // another subsystem gives nullptr, which get_Item reports as not found. Handle 0 means no
        // device has the name.
        long handle = net.FindDeviceByName(name);
        return handle && Holds(net, handle) ? new CLcaAppDevice(m_context, handle) : nullptr;
    }

private:
    bool Holds(Network& net, long handle)
    {
        // The existence check comes first because the All case accepts whatever gets past it.
        if (!net.FindDevice(handle))
            return false;
        const std::vector<long>& holders = net.SubsystemsOf(handle);
        if (m_subsystem == lnsdb::kAllSubsystem)
            return true;
        // A device may be in several subsystems. One listed in two is held by both and by All, but
        // not by Unassigned.
        if (m_subsystem == lnsdb::kUnassignedSubsystem)
            return holders.empty();
        return std::find(holders.begin(), holders.end(), m_subsystem) != holders.end();
    }

    Context m_context;
    long m_subsystem;
};

} // namespace

// The classes above are visible only in this file, so code elsewhere makes them through these
// functions. They store the handle unchecked; it is first looked up when the new object is called.
LcaSubsystems* NewSubsystems(Context context, SubsystemsOf kind, long owner)
{
    return new CLcaSubsystems(context, kind, owner);
}

LcaSubsystem* NewSubsystem(Context context, long handle)
{
    return new CLcaSubsystem(context, handle);
}

LcaAppDevices* NewAppDevices(Context context, long subsystem)
{
    return new CLcaAppDevices(context, subsystem);
}

LcaAppDevice* NewAppDevice(Context context, long handle)
{
    return new CLcaAppDevice(context, handle);
}

LcaExtensions* NewExtensions(Context context, long device)
{
    return new CLcaExtensions(context, device);
}

} // namespace lnscom
