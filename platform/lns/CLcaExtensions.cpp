/*
 * Lists and adds the extension records of one app device. The device is looked up by handle on
 * each call, and the items handed out are found again by name, so names must stay unique within a
 * device under SameName.
 */
#include "CLcaExtensions.h"

#include "CLcaExtension.h"

namespace lnscom {

CLcaExtensions::CLcaExtensions(Context context, long device)
    : CLcaCollection("LcaExtensions", "extension record"), m_context(context), m_device(device)
{
}

HRESULT STDMETHODCALLTYPE CLcaExtensions::Add(BSTR name, LcaExtension** item)
{
    return Run("LcaExtensions::Add", [&] {
        Require(item);
        *item = nullptr;
        std::string text = FromBstr(name);
        if (text.empty())
            throw LnsError(LNS_E_INVALID_VALUE, "An extension record needs a name");
        m_context->Write(lnsdb::Rows::Extensions(m_device), [&](Network& net) {
            lnsdb::AppDevice& device = net.GetDevice(m_device);
            // The search runs inside the write, on the same list that the new record is appended
            // to.
            for (const auto& entry : device.extensions)
                if (lnsdb::SameName(entry.first, text))
                    throw LnsError(LNS_E_EXISTS, "The extension record \"" + text + "\" exists already");
            // The record starts with a default value; the caller sets one through put_Value of the
            // returned item.
            device.extensions.emplace_back(text, lnsdb::ExtensionValue());
        });
        *item = new CLcaExtension(m_context, m_device, text);
    });
}

long CLcaExtensions::Size()
{
    return static_cast<long>(m_context->Net().GetDevice(m_device).extensions.size());
}

LcaExtension* CLcaExtensions::ItemAt(long i)
{
    // i counts from 0 and must be below Size(); nothing checks it here.
    return new CLcaExtension(m_context, m_device, m_context->Net().GetDevice(m_device).extensions[static_cast<std::size_t>(i)].first);
}

LcaExtension* CLcaExtensions::ItemNamed(const std::string& name)
{
    for (const auto& entry : m_context->Net().GetDevice(m_device).extensions)
        if (lnsdb::SameName(entry.first, name))
            return new CLcaExtension(m_context, m_device, entry.first);
    return nullptr;
}

} // namespace lnscom
