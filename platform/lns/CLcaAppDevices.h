// The app devices of a subsystem, by name, index or handle.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>

namespace lnscom {

class CLcaAppDevices : public CLcaCollection<LcaAppDevices, LcaAppDevice>
{
public:
    CLcaAppDevices(Context context, long subsystem);

    HRESULT STDMETHODCALLTYPE ItemByHandle(long handle, LcaAppDevice** item) override;

protected:
    long Size() override;
    LcaAppDevice* ItemAt(long i) override;
    LcaAppDevice* ItemNamed(const std::string& name) override;

private:
    bool Holds(Network& net, long handle);

    Context m_context;
    long m_subsystem;
};

} // namespace lnscom
