// The network variables of a device, or the targets or connected variables of one variable.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// Whose network variables a collection lists.
enum class VariablesOf { Device, Targets, Connected };

class CLcaNetworkVariables : public CLcaCollection<LcaNetworkVariables, LcaNetworkVariable>
{
public:
    CLcaNetworkVariables(Context context, VariablesOf kind, NvRef owner);

protected:
    long Size() override;
    LcaNetworkVariable* ItemAt(long i) override;
    LcaNetworkVariable* ItemNamed(const std::string& name) override;

private:
    std::vector<NvRef> Members();

    Context m_context;
    VariablesOf m_kind;
    NvRef m_owner;
};

} // namespace lnscom
