// A network interface the system can attach to (by name only).
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

#include <string>

namespace lnscom {

class CLcaNetworkInterface : public CLcaObject<LcaNetworkInterface>
{
public:
    explicit CLcaNetworkInterface(const std::string& name);
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;

private:
    std::string m_name;
};

} // namespace lnscom
