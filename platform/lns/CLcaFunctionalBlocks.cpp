/*
 * Lists the functional blocks that a device's interface defines. Blocks() fetches the definitions
 * anew for each call, and the items get only the device and a position, so a position means
 * something only for the interface the device has at that moment.
 */
#include "CLcaFunctionalBlocks.h"

#include "CLcaFunctionalBlock.h"

namespace lnscom {

CLcaFunctionalBlocks::CLcaFunctionalBlocks(Context context, long device)
    : CLcaCollection("LcaFunctionalBlocks", "functional block"), m_context(context), m_device(device)
{
}

long CLcaFunctionalBlocks::Size()
{
    return static_cast<long>(Blocks().size());
}

LcaFunctionalBlock* CLcaFunctionalBlocks::ItemAt(long i)
{
    // i is passed on unchecked as the 0-based block position.
    return new CLcaFunctionalBlock(m_context, m_device, static_cast<std::size_t>(i));
}

LcaFunctionalBlock* CLcaFunctionalBlocks::ItemNamed(const std::string& name)
{
    const std::vector<devfile::FunctionalBlockDef>& blocks = Blocks();
    // Loops by position because the position is what identifies a block to its wrapper; the first
    // matching name wins.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        if (lnsdb::SameName(blocks[i].name, name))
            return new CLcaFunctionalBlock(m_context, m_device, i);
    return nullptr;
}

const std::vector<devfile::FunctionalBlockDef>& CLcaFunctionalBlocks::Blocks()
{
    Network& net = m_context->Net();
    return net.InterfaceOf(net.GetDevice(m_device)).blocks;
}

} // namespace lnscom
