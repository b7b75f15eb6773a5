// The network interfaces the object server offers: "LON1" and "LON2".
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>

namespace lnscom {

class CLcaNetworkInterfaces : public CLcaCollection<LcaNetworkInterfaces, LcaNetworkInterface>
{
public:
    CLcaNetworkInterfaces();

protected:
    long Size() override;
    LcaNetworkInterface* ItemAt(long i) override;
    LcaNetworkInterface* ItemNamed(const std::string& name) override;
};

} // namespace lnscom
