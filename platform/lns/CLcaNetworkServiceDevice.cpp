/*
 * Remembers which network interface object is attached and gives it back on request. Both setters
 * go through Attach, and the ComRef member holds the object between calls.
 */
#include "CLcaNetworkServiceDevice.h"

namespace lnscom {

HRESULT STDMETHODCALLTYPE CLcaNetworkServiceDevice::get_NetworkInterface(LcaNetworkInterface** item)
{
    return Run("LcaNetworkServiceDevice::get_NetworkInterface", [&] {
        Require(item);
        *item = nullptr;
        if (!m_interface)
            throw LnsError(LNS_E_NOT_FOUND, "No network interface is attached");
        // The caller receives its own reference and releases it, as COM asks for out parameters.
        m_interface->AddRef();
        *item = m_interface.Get();
    });
}

HRESULT STDMETHODCALLTYPE CLcaNetworkServiceDevice::put_NetworkInterface(LcaNetworkInterface* item)
{
    return Run("LcaNetworkServiceDevice::put_NetworkInterface", [&] { Attach(item); });
}

// COM clients use this form for assigning an object reference, as Visual Basic does with Set; it
// has the same effect as the plain setter.
HRESULT STDMETHODCALLTYPE CLcaNetworkServiceDevice::putref_NetworkInterface(LcaNetworkInterface* item)
{
    return Run("LcaNetworkServiceDevice::putref_NetworkInterface", [&] { Attach(item); });
}

void CLcaNetworkServiceDevice::Attach(LcaNetworkInterface* item)
{
    Require(item);
    m_interface = ComRef<LcaNetworkInterface>(item);
}

} // namespace lnscom
