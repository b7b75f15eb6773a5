// An app device: name, handle, program ID, interface, extension records, subsystems.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// Copies nothing from the device, so a getter shows the model as it is at the time of the call.
class CLcaAppDevice : public CLcaObject<LcaAppDevice>
{
public:
    CLcaAppDevice(Context context, long handle);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_Handle(long* handle) override;
    HRESULT STDMETHODCALLTYPE get_ProgramId(BSTR* programId) override;
    HRESULT STDMETHODCALLTYPE get_Interface(LcaInterface** item) override;
    HRESULT STDMETHODCALLTYPE get_Extensions(LcaExtensions** extensions) override;
    HRESULT STDMETHODCALLTYPE get_Subsystems(LcaSubsystems** subsystems) override;

protected:
    std::vector<std::string> FaultNames() override;

private:
    // Gives a reference into the model; fetch it again for each use instead of storing it.
    lnsdb::AppDevice& Device();

    Context m_context;
    // The key for every lookup here, set once by the constructor.
    long m_handle;
};

} // namespace lnscom
