/*
 * Lists network variables from one of three sources: a device's interface, or the pending or
 * connected links of one variable. Members() builds the list of references anew for each call, so
 * positions can shift when links are added or removed between calls.
 */
#include "CLcaNetworkVariables.h"

#include "CLcaNetworkVariable.h"
#include "LcaModelAccess.h"

namespace lnscom {

CLcaNetworkVariables::CLcaNetworkVariables(Context context, VariablesOf kind, NvRef owner)
    : CLcaCollection("LcaNetworkVariables", "network variable"), m_context(context), m_kind(kind), m_owner(owner)
{
}

long CLcaNetworkVariables::Size()
{
    return static_cast<long>(Members().size());
}

LcaNetworkVariable* CLcaNetworkVariables::ItemAt(long i)
{
    // The list is temporary, but the reference is handed to the new object before it goes away.
    return new CLcaNetworkVariable(m_context, Members()[static_cast<std::size_t>(i)]);
}

LcaNetworkVariable* CLcaNetworkVariables::ItemNamed(const std::string& name)
{
    Network& net = m_context->Net();
    for (const NvRef& ref : Members())
        if (lnsdb::SameName(net.Variable(ref).name, name))
            return new CLcaNetworkVariable(m_context, ref);
    return nullptr;
}

std::vector<NvRef> CLcaNetworkVariables::Members()
{
    Network& net = m_context->Net();
    std::vector<NvRef> members;
    if (m_kind == VariablesOf::Device) {
        std::size_t count = net.InterfaceOf(net.GetDevice(m_owner.device)).variables.size();
        // An interface with three variables gives the indexes 0, 1 and 2, each paired with the
        // owner's device.
        for (std::size_t i = 0; i < count; ++i)
            members.push_back({m_owner.device, static_cast<int>(i)});
        return members;
    }
    // From a link that involves the owner, the variable at the other end is listed, whether the
    // owner is its output or its input.
    for (const lnsdb::NvLink& link : m_kind == VariablesOf::Targets ? net.targets : net.connections)
        if (Involves(link, m_owner))
            members.push_back(OtherEnd(link, m_owner));
    return members;
}

} // namespace lnscom
