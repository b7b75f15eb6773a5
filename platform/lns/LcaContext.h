// What the objects below a network share: the open state of the server and the system, and the store
// of the network database.
#pragma once

#include "NetworkStore.h"

#include <memory>

namespace lnscom {

using lnsdb::LnsError;
using lnsdb::Network;
using lnsdb::NvRef;

struct ServerState
{
    bool open = false;
};

struct SystemContext
{
    std::shared_ptr<ServerState> server;
    std::shared_ptr<lnsdb::NetworkStore> store;
    bool networkOpen = false;
    bool systemOpen = false;

    // The network for objects below an open system.
    lnsdb::Network& Net()
    {
        if (!systemOpen)
            throw lnsdb::LnsError(LNS_E_NOT_OPEN, "The system is not open");
        return store->Current();
    }
    void Write(const lnsdb::Rows& rows, const std::function<void(lnsdb::Network&)>& change)
    {
        Net();
        store->Write(rows, change);
    }
};

using Context = std::shared_ptr<SystemContext>;

} // namespace lnscom
