/*
 * Presents the single system of a network as a collection, creating a new CLcaSystem on the shared
 * context for each request.
 */
#include "CLcaSystems.h"

#include "CLcaSystem.h"

namespace lnscom {

CLcaSystems::CLcaSystems(Context context)
    : CLcaCollection("LcaSystems", "system"), m_context(context)
{
}

long CLcaSystems::Size()
{
    return 1;
}

LcaSystem* CLcaSystems::ItemAt(long)
{
    return new CLcaSystem(m_context);
}

LcaSystem* CLcaSystems::ItemNamed(const std::string& name)
{
    // A null result tells the caller that no system matches.
    bool same = lnsdb::SameName(name, m_context->store->Current().systemName);
    return same ? new CLcaSystem(m_context) : nullptr;
}

} // namespace lnscom
