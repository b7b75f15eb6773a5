// A subsystem: a built-in one ("All", "Unassigned") or a user subsystem.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// Keeps no subsystem data, so a rename or move in the model shows at the next call on an existing
// object.
class CLcaSubsystem : public CLcaObject<LcaSubsystem>
{
public:
    CLcaSubsystem(Context context, long handle);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_Handle(long* handle) override;
    HRESULT STDMETHODCALLTYPE get_Path(BSTR* path) override;
    HRESULT STDMETHODCALLTYPE get_Subsystems(LcaSubsystems** subsystems) override;
    HRESULT STDMETHODCALLTYPE get_AppDevices(LcaAppDevices** devices) override;

protected:
    std::vector<std::string> FaultNames() override;

private:
    Context m_context;
    // Fixed by the constructor, which does not check it; the members look it up when they are
    // called.
    long m_handle;
};

} // namespace lnscom
