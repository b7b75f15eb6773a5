/*
 * Offers the fixed table kNetworkInterfaces as a collection. It needs no context, and wrappers are
 * made on request, so two lookups of one interface give two objects.
 */
#include "CLcaNetworkInterfaces.h"

#include "CLcaNetworkInterface.h"
#include "LcaModelAccess.h"

namespace lnscom {

CLcaNetworkInterfaces::CLcaNetworkInterfaces()
    : CLcaCollection("LcaNetworkInterfaces", "network interface")
{
}

long CLcaNetworkInterfaces::Size()
{
    return static_cast<long>(std::size(kNetworkInterfaces));
}

LcaNetworkInterface* CLcaNetworkInterfaces::ItemAt(long i)
{
    return new CLcaNetworkInterface(kNetworkInterfaces[i]);
}

LcaNetworkInterface* CLcaNetworkInterfaces::ItemNamed(const std::string& name)
{
    for (const char* known : kNetworkInterfaces)
        if (lnsdb::SameName(known, name))
            return new CLcaNetworkInterface(known);
    return nullptr;
}

} // namespace lnscom
