/*
 * Stands for one functional block, known by its device's handle and its position in the device's
 * interface. The name is read from the interface on each call, while the configuration properties
 * go to a collection built for the same device and block.
 */
#include "CLcaFunctionalBlock.h"

#include "CLcaConfigProperties.h"

namespace lnscom {

CLcaFunctionalBlock::CLcaFunctionalBlock(Context context, long device, std::size_t block)
    : m_context(context), m_device(device), m_block(block)
{
}

HRESULT STDMETHODCALLTYPE CLcaFunctionalBlock::get_Name(BSTR* name)
{
    return Run("LcaFunctionalBlock::get_Name", [&] {
        Require(name);
        // at() throws when the interface has no block at this position, instead of reading past
        // the end.
        Network& net = m_context->Net();
        *name = ToBstr(net.InterfaceOf(net.GetDevice(m_device)).blocks.at(m_block).name);
    });
}

HRESULT STDMETHODCALLTYPE CLcaFunctionalBlock::get_ConfigProperties(LcaConfigProperties** properties)
{
    return Run("LcaFunctionalBlock::get_ConfigProperties", [&] {
        Require(properties);
        *properties = new CLcaConfigProperties(m_context, m_device, m_block);
    });
}

} // namespace lnscom
