// The configuration properties of a functional block, by index or type name.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>

namespace lnscom {

class CLcaConfigProperties : public CLcaCollection<LcaConfigProperties, LcaConfigProperty>
{
public:
    CLcaConfigProperties(Context context, long device, std::size_t block);

protected:
    long Size() override;
    LcaConfigProperty* ItemAt(long i) override;
    LcaConfigProperty* ItemNamed(const std::string& name) override;

private:
    const devfile::FunctionalBlockDef& Block();

    Context m_context;
    long m_device;
    std::size_t m_block;
};

} // namespace lnscom
