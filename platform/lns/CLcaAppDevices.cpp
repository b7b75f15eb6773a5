/*
 * Presents the app devices of one subsystem, with two special subsystem values that stand for all
 * devices and for those in no subsystem. Size and ItemAt choose their list by the same three
 * cases, so a change to one must be matched in the other. ItemByHandle and ItemNamed search the
 * whole network instead and let Holds decide whether the device belongs here.
 */
#include "CLcaAppDevices.h"

#include "CLcaAppDevice.h"

#include <algorithm>

namespace lnscom {

CLcaAppDevices::CLcaAppDevices(Context context, long subsystem)
    : CLcaCollection("LcaAppDevices", "app device"), m_context(context), m_subsystem(subsystem)
{
}

HRESULT STDMETHODCALLTYPE CLcaAppDevices::ItemByHandle(long handle, LcaAppDevice** item)
{
    return Run("LcaAppDevices::ItemByHandle", [&] {
        Require(item);
        *item = nullptr;
        if (!Holds(m_context->Net(), handle))
            NoHandle(handle);
        *item = new CLcaAppDevice(m_context, handle);
    });
}

long CLcaAppDevices::Size()
{
    Network& net = m_context->Net();
    if (m_subsystem == lnsdb::kAllSubsystem)
        return static_cast<long>(net.devices.size());
    if (m_subsystem == lnsdb::kUnassignedSubsystem)
        return static_cast<long>(net.UnassignedDevices().size());
    return static_cast<long>(net.GetSubsystem(m_subsystem).devices.size());
}

LcaAppDevice* CLcaAppDevices::ItemAt(long i)
{
    Network& net = m_context->Net();
    // The index is zero-based and must be below Size().
    std::size_t at = static_cast<std::size_t>(i);
    long handle = m_subsystem == lnsdb::kAllSubsystem          ? net.devices[at].handle
                  : m_subsystem == lnsdb::kUnassignedSubsystem ? net.UnassignedDevices()[at]
                                                               : net.GetSubsystem(m_subsystem).devices[at];
    return new CLcaAppDevice(m_context, handle);
}

LcaAppDevice* CLcaAppDevices::ItemNamed(const std::string& name)
{
    Network& net = m_context->Net();
    long handle = net.FindDeviceByName(name);
    // A handle of 0 means no device has the name. A device of that name outside this subsystem
    // gives null as well.
    return handle && Holds(net, handle) ? new CLcaAppDevice(m_context, handle) : nullptr;
}

bool CLcaAppDevices::Holds(Network& net, long handle)
{
    // Settles existence first, since kAllSubsystem accepts whatever gets past this test.
    if (!net.FindDevice(handle))
        return false;
    const std::vector<long>& holders = net.SubsystemsOf(handle);
    if (m_subsystem == lnsdb::kAllSubsystem)
        return true;
    if (m_subsystem == lnsdb::kUnassignedSubsystem)
        return holders.empty();
    // A device held by ordinary subsystems 4 and 7 is found through either of them, but not
    // through kUnassignedSubsystem, as its list of holders is not empty.
    return std::find(holders.begin(), holders.end(), m_subsystem) != holders.end();
}

} // namespace lnscom
