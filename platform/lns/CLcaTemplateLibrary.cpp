/*
 * Hands out the device templates collection on the context it was given.
 */
#include "CLcaTemplateLibrary.h"

#include "CLcaDeviceTemplates.h"

namespace lnscom {

CLcaTemplateLibrary::CLcaTemplateLibrary(Context context)
    : m_context(context)
{
}

HRESULT STDMETHODCALLTYPE CLcaTemplateLibrary::get_DeviceTemplates(LcaDeviceTemplates** templates)
{
    return Run("LcaTemplateLibrary::get_DeviceTemplates", [&] {
        Require(templates);
        // Runs before the allocation, so an exception from it leaves the output unwritten.
        m_context->Net();
        *templates = new CLcaDeviceTemplates(m_context);
    });
}

} // namespace lnscom
