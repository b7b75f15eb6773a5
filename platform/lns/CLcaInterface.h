// The interface of an app device: functional blocks and network variables.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

namespace lnscom {

class CLcaInterface : public CLcaObject<LcaInterface>
{
public:
    CLcaInterface(Context context, long device);

    HRESULT STDMETHODCALLTYPE get_FunctionalBlocks(LcaFunctionalBlocks** blocks) override;
    HRESULT STDMETHODCALLTYPE get_NetworkVariables(LcaNetworkVariables** variables) override;

private:
    Context m_context;
    long m_device;
};

} // namespace lnscom
