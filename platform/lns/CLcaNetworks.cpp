/*
 * Lists the networks by the names lnsdb::NetworkNames() gives at the time of the call, and passes
 * the shared server state to each CLcaNetwork it makes. Items start out closed, and the caller has
 * to open them.
 */
#include "CLcaNetworks.h"

#include "CLcaNetwork.h"

namespace lnscom {

CLcaNetworks::CLcaNetworks(std::shared_ptr<ServerState> server)
    : CLcaCollection("LcaNetworks", "network"), m_server(server)
{
}

long CLcaNetworks::Size()
{
    return static_cast<long>(lnsdb::NetworkNames().size());
}

LcaNetwork* CLcaNetworks::ItemAt(long i)
{
    return new CLcaNetwork(m_server, lnsdb::NetworkNames()[static_cast<std::size_t>(i)]);
}

LcaNetwork* CLcaNetworks::ItemNamed(const std::string& name)
{
    std::string file = lnsdb::NetworkFile(name, LNS_E_NOT_FOUND);    // a name that cannot be a file: why
    for (const std::string& known : lnsdb::NetworkNames())
        if (lnsdb::SameName(known, name))
            return new CLcaNetwork(m_server, known);
    // Reached only when no known name matched, so an error raised here takes the place of the
    // plain null result.
    lnsdb::RequireFolderOf(file);
    return nullptr;
}

} // namespace lnscom
