// An extension record of an app device: a name and a value (text, number or nothing).
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

class CLcaExtension : public CLcaObject<LcaExtension>
{
public:
    CLcaExtension(Context context, long device, const std::string& name);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE put_Value(VARIANT value) override;

protected:
    std::vector<std::string> FaultNames() override;

private:
    lnsdb::ExtensionValue& Value(Network& net);

    static lnsdb::ExtensionValue Convert(const VARIANT& in);

    Context m_context;
    long m_device;
    std::string m_name;
};

} // namespace lnscom
