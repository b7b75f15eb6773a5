/*
 * Serves the device templates as a COM collection, straight from the template list of the network
 * model. Lookups hand out new wrapper objects that carry the context and a template's handle, not
 * a pointer into the list, so entries may shift in the vector without upsetting them. Add and
 * Remove change the list inside m_context->Write and call Reindex once it has changed.
 */
#include "CLcaDeviceTemplates.h"

#include "CLcaDeviceTemplate.h"
#include "LcaModelAccess.h"

#include <algorithm>

namespace lnscom {

CLcaDeviceTemplates::CLcaDeviceTemplates(Context context)
    : CLcaCollection("LcaDeviceTemplates", "device template"), m_context(context)
{
}

HRESULT STDMETHODCALLTYPE CLcaDeviceTemplates::ItemByProgramId(BSTR programId, LcaDeviceTemplate** item)
{
    return Run("LcaDeviceTemplates::ItemByProgramId", [&] {
        Require(item);
        *item = nullptr;
        std::string id = FromBstr(programId);
        // A template without a program ID carries kNoProgramId. That value is kept from matching,
        // so asking for it ends in the not-found error instead of returning the first such
        // template.
        for (const lnsdb::DeviceTemplate& t : m_context->Net().templates)
            if (t.programId == id && id != lnsdb::kNoProgramId) {
                *item = new CLcaDeviceTemplate(m_context, t.handle);
                return;
            }
        throw LnsError(LNS_E_NOT_FOUND, "There is no device template with the program ID " + id);
    });
}

HRESULT STDMETHODCALLTYPE CLcaDeviceTemplates::Add(BSTR name, long flags, LcaDeviceTemplate** item)
{
    return Run("LcaDeviceTemplates::Add", [&] {
        Require(item);
        *item = nullptr;
        lnsdb::DeviceTemplate tpl;
        tpl.name = FromBstr(name);
        if (tpl.name.empty())
            throw LnsError(LNS_E_INVALID_VALUE, "A device template needs a name");
        // tpl is captured by reference, so the handle assigned in here is still there for the
        // wrapper made after the write. The name is checked first, so a refused duplicate uses up
        // no handle.
        m_context->Write(lnsdb::Rows::Templates(), [&](Network& net) {
            if (TemplateNamed(net, tpl.name))
                throw LnsError(LNS_E_EXISTS, "A device template named \"" + tpl.name + "\" exists already");
            tpl.handle = net.NewHandle();
            net.templates.push_back(tpl);
            net.Reindex();
        });
        *item = new CLcaDeviceTemplate(m_context, tpl.handle);
    });
}

HRESULT STDMETHODCALLTYPE CLcaDeviceTemplates::Remove(VARIANT key)
{
    return Run("LcaDeviceTemplates::Remove", [&] {
        ItemKey k = ReadItemKey(key);
        m_context->Write(lnsdb::Rows::Templates(), [&](Network& net) {
            // Index keys count from 1: with three templates, 3 picks element 2 of the vector,
            // while 0 and 4 give handle 0, which stands for "not found" just as it does with
            // TemplateNamed.
            long handle = k.byIndex ? (k.index >= 1 && k.index <= static_cast<long>(net.templates.size())
                                           ? net.templates[static_cast<std::size_t>(k.index - 1)].handle : 0)
                                    : TemplateNamed(net, k.name);
            if (!handle)
                throw LnsError(LNS_E_NOT_FOUND, "There is no device template with " + DescribeKey(k));
            if (InUse(net, handle))
                throw LnsError(LNS_E_IN_USE, "The device template is used by app devices");
            net.templates.erase(std::find_if(net.templates.begin(), net.templates.end(),
                                             [&](const lnsdb::DeviceTemplate& t) { return t.handle == handle; }));
            net.Reindex();
        });
    });
}

long CLcaDeviceTemplates::Size()
{
    return static_cast<long>(m_context->Net().templates.size());
}

// i counts from 0 and is not checked here, so the caller must keep it below Size().
LcaDeviceTemplate* CLcaDeviceTemplates::ItemAt(long i)
{
    return new CLcaDeviceTemplate(m_context, m_context->Net().templates[static_cast<std::size_t>(i)].handle);
}

LcaDeviceTemplate* CLcaDeviceTemplates::ItemNamed(const std::string& name)
{
    long handle = TemplateNamed(m_context->Net(), name);
    return handle ? new CLcaDeviceTemplate(m_context, handle) : nullptr;
}

} // namespace lnscom
