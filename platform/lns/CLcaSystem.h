// The network's system: open state, name, import directory, subsystems, templates and transactions.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// Has no state beyond the context, so an open system or a running transaction is not tied to the
// object that started it. Another CLcaSystem on the same context can commit or close.
class CLcaSystem : public CLcaObject<LcaSystem>
{
public:
    explicit CLcaSystem(Context context);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE Open() override;
    // Call CommitTransaction first to keep pending changes, because closing cancels them.
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* open) override;
    HRESULT STDMETHODCALLTYPE get_NetworkServiceDevice(LcaNetworkServiceDevice** device) override;
    HRESULT STDMETHODCALLTYPE get_Subsystems(LcaSubsystems** subsystems) override;
    HRESULT STDMETHODCALLTYPE get_TemplateLibrary(LcaTemplateLibrary** library) override;
    HRESULT STDMETHODCALLTYPE get_ImportDirectory(BSTR* folder) override;
    HRESULT STDMETHODCALLTYPE StartTransaction() override;
    HRESULT STDMETHODCALLTYPE CommitTransaction() override;
    // Unlike the other output pointers of this class, status may be null.
    HRESULT STDMETHODCALLTYPE CancelTransaction(short* status) override;

protected:
    std::vector<std::string> FaultNames() override;

private:
    Context m_context;
};

} // namespace lnscom
