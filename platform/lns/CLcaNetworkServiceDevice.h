// The system's network service device: holds the network interface attached to the system.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

namespace lnscom {

class CLcaNetworkServiceDevice : public CLcaObject<LcaNetworkServiceDevice>
{
public:
    HRESULT STDMETHODCALLTYPE get_NetworkInterface(LcaNetworkInterface** item) override;
    HRESULT STDMETHODCALLTYPE put_NetworkInterface(LcaNetworkInterface* item) override;
    HRESULT STDMETHODCALLTYPE putref_NetworkInterface(LcaNetworkInterface* item) override;

private:
    void Attach(LcaNetworkInterface* item);
    ComRef<LcaNetworkInterface> m_interface;
};

} // namespace lnscom
