// The networks in the databases folder, by name or index.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>

namespace lnscom {

class CLcaNetworks : public CLcaCollection<LcaNetworks, LcaNetwork>
{
public:
    explicit CLcaNetworks(std::shared_ptr<ServerState> server);

protected:
    long Size() override;
    LcaNetwork* ItemAt(long i) override;
    LcaNetwork* ItemNamed(const std::string& name) override;

private:
    std::shared_ptr<ServerState> m_server;
};

} // namespace lnscom
