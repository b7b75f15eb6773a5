// The functional blocks of a device's interface.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// A read-only collection: the blocks come from the device's interface definition, so there is
// nothing here to add or remove them.
class CLcaFunctionalBlocks : public CLcaCollection<LcaFunctionalBlocks, LcaFunctionalBlock>
{
public:
    CLcaFunctionalBlocks(Context context, long device);

protected:
    long Size() override;
    LcaFunctionalBlock* ItemAt(long i) override;
    LcaFunctionalBlock* ItemNamed(const std::string& name) override;

private:
    // Returns a reference into the network model, meant for use within a single call and not for
    // keeping.
    const std::vector<devfile::FunctionalBlockDef>& Blocks();

    Context m_context;
    long m_device;
};

} // namespace lnscom
