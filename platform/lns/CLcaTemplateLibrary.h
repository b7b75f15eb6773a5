// The system's template library.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

namespace lnscom {

// Holds only the context, which it passes to each collection it creates; two libraries on one
// context are interchangeable.
class CLcaTemplateLibrary : public CLcaObject<LcaTemplateLibrary>
{
public:
    explicit CLcaTemplateLibrary(Context context);

    HRESULT STDMETHODCALLTYPE get_DeviceTemplates(LcaDeviceTemplates** templates) override;

private:
    Context m_context;
};

} // namespace lnscom
