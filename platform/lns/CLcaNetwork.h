// One network database: opens its store and hands out its system.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// Pairs a network's name with its open state. The name and the server are fixed at construction,
// while the context appears with the first Open, so methods that need an open network test both
// the pointer and its networkOpen flag.
class CLcaNetwork : public CLcaObject<LcaNetwork>
{
public:
    CLcaNetwork(std::shared_ptr<ServerState> server, const std::string& name);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE Open() override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* open) override;
    HRESULT STDMETHODCALLTYPE get_Systems(LcaSystems** systems) override;

protected:
    std::vector<std::string> FaultNames() override;

private:
    std::shared_ptr<ServerState> m_server;
    std::string m_name;
    // Null until Open builds it, then kept through Close.
    Context m_context;
};

} // namespace lnscom
