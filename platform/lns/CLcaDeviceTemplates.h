// The device templates of the system.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>

namespace lnscom {

// Looks up, adds and removes device templates by name, index or program ID. It keeps no list of
// its own: size and items are read from the network model behind the context at the time of the
// call.
class CLcaDeviceTemplates : public CLcaCollection<LcaDeviceTemplates, LcaDeviceTemplate>
{
public:
    explicit CLcaDeviceTemplates(Context context);

    HRESULT STDMETHODCALLTYPE ItemByProgramId(BSTR programId, LcaDeviceTemplate** item) override;
    HRESULT STDMETHODCALLTYPE Add(BSTR name, long flags, LcaDeviceTemplate** item) override;
    HRESULT STDMETHODCALLTYPE Remove(VARIANT key) override;

protected:
    // These three overrides give the collection base its count and its lookups by position and by
    // name.
    long Size() override;
    LcaDeviceTemplate* ItemAt(long i) override;
    LcaDeviceTemplate* ItemNamed(const std::string& name) override;

private:
    Context m_context;
};

} // namespace lnscom
