/*
 * Describes one network variable and manages its bindings to others. Binding takes two steps:
 * AddTarget checks a pair and records it in net.targets, then Connect moves this variable's
 * pending links to net.connections. Disconnect drops its links from both lists. The object holds a
 * device and index reference plus its store's address, and looks up the definition through Def()
 * when needed.
 */
#include "CLcaNetworkVariable.h"

#include "CLcaAppDevice.h"
#include "CLcaNetworkVariables.h"

#include <algorithm>

namespace lnscom {

CLcaNetworkVariable::CLcaNetworkVariable(Context context, NvRef ref)
    : m_context(context), m_identity{context->store.get(), ref}
{
}

HRESULT STDMETHODCALLTYPE CLcaNetworkVariable::get_Name(BSTR* name)
{
    return Run("LcaNetworkVariable::get_Name", [&] { Require(name); *name = ToBstr(Def().name); });
}

HRESULT STDMETHODCALLTYPE CLcaNetworkVariable::get_Index(short* index)
{
    // The index is known already; Def() is called so that a failing lookup ends the call before a
    // result is written. The getters below do the same.
    return Run("LcaNetworkVariable::get_Index", [&] { Require(index); Def(); *index = static_cast<short>(m_identity.ref.index); });
}

HRESULT STDMETHODCALLTYPE CLcaNetworkVariable::get_OwnerDevice(IDispatch** device)
{
    return Run("LcaNetworkVariable::get_OwnerDevice", [&] {
        Require(device);
        Def();
        *device = new CLcaAppDevice(m_context, m_identity.ref.device);
    });
}

HRESULT STDMETHODCALLTYPE CLcaNetworkVariable::get_Targets(LcaNetworkVariables** targets)
{
    return Run("LcaNetworkVariable::get_Targets", [&] {
        Require(targets);
        Def();
        *targets = new CLcaNetworkVariables(m_context, VariablesOf::Targets, m_identity.ref);
    });
}

HRESULT STDMETHODCALLTYPE CLcaNetworkVariable::get_ConnectedNvs(LcaNetworkVariables** connected)
{
    return Run("LcaNetworkVariable::get_ConnectedNvs", [&] {
        Require(connected);
        Def();
        *connected = new CLcaNetworkVariables(m_context, VariablesOf::Connected, m_identity.ref);
    });
}

HRESULT STDMETHODCALLTYPE CLcaNetworkVariable::AddTarget(LcaNetworkVariable* target)
{
    return Run("LcaNetworkVariable::AddTarget", [&] {
        Require(target);
        void* found = nullptr;
        // Only the private IID_NvIdentity tells that the target is an object of this class;
        // without that proof the cast below would not be valid.
        if (FAILED(target->QueryInterface(IID_NvIdentity, &found)))
            throw LnsError(LNS_E_BINDING, "The target is not a network variable of this network");
        // ExtraInterface returns the pointer as LcaNetworkVariable*, so the void* must go back
        // through that same type before the downcast.
        ComRef<CLcaNetworkVariable> other(static_cast<CLcaNetworkVariable*>(static_cast<LcaNetworkVariable*>(found)), false);
        // References are just device and index numbers, so the same pair can occur in another
        // network; comparing the store addresses keeps links within one.
        if (other->m_identity.store != m_identity.store)
            throw LnsError(LNS_E_BINDING, "The target is not a network variable of this network");
        NvRef otherRef = other->m_identity.ref;
        m_context->Write(lnsdb::Rows::Links(), [&](Network& net) { AddLink(net, m_identity.ref, otherRef); });
    });
}

HRESULT STDMETHODCALLTYPE CLcaNetworkVariable::Connect()
{
    return Run("LcaNetworkVariable::Connect", [&] {
        const NvRef me = m_identity.ref;
        // Links are copied to connections before they are erased from targets, or they would be
        // lost. With pending links to two variables, connections grows by two and both entries
        // leave targets.
        m_context->Write(lnsdb::Rows::Links(), [&](Network& net) {
            Def();
            for (const lnsdb::NvLink& link : net.targets)
                if (Involves(link, me))
                    net.connections.push_back(link);
            net.targets.erase(std::remove_if(net.targets.begin(), net.targets.end(),
                                             [&](const lnsdb::NvLink& l) { return Involves(l, me); }),
                              net.targets.end());
        });
    });
}

// Removes pending and connected links alike, so a variable without any links passes through
// unchanged.
HRESULT STDMETHODCALLTYPE CLcaNetworkVariable::Disconnect()
{
    return Run("LcaNetworkVariable::Disconnect", [&] {
        const NvRef me = m_identity.ref;
        m_context->Write(lnsdb::Rows::Links(), [&](Network& net) {
            Def();
            auto involved = [&](const lnsdb::NvLink& l) { return Involves(l, me); };
            net.connections.erase(std::remove_if(net.connections.begin(), net.connections.end(), involved), net.connections.end());
            net.targets.erase(std::remove_if(net.targets.begin(), net.targets.end(), involved), net.targets.end());
        });
    });
}

void* CLcaNetworkVariable::ExtraInterface(REFIID iid)
{
    // Must stay in step with the cast in AddTarget, which expects exactly this pointer type.
    return iid == IID_NvIdentity ? static_cast<LcaNetworkVariable*>(this) : nullptr;
}

std::vector<std::string> CLcaNetworkVariable::FaultNames()
{
    // Two forms of the name: the bare one and the one qualified by the device, such as
    // "Pump/nvoFlow".
    return {Def().name, m_context->Net().GetDevice(m_identity.ref.device).name + "/" + Def().name};
}

const devfile::NetworkVariableDef& CLcaNetworkVariable::Def()
{
    return m_context->Net().Variable(m_identity.ref);
}

void CLcaNetworkVariable::AddLink(Network& net, const NvRef& a, const NvRef& b)
{
    const devfile::NetworkVariableDef& da = net.Variable(a);
    const devfile::NetworkVariableDef& db = net.Variable(b);
    // A variable compared with itself would also fail the direction test below; checking this
    // first gives the clearer message.
    if (a == b)
        throw LnsError(LNS_E_BINDING, "A network variable cannot be bound to itself");
    if (da.output == db.output)
        throw LnsError(LNS_E_BINDING, "Cannot bind " + da.name + " to " + db.name + ": one must be an output, the other an input");
    if (da.type != db.type)
        throw LnsError(LNS_E_BINDING, "Cannot bind " + da.name + " (" + da.type + ") to " + db.name + " (" + db.type + "): the types differ");
    // The output end is stored first, whichever side the call came from. If a is input {12, 3} and
    // b is output {15, 0}, the link is {15, 0} to {12, 3}.
    lnsdb::NvLink link = da.output ? lnsdb::NvLink{a, b} : lnsdb::NvLink{b, a};
    // Thanks to that fixed order, one comparison also finds a pair that was bound from the other
    // side. Both lists are searched, as an earlier link may be pending or connected.
    auto same = [&](const lnsdb::NvLink& l) { return l.output == link.output && l.input == link.input; };
    if (std::any_of(net.connections.begin(), net.connections.end(), same) ||
        std::any_of(net.targets.begin(), net.targets.end(), same))
        throw LnsError(LNS_E_BINDING, da.name + " and " + db.name + " are bound already");
    net.targets.push_back(link);
}

} // namespace lnscom
