// A network variable: identity, targets, connections, and binding.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"
#include "LcaModelAccess.h"

#include <string>
#include <vector>

namespace lnscom {

// Gives access to a network variable's definition, owner device and links, and makes or removes
// its bindings. AddTarget only queues a link; Connect has to follow to turn it into a connection.
class CLcaNetworkVariable : public CLcaObject<LcaNetworkVariable>
{
public:
    CLcaNetworkVariable(Context context, NvRef ref);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_Index(short* index) override;
    HRESULT STDMETHODCALLTYPE get_OwnerDevice(IDispatch** device) override;
    HRESULT STDMETHODCALLTYPE get_Targets(LcaNetworkVariables** targets) override;
    HRESULT STDMETHODCALLTYPE get_ConnectedNvs(LcaNetworkVariables** connected) override;
    HRESULT STDMETHODCALLTYPE AddTarget(LcaNetworkVariable* target) override;
    HRESULT STDMETHODCALLTYPE Connect() override;
    HRESULT STDMETHODCALLTYPE Disconnect() override;

protected:
    void* ExtraInterface(REFIID iid) override;
    std::vector<std::string> FaultNames() override;

private:
    // Fetches the definition from the model; several methods call it only to check the reference.
    const devfile::NetworkVariableDef& Def();

    // Static because it works on the given network and the two ends alone; it throws before
    // changing anything if the pair does not fit.
    static void AddLink(Network& net, const NvRef& a, const NvRef& b);

    Context m_context;
    // The store address in it is compared, not followed; m_context is what gives access to the
    // store.
    NvIdentity m_identity;
};

} // namespace lnscom
