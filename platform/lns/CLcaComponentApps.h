// The component applications of a device template.
#pragma once

#include "LcaCollection.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// Holds no list of its own; the vector in the template record is the only one.
class CLcaComponentApps : public CLcaCollection<LcaComponentApps, LcaComponentApp>
{
public:
    CLcaComponentApps(Context context, long tpl);

    HRESULT STDMETHODCALLTYPE Add(BSTR name, BSTR progId, short objectType, LcaComponentApp** item) override;
    HRESULT STDMETHODCALLTYPE Remove(VARIANT key) override;

protected:
    long Size() override;
    LcaComponentApp* ItemAt(long i) override;
    LcaComponentApp* ItemNamed(const std::string& name) override;

private:
    // A reference into the model. Adding or removing can move the elements, so do not keep it
    // across a write.
    std::vector<lnsdb::ComponentApp>& Apps();

    Context m_context;
    long m_template;
};

} // namespace lnscom
