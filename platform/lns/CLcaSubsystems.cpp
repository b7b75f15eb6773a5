/*
 * Lists the subsystems of one owner and wraps a handle in a new CLcaSubsystem when an item is
 * asked for. Members builds the handle list from the model on each call, and size, index and name
 * lookups all rest on it, so an index is good only until the model changes.
 */
#include "CLcaSubsystems.h"

#include "CLcaSubsystem.h"
#include "LcaModelAccess.h"

#include <algorithm>

namespace lnscom {

CLcaSubsystems::CLcaSubsystems(Context context, SubsystemsOf kind, long owner)
    : CLcaCollection("LcaSubsystems", "subsystem"), m_context(context), m_kind(kind), m_owner(owner)
{
}

HRESULT STDMETHODCALLTYPE CLcaSubsystems::ItemByHandle(long handle, LcaSubsystem** item)
{
    return Run("LcaSubsystems::ItemByHandle", [&] {
        Require(item);
        *item = nullptr;
        if (!Contains(handle))
            NoHandle(handle);
        *item = new CLcaSubsystem(m_context, handle);
    });
}

long CLcaSubsystems::Size()
{
    return static_cast<long>(Members().size());
}

LcaSubsystem* CLcaSubsystems::ItemAt(long i)
{
    // The index is zero-based here and must be below Size().
    return new CLcaSubsystem(m_context, Members()[static_cast<std::size_t>(i)]);
}

LcaSubsystem* CLcaSubsystems::ItemNamed(const std::string& name)
{
    Network& net = m_context->Net();
    // The first match in member order wins.
    for (long handle : Members())
        if (lnsdb::SameName(SubsystemName(net, handle), name))
            return new CLcaSubsystem(m_context, handle);
    return nullptr;
}

std::vector<long> CLcaSubsystems::Members()
{
    Network& net = m_context->Net();
    switch (m_kind) {
    case SubsystemsOf::System: {
        // The built-in subsystems take the first two places, so with three top-level subsystems
        // the size is 5 and the first of them is at zero-based index 2.
        std::vector<long> members{lnsdb::kAllSubsystem, lnsdb::kUnassignedSubsystem};
        members.insert(members.end(), net.topSubsystems.begin(), net.topSubsystems.end());
        return members;
    }
    case SubsystemsOf::Device:
        // The device itself is not used; the lookup comes first so that an exception from it
        // precedes the listing.
        net.GetDevice(m_owner);
        return net.SubsystemsOf(m_owner);
    default:
        if (m_owner == lnsdb::kAllSubsystem)
            return net.AllSubsystems();
        if (m_owner == lnsdb::kUnassignedSubsystem)
            return {};
        // Only direct children are listed, unlike the \"All\" case above.
        return net.GetSubsystem(m_owner).children;
    }
}

bool CLcaSubsystems::Contains(long handle)
{
    Network& net = m_context->Net();
    // Asks the subsystem table directly instead of building the full list for one handle.
    if (m_kind == SubsystemsOf::Subsystem && m_owner == lnsdb::kAllSubsystem)
        return net.subsystems.count(handle) != 0;
    std::vector<long> members = Members();
    return std::find(members.begin(), members.end(), handle) != members.end();
}

} // namespace lnscom
