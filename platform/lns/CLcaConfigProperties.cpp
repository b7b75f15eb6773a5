/*
 * Lists the configuration properties of one functional block from their definitions in the
 * device's interface, not from the device's stored values. Each lookup goes through Block, which
 * finds the device and block anew. The items are given the block's and the property's zero-based
 * positions.
 */
#include "CLcaConfigProperties.h"

#include "CLcaConfigProperty.h"
#include "LcaModelAccess.h"

namespace lnscom {

CLcaConfigProperties::CLcaConfigProperties(Context context, long device, std::size_t block)
    : CLcaCollection("LcaConfigProperties", "configuration property"), m_context(context), m_device(device), m_block(block)
{
}

long CLcaConfigProperties::Size()
{
    return static_cast<long>(Block().properties.size());
}

LcaConfigProperty* CLcaConfigProperties::ItemAt(long i)
{
    return new CLcaConfigProperty(m_context, m_device, m_block, static_cast<std::size_t>(i));
}

LcaConfigProperty* CLcaConfigProperties::ItemNamed(const std::string& name)
{
    const std::vector<devfile::ConfigPropertyDef>& properties = Block().properties;
    for (std::size_t i = 0; i < properties.size(); ++i)
        if (lnsdb::SameName(properties[i].typeName, name))
            return new CLcaConfigProperty(m_context, m_device, m_block, i);
    return nullptr;
}

const devfile::FunctionalBlockDef& CLcaConfigProperties::Block()
{
    Network& net = m_context->Net();
    // at() throws if the interface has no block at this position.
    return net.InterfaceOf(net.GetDevice(m_device)).blocks.at(m_block);
}

} // namespace lnscom
