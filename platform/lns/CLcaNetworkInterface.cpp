/*
 * Holds the name of a network interface and returns it; no network model or open system is needed.
 */
#include "CLcaNetworkInterface.h"

namespace lnscom {

CLcaNetworkInterface::CLcaNetworkInterface(const std::string& name)
    : m_name(name)
{
}

HRESULT STDMETHODCALLTYPE CLcaNetworkInterface::get_Name(BSTR* name)
{
    return Run("LcaNetworkInterface::get_Name", [&] { Require(name); *name = ToBstr(m_name); });
}

} // namespace lnscom
