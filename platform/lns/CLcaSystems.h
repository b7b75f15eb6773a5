// The systems of a network: the one system of the database.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>

namespace lnscom {

class CLcaSystems : public CLcaCollection<LcaSystems, LcaSystem>
{
public:
    explicit CLcaSystems(Context context);

protected:
    long Size() override;
    LcaSystem* ItemAt(long) override;
    LcaSystem* ItemNamed(const std::string& name) override;

private:
    Context m_context;
};

} // namespace lnscom
