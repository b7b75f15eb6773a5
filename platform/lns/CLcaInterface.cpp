/*
 * Leads from an app device to collections of its functional blocks and network variables. Both
 * getters build a new collection from the context and the device handle.
 */
#include "CLcaInterface.h"

#include "CLcaFunctionalBlocks.h"
#include "CLcaNetworkVariables.h"

namespace lnscom {

CLcaInterface::CLcaInterface(Context context, long device)
    : m_context(context), m_device(device)
{
}

HRESULT STDMETHODCALLTYPE CLcaInterface::get_FunctionalBlocks(LcaFunctionalBlocks** blocks)
{
    return Run("LcaInterface::get_FunctionalBlocks", [&] {
        Require(blocks);
        // The result is unused: the lookup lets a bad device handle fail here, before a collection
        // is made.
        m_context->Net().GetDevice(m_device);
        *blocks = new CLcaFunctionalBlocks(m_context, m_device);
    });
}

HRESULT STDMETHODCALLTYPE CLcaInterface::get_NetworkVariables(LcaNetworkVariables** variables)
{
    return Run("LcaInterface::get_NetworkVariables", [&] {
        Require(variables);
        m_context->Net().GetDevice(m_device);
        *variables = new CLcaNetworkVariables(m_context, VariablesOf::Device, NvRef{m_device, 0});
    });
}

} // namespace lnscom
