// A device template: name, program ID, import of an interface file, component applications.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

class CLcaDeviceTemplate : public CLcaObject<LcaDeviceTemplate>
{
public:
    CLcaDeviceTemplate(Context context, long handle);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
    HRESULT STDMETHODCALLTYPE get_ProgramId(BSTR* programId) override;
    HRESULT STDMETHODCALLTYPE Import(BSTR path) override;
    HRESULT STDMETHODCALLTYPE get_ComponentApps(LcaComponentApps** apps) override;

protected:
    std::vector<std::string> FaultNames() override;

private:
    Context m_context;
    long m_handle;
};

} // namespace lnscom
