// The subsystems of the system, of a subsystem ("All": every user subsystem) or of an app device.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// Whose subsystems a collection lists.
enum class SubsystemsOf { System, Subsystem, Device };

class CLcaSubsystems : public CLcaCollection<LcaSubsystems, LcaSubsystem>
{
public:
    CLcaSubsystems(Context context, SubsystemsOf kind, long owner);

    HRESULT STDMETHODCALLTYPE ItemByHandle(long handle, LcaSubsystem** item) override;

protected:
    long Size() override;
    LcaSubsystem* ItemAt(long i) override;
    LcaSubsystem* ItemNamed(const std::string& name) override;

private:
    std::vector<long> Members();

    bool Contains(long handle);

    Context m_context;
    SubsystemsOf m_kind;
    long m_owner;
};

} // namespace lnscom
