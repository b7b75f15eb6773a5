/*
 * Opens and closes one network database and gives access to its systems. Open needs an open object
 * server and builds the SystemContext on first use; that context is shared with the objects handed
 * out, so the open flags set here are seen by them too. Close keeps the context, and a later Open
 * goes on with the same store.
 */
#include "CLcaNetwork.h"

#include "CLcaSystems.h"
#include "LcaModelAccess.h"

namespace lnscom {

CLcaNetwork::CLcaNetwork(std::shared_ptr<ServerState> server, const std::string& name)
    : m_server(server), m_name(name)
{
}

HRESULT STDMETHODCALLTYPE CLcaNetwork::get_Name(BSTR* name)
{
    return Run("LcaNetwork::get_Name", [&] { Require(name); *name = ToBstr(m_name); });
}

HRESULT STDMETHODCALLTYPE CLcaNetwork::Open()
{
    return Run("LcaNetwork::Open", [&] {
        if (!m_server->open)
            NotOpen("object server");
        if (!m_context) {
            auto context = std::make_shared<SystemContext>();
            context->server = m_server;
            context->store = lnsdb::NetworkStore::Open(m_name);
            m_context = context;
        }
        // The flag is set only after this call has come back, so an error here does not mark the
        // network as open.
        m_context->store->Current();
        m_context->networkOpen = true;
    });
}

HRESULT STDMETHODCALLTYPE CLcaNetwork::Close()
{
    return Run("LcaNetwork::Close", [&] {
        if (!m_context || !m_context->networkOpen)
            NotOpen("network");
        // A transaction still running at this point is cancelled, so its changes are not committed
        // by closing.
        if (m_context->store->InTransaction())
            m_context->store->CancelTransaction();
        // Closing the network closes its system as well, since both flags live in the shared
        // context.
        m_context->systemOpen = false;
        m_context->networkOpen = false;
    });
}

HRESULT STDMETHODCALLTYPE CLcaNetwork::get_IsOpen(VARIANT_BOOL* open)
{
    return Run("LcaNetwork::get_IsOpen", [&] {
        Require(open);
        *open = m_context && m_context->networkOpen ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT STDMETHODCALLTYPE CLcaNetwork::get_Systems(LcaSystems** systems)
{
    return Run("LcaNetwork::get_Systems", [&] {
        Require(systems);
        if (!m_context || !m_context->networkOpen)
            NotOpen("network");
        *systems = new CLcaSystems(m_context);
    });
}

std::vector<std::string> CLcaNetwork::FaultNames()
{
    return {m_name};
}

} // namespace lnscom
