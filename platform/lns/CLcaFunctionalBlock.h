// A functional block of a device.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

namespace lnscom {

// Names a functional block by device and position and leads on to its configuration properties. It
// holds no block data itself.
class CLcaFunctionalBlock : public CLcaObject<LcaFunctionalBlock>
{
public:
    CLcaFunctionalBlock(Context context, long device, std::size_t block);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_ConfigProperties(LcaConfigProperties** properties) override;

private:
    Context m_context;
    long m_device;
    // Position in the interface's block list, counted from 0.
    std::size_t m_block;
};

} // namespace lnscom
