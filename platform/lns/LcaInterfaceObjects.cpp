// A device's interface: functional blocks, configuration properties and network variables.
#include "LcaCollection.h"
#include "LcaObjects.h"

#include <algorithm>

namespace lnscom {

using lnsdb::LnsError;
using lnsdb::Network;
using lnsdb::NvRef;

namespace {

// Private interface id answered only by this file's network variables (with the object itself), so that
// AddTarget can tell which variable it was given. {8E3C6A10-5D21-4F7B-9C11-2A60B0C4D1F0}
const IID IID_NvIdentity = {0x8e3c6a10, 0x5d21, 0x4f7b, {0x9c, 0x11, 0x2a, 0x60, 0xb0, 0xc4, 0xd1, 0xf0}};
// Identity that AddTarget compares between two variable objects. The ref alone is not enough,
// since device 3, index 0 can exist in two networks; the store pointer tells them apart. The
// pointer owns nothing: the object's m_context holds the store.
struct NvIdentity
{
    const lnsdb::NetworkStore* store;
    NvRef ref;
};

// Checks both indexes before the vectors are indexed, so a stale block or index ends in
// LNS_E_NOT_FOUND. With 2 blocks, block 2 fails the first test and iface.blocks[2] is not
// evaluated. The reference points into the device's interface, so do not keep it across changes to
// the network.
const devfile::ConfigPropertyDef& PropertyDef(Network& net, long device, std::size_t block, std::size_t index)
{
    const devfile::DeviceInterface& iface = net.InterfaceOf(net.GetDevice(device));
    if (block >= iface.blocks.size() || index >= iface.blocks[block].properties.size())
        throw LnsError(LNS_E_NOT_FOUND, "The configuration property does not exist");
    return iface.blocks[block].properties[index];
}

// One configuration property, held as device handle plus block and property index instead of a
// pointer, so that each access looks it up in the current network. Reads go through Raw and writes
// through Store; the formatted members convert between bytes and text with m_format.
class CLcaConfigProperty : public CLcaObject<LcaConfigProperty>
{
public:
    CLcaConfigProperty(Context context, long device, std::size_t block, std::size_t index)
        : m_context(context), m_device(device), m_block(block), m_index(index)
    {
        // Def also serves as the existence check: for an index out of range it throws here, so no
        // object is created for a missing property.
        m_format = Def().format;
    }

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaConfigProperty::get_Name", [&] { Require(name); *name = ToBstr(Def().typeName); });
    }
    HRESULT STDMETHODCALLTYPE get_RawValue(VARIANT* value) override
    {
        return Run("LcaConfigProperty::get_RawValue", [&] {
            Require(value);
            // Comes before the lookup, so a failed read leaves the caller an empty VARIANT and not
            // an uninitialised one.
            VariantInit(value);
            const lnsdb::Bytes raw = Raw();
            // A byte vector with lower bound 0: 4 stored bytes give indexes 0 to 3. The caller
            // owns it once it is in the VARIANT, whose type is set only after the bytes are
            // copied.
            SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(raw.size()));
            if (!array)
                throw std::bad_alloc();
            void* data = nullptr;
            SafeArrayAccessData(array, &data);
            std::copy(raw.begin(), raw.end(), static_cast<unsigned char*>(data));
            SafeArrayUnaccessData(array);
            V_VT(value) = VT_ARRAY | VT_UI1;
            V_ARRAY(value) = array;
        });
    }
    HRESULT STDMETHODCALLTYPE put_RawValue(VARIANT value) override
    {
        return Run("LcaConfigProperty::put_RawValue", [&] { Store(BytesOf(value)); });
    }
    HRESULT STDMETHODCALLTYPE get_ValueFormat(BSTR* format) override
    {
        return Run("LcaConfigProperty::get_ValueFormat", [&] { Require(format); Def(); *format = ToBstr(m_format); });
    }
    HRESULT STDMETHODCALLTYPE put_ValueFormat(BSTR format) override
    {
        // Changes this object alone: neither the network nor another object for the same property
        // sees the new format. An unknown name is refused before m_format is touched, because the
        // formatted members rely on m_format naming a format of the device.
        return Run("LcaConfigProperty::put_ValueFormat", [&] {
            std::string name = FromBstr(format);
            if (!Iface().FindFormat(name))
                throw LnsError(LNS_E_INVALID_VALUE, "The device defines no value format \"" + name + "\"");
            m_format = name;
        });
    }
    HRESULT STDMETHODCALLTYPE get_FormattedValue(VARIANT* value) override
    {
        return Run("LcaConfigProperty::get_FormattedValue", [&] {
            Require(value);
            VariantInit(value);
            std::string text = devfile::FormatValue(*Iface().FindFormat(m_format), Raw());
            V_VT(value) = VT_BSTR;
            V_BSTR(value) = ToBstr(text);
        });
    }
    HRESULT STDMETHODCALLTYPE put_FormattedValue(VARIANT value) override
    {
        // Goes from VARIANT to text, to bytes, to Store. The conversion lets a caller pass a
        // number too: 21 becomes "21" and is then parsed by the current format.
        return Run("LcaConfigProperty::put_FormattedValue", [&] {
            VARIANT text;
            VariantInit(&text);
            if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
                throw LnsError(LNS_E_INVALID_VALUE, "A formatted value is a text");
            std::string formatted = FromBstr(V_BSTR(&text));
            VariantClear(&text);
            try {
                Store(devfile::ParseValue(*Iface().FindFormat(m_format), formatted, Def().factory.size()));
            } catch (const devfile::FormatError& e) {
                // Adds the property and format names to the parser's message. An LnsError from
                // Store passes this handler by and keeps its own status.
                throw LnsError(LNS_E_INVALID_VALUE, Def().typeName + " (" + m_format + "): " + e.what());
            }
        });
    }

protected:
    std::vector<std::string> FaultNames() override
    {
        return {Def().typeName, m_context->Net().GetDevice(m_device).name + "/" + Def().typeName};
    }

private:
    const devfile::ConfigPropertyDef& Def() { return PropertyDef(m_context->Net(), m_device, m_block, m_index); }
    const devfile::DeviceInterface& Iface() { Network& net = m_context->Net(); return net.InterfaceOf(net.GetDevice(m_device)); }
    // Calls Def for its bounds check before indexing the values, which are laid out by block and
    // property like the interface. Returns a copy, which later changes to the network do not
    // affect.
    lnsdb::Bytes Raw()
    {
        Def();
        return m_context->Net().GetDevice(m_device).values[m_block][m_index];
    }

    // Accepts a byte array directly, by reference, or behind one level of VARIANT reference.
    // Another type leaves array null and ends in the same error as an array with several
    // dimensions.
    lnsdb::Bytes BytesOf(const VARIANT& in)
    {
        const VARIANT* value = V_VT(&in) == (VT_VARIANT | VT_BYREF) ? V_VARIANTREF(&in) : &in;
        SAFEARRAY* array = nullptr;
        if (V_VT(value) == (VT_ARRAY | VT_UI1))
            array = V_ARRAY(value);
        else if (V_VT(value) == (VT_ARRAY | VT_UI1 | VT_BYREF))
            array = *V_ARRAYREF(value);
        if (!array || SafeArrayGetDim(array) != 1)
            throw LnsError(LNS_E_INVALID_VALUE, "A raw value is a one-dimensional array of bytes");
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(array, 1, &lower);
        SafeArrayGetUBound(array, 1, &upper);
        // The bounds need not start at 0: 0 to 3 and 1 to 4 both give 4 bytes, and an empty array
        // with bounds 0 to -1 gives 0. The length must equal that of the factory value, so a raw
        // write cannot change a property's size.
        std::size_t length = static_cast<std::size_t>(upper - lower + 1);
        std::size_t size = Def().factory.size();
        if (length != size)
            throw LnsError(LNS_E_INVALID_VALUE, "The raw value of " + Def().typeName + " must have " + std::to_string(size) +
                                                    " bytes, not " + std::to_string(length));
        void* data = nullptr;
        if (FAILED(SafeArrayAccessData(array, &data)))
            throw LnsError(LNS_E_INVALID_VALUE, "The raw value cannot be read");
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        lnsdb::Bytes raw(bytes, bytes + length);
        // Undoes the lock taken by SafeArrayAccessData. The bytes are copied out first, because
        // data must not be used afterwards.
        SafeArrayUnaccessData(array);
        return raw;
    }

    void Store(const lnsdb::Bytes& raw)
    {
        // Both setters end here. The lookup is repeated on the network handed to the callback, so
        // a property that is gone throws before values is indexed.
        m_context->Write([&](Network& net) {
            PropertyDef(net, m_device, m_block, m_index);
            net.GetDevice(m_device).values[m_block][m_index] = raw;
        });
    }

    Context m_context;
    long m_device;
    std::size_t m_block;
    std::size_t m_index;
    std::string m_format;
};

// Properties of one block, read from the interface on each call. Two requests for the same
// property give two objects, each with its own value format.
class CLcaConfigProperties : public CLcaCollection<LcaConfigProperties, LcaConfigProperty>
{
public:
    CLcaConfigProperties(Context context, long device, std::size_t block)
        : CLcaCollection("LcaConfigProperties", "configuration property"), m_context(context), m_device(device), m_block(block) {}

protected:
    long Size() override { return static_cast<long>(Block().properties.size()); }
    LcaConfigProperty* ItemAt(long i) override { return new CLcaConfigProperty(m_context, m_device, m_block, static_cast<std::size_t>(i)); }
    LcaConfigProperty* ItemNamed(const std::string& name) override
    {
        const std::vector<devfile::ConfigPropertyDef>& properties = Block().properties;
        for (std::size_t i = 0; i < properties.size(); ++i)
            if (lnsdb::SameName(properties[i].typeName, name))
                return new CLcaConfigProperty(m_context, m_device, m_block, i);
        return nullptr;
    }

private:
    const devfile::FunctionalBlockDef& Block()
    {
        Network& net = m_context->Net();
        return net.InterfaceOf(net.GetDevice(m_device)).blocks.at(m_block);
    }

    Context m_context;
    long m_device;
    std::size_t m_block;
};

class CLcaFunctionalBlock : public CLcaObject<LcaFunctionalBlock>
{
public:
    CLcaFunctionalBlock(Context context, long device, std::size_t block) : m_context(context), m_device(device), m_block(block) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaFunctionalBlock::get_Name", [&] {
            Require(name);
            // Read again on each call. A block index past the end makes at() throw
            // std::out_of_range, which Run reports as E_FAIL, unlike the LNS_E_NOT_FOUND of
            // PropertyDef.
            Network& net = m_context->Net();
            *name = ToBstr(net.InterfaceOf(net.GetDevice(m_device)).blocks.at(m_block).name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_ConfigProperties(LcaConfigProperties** properties) override
    {
        return Run("LcaFunctionalBlock::get_ConfigProperties", [&] {
            Require(properties);
            *properties = new CLcaConfigProperties(m_context, m_device, m_block);
        });
    }

private:
    Context m_context;
    long m_device;
    std::size_t m_block;
};

class CLcaFunctionalBlocks : public CLcaCollection<LcaFunctionalBlocks, LcaFunctionalBlock>
{
public:
    CLcaFunctionalBlocks(Context context, long device) : CLcaCollection("LcaFunctionalBlocks", "functional block"), m_context(context), m_device(device) {}

protected:
    long Size() override { return static_cast<long>(Blocks().size()); }
    LcaFunctionalBlock* ItemAt(long i) override { return new CLcaFunctionalBlock(m_context, m_device, static_cast<std::size_t>(i)); }
    LcaFunctionalBlock* ItemNamed(const std::string& name) override
    {
        const std::vector<devfile::FunctionalBlockDef>& blocks = Blocks();
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (lnsdb::SameName(blocks[i].name, name))
                return new CLcaFunctionalBlock(m_context, m_device, i);
        return nullptr;
    }

private:
    const std::vector<devfile::FunctionalBlockDef>& Blocks()
    {
        Network& net = m_context->Net();
        return net.InterfaceOf(net.GetDevice(m_device)).blocks;
    }

    Context m_context;
    long m_device;
};

// A link concerns a variable at either end, so Connect, Disconnect and the variable lists work the
// same from the output and from the input side.
bool Involves(const lnsdb::NvLink& link, const NvRef& nv) { return link.output == nv || link.input == nv; }
// Expects a link for which Involves is true. For a link from output A to input B it gives B for A
// and A for B; for an unrelated variable it would give the output.
NvRef OtherEnd(const lnsdb::NvLink& link, const NvRef& nv) { return link.output == nv ? link.input : link.output; }

// One network variable, found by device handle and index on each call. Binding takes two steps:
// AddTarget puts a checked link into net.targets, and Connect moves this variable's links to
// net.connections. Disconnect removes them from both lists.
class CLcaNetworkVariable : public CLcaObject<LcaNetworkVariable>
{
public:
    CLcaNetworkVariable(Context context, NvRef ref) : m_context(context), m_identity{context->store.get(), ref} {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaNetworkVariable::get_Name", [&] { Require(name); *name = ToBstr(Def().name); });
    }
    HRESULT STDMETHODCALLTYPE get_Index(short* index) override
    {
        return Run("LcaNetworkVariable::get_Index", [&] { Require(index); Def(); *index = static_cast<short>(m_identity.ref.index); });
    }
    HRESULT STDMETHODCALLTYPE get_OwnerDevice(IDispatch** device) override
    {
        return Run("LcaNetworkVariable::get_OwnerDevice", [&] {
            Require(device);
            Def();
            *device = NewAppDevice(m_context, m_identity.ref.device);
        });
    }
    HRESULT STDMETHODCALLTYPE get_Targets(LcaNetworkVariables** targets) override
    {
        return Run("LcaNetworkVariable::get_Targets", [&] {
            Require(targets);
            Def();
            *targets = NewNetworkVariables(m_context, VariablesOf::Targets, m_identity.ref);
        });
    }
    HRESULT STDMETHODCALLTYPE get_ConnectedNvs(LcaNetworkVariables** connected) override
    {
        return Run("LcaNetworkVariable::get_ConnectedNvs", [&] {
            Require(connected);
            Def();
            *connected = NewNetworkVariables(m_context, VariablesOf::Connected, m_identity.ref);
        });
    }
    HRESULT STDMETHODCALLTYPE AddTarget(LcaNetworkVariable* target) override
    {
        return Run("LcaNetworkVariable::AddTarget", [&] {
            Require(target);
            void* found = nullptr;
            // Asks by the private id instead of casting at once, because a caller may pass its own
            // implementation of LcaNetworkVariable, and the static_cast below is valid only for a
            // CLcaNetworkVariable.
            if (FAILED(target->QueryInterface(IID_NvIdentity, &found)))
                throw LnsError(LNS_E_BINDING, "The target is not a network variable of this network");
            // ExtraInterface made the void pointer from an LcaNetworkVariable pointer, so it is
            // cast back through that type first. QueryInterface returned a counted reference;
            // false makes ComRef adopt it without another AddRef and release it at the end, also
            // when an exception follows.
            ComRef<CLcaNetworkVariable> other(static_cast<CLcaNetworkVariable*>(static_cast<LcaNetworkVariable*>(found)), false);
            if (other->m_identity.store != m_identity.store)
                throw LnsError(LNS_E_BINDING, "The target is not a network variable of this network");
            NvRef otherRef = other->m_identity.ref;
            m_context->Write([&](Network& net) { AddLink(net, m_identity.ref, otherRef); });
        });
    }
    HRESULT STDMETHODCALLTYPE Connect() override
    {
        return Run("LcaNetworkVariable::Connect", [&] {
            const NvRef me = m_identity.ref;
            m_context->Write([&](Network& net) {
                Def();
                // Links are copied first and erased after, as the erase would lose them. With
                // pending links A-B, A-C and D-E, Connect on A moves A-B and A-C and leaves D-E
                // pending. With nothing pending the call changes nothing and succeeds.
                for (const lnsdb::NvLink& link : net.targets)
                    if (Involves(link, me))
                        net.connections.push_back(link);
                net.targets.erase(std::remove_if(net.targets.begin(), net.targets.end(),
                                                 [&](const lnsdb::NvLink& l) { return Involves(l, me); }),
                                  net.targets.end());
            });
        });
    }
    HRESULT STDMETHODCALLTYPE Disconnect() override
    {
        return Run("LcaNetworkVariable::Disconnect", [&] {
            const NvRef me = m_identity.ref;
            m_context->Write([&](Network& net) {
                Def();
                // Matches pending and connected links alike, whichever end this variable is.
                // Having no link is not an error.
                auto involved = [&](const lnsdb::NvLink& l) { return Involves(l, me); };
                net.connections.erase(std::remove_if(net.connections.begin(), net.connections.end(), involved), net.connections.end());
                net.targets.erase(std::remove_if(net.targets.begin(), net.targets.end(), involved), net.targets.end());
            });
        });
    }

protected:
    void* ExtraInterface(REFIID iid) override
    {
        return iid == IID_NvIdentity ? static_cast<LcaNetworkVariable*>(this) : nullptr;
    }
    std::vector<std::string> FaultNames() override
    {
        return {Def().name, m_context->Net().GetDevice(m_identity.ref.device).name + "/" + Def().name};
    }

private:
    const devfile::NetworkVariableDef& Def() { return m_context->Net().Variable(m_identity.ref); }

    // The checks run before the only change, so a refused link leaves the target list as it was.
    static void AddLink(Network& net, const NvRef& a, const NvRef& b)
    {
        const devfile::NetworkVariableDef& da = net.Variable(a);
        const devfile::NetworkVariableDef& db = net.Variable(b);
        // Must precede the direction test: a variable has the same direction as itself and would
        // otherwise get the message about outputs and inputs.
        if (a == b)
            throw LnsError(LNS_E_BINDING, "A network variable cannot be bound to itself");
        if (da.output == db.output)
            throw LnsError(LNS_E_BINDING, "Cannot bind " + da.name + " to " + db.name + ": one must be an output, the other an input");
        if (da.type != db.type)
            throw LnsError(LNS_E_BINDING, "Cannot bind " + da.name + " (" + da.type + ") to " + db.name + " (" + db.type + "): the types differ");
        // The output goes first whichever side the call came from: with a an input and b an
        // output, the link is {b, a}. Binding B to A after A to B thus produces an equal link,
        // which the duplicate test catches.
        lnsdb::NvLink link = da.output ? lnsdb::NvLink{a, b} : lnsdb::NvLink{b, a};
        auto same = [&](const lnsdb::NvLink& l) { return l.output == link.output && l.input == link.input; };
        if (std::any_of(net.connections.begin(), net.connections.end(), same) ||
            std::any_of(net.targets.begin(), net.targets.end(), same))
            throw LnsError(LNS_E_BINDING, da.name + " and " + db.name + " are bound already");
        net.targets.push_back(link);
    }

    Context m_context;
    NvIdentity m_identity;
};

// A live view, not a snapshot: Size, ItemAt and ItemNamed each rebuild the list through Members. A
// position holds only until the links change; after Connect on the owner, its Targets view is
// empty and its Connected view has gained those items.
class CLcaNetworkVariables : public CLcaCollection<LcaNetworkVariables, LcaNetworkVariable>
{
public:
    CLcaNetworkVariables(Context context, VariablesOf kind, NvRef owner)
        : CLcaCollection("LcaNetworkVariables", "network variable"), m_context(context), m_kind(kind), m_owner(owner) {}

protected:
    long Size() override { return static_cast<long>(Members().size()); }
    LcaNetworkVariable* ItemAt(long i) override { return new CLcaNetworkVariable(m_context, Members()[static_cast<std::size_t>(i)]); }
    LcaNetworkVariable* ItemNamed(const std::string& name) override
    {
        Network& net = m_context->Net();
        // Bound variables can sit on different devices and share a name; the first in list order
        // is returned.
        for (const NvRef& ref : Members())
            if (lnsdb::SameName(net.Variable(ref).name, name))
                return new CLcaNetworkVariable(m_context, ref);
        return nullptr;
    }

private:
    std::vector<NvRef> Members()
    {
        Network& net = m_context->Net();
        std::vector<NvRef> members;
        if (m_kind == VariablesOf::Device) {
            // For a device, m_owner.index plays no part: 3 variables give the references with
            // indexes 0, 1 and 2.
            std::size_t count = net.InterfaceOf(net.GetDevice(m_owner.device)).variables.size();
            for (std::size_t i = 0; i < count; ++i)
                members.push_back({m_owner.device, static_cast<int>(i)});
            return members;
        }
        // Takes the far end of each link that touches the owner. For links 1.0 to 2.0 and 1.0 to
        // 3.1 (device.index), owner 1.0 has the members 2.0 and 3.1, while owner 3.1 has just 1.0.
        for (const lnsdb::NvLink& link : m_kind == VariablesOf::Targets ? net.targets : net.connections)
            if (Involves(link, m_owner))
                members.push_back(OtherEnd(link, m_owner));
        return members;
    }

    Context m_context;
    VariablesOf m_kind;
    NvRef m_owner;
};

class CLcaInterface : public CLcaObject<LcaInterface>
{
public:
    CLcaInterface(Context context, long device) : m_context(context), m_device(device) {}

    HRESULT STDMETHODCALLTYPE get_FunctionalBlocks(LcaFunctionalBlocks** blocks) override
    {
        return Run("LcaInterface::get_FunctionalBlocks", [&] {
            Require(blocks);
            // Called for its check of the handle: an error from it reaches the caller here and not
            // at the first use of the collection.
            m_context->Net().GetDevice(m_device);
            *blocks = new CLcaFunctionalBlocks(m_context, m_device);
        });
    }
    HRESULT STDMETHODCALLTYPE get_NetworkVariables(LcaNetworkVariables** variables) override
    {
        return Run("LcaInterface::get_NetworkVariables", [&] {
            Require(variables);
            m_context->Net().GetDevice(m_device);
            *variables = new CLcaNetworkVariables(m_context, VariablesOf::Device, NvRef{m_device, 0});
        });
    }

private:
    Context m_context;
    long m_device;
};

} // namespace

LcaInterface* NewInterface(Context context, long device)
{
    return new CLcaInterface(context, device);
}

LcaNetworkVariables* NewNetworkVariables(Context context, VariablesOf kind, NvRef owner)
{
    return new CLcaNetworkVariables(context, kind, owner);
}

} // namespace lnscom
