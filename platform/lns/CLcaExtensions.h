// The extension records of an app device.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>

namespace lnscom {

// Exposes one device's extension records as a collection whose count and items come from the
// network model on each call.
class CLcaExtensions : public CLcaCollection<LcaExtensions, LcaExtension>
{
public:
    CLcaExtensions(Context context, long device);

    HRESULT STDMETHODCALLTYPE Add(BSTR name, LcaExtension** item) override;

protected:
    long Size() override;
    LcaExtension* ItemAt(long i) override;
    LcaExtension* ItemNamed(const std::string& name) override;

private:
    Context m_context;
    // Handle of the device, resolved through GetDevice whenever the records are needed.
    long m_device;
};

} // namespace lnscom
