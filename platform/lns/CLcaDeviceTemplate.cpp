/*
 * Gives access to one device template by its handle and guards its name and program ID against
 * clashes with other templates. The two methods that change it, put_Name and Import, prepare their
 * input first and then test for conflicts and assign within a single Write, with each test ahead
 * of the first change. Component applications are left to a separate collection made for the same
 * handle.
 */
#include "CLcaDeviceTemplate.h"

#include "CLcaComponentApps.h"
#include "LcaModelAccess.h"

namespace lnscom {

CLcaDeviceTemplate::CLcaDeviceTemplate(Context context, long handle)
    : m_context(context), m_handle(handle)
{
}

HRESULT STDMETHODCALLTYPE CLcaDeviceTemplate::get_Name(BSTR* name)
{
    return Run("LcaDeviceTemplate::get_Name", [&] { Require(name); *name = ToBstr(m_context->Net().GetTemplate(m_handle).name); });
}

HRESULT STDMETHODCALLTYPE CLcaDeviceTemplate::put_Name(BSTR name)
{
    return Run("LcaDeviceTemplate::put_Name", [&] {
        std::string text = FromBstr(name);
        if (text.empty())
            throw LnsError(LNS_E_INVALID_VALUE, "A device template needs a name");
        m_context->Write(lnsdb::Rows::Template(m_handle), [&](Network& net) {
            long other = TemplateNamed(net, text);
            // TemplateNamed gives 0 when no template has the name. A match on this template itself
            // is allowed, so setting its present name again succeeds.
            if (other && other != m_handle)
                throw LnsError(LNS_E_EXISTS, "A device template named \"" + text + "\" exists already");
            net.GetTemplate(m_handle).name = text;
        });
    });
}

HRESULT STDMETHODCALLTYPE CLcaDeviceTemplate::get_ProgramId(BSTR* programId)
{
    return Run("LcaDeviceTemplate::get_ProgramId", [&] {
        Require(programId);
        *programId = ToBstr(m_context->Net().GetTemplate(m_handle).programId);
    });
}

HRESULT STDMETHODCALLTYPE CLcaDeviceTemplate::Import(BSTR path)
{
    return Run("LcaDeviceTemplate::Import", [&] {
        std::string file = FromBstr(path);
        devfile::DeviceInterface iface;
        try {
            // Loaded before the write, so a file that cannot be parsed leaves the template as it
            // was.
            iface = devfile::LoadDeviceInterface(file);
        } catch (const devfile::FormatError& e) {
            throw LnsError(LNS_E_INVALID_VALUE, std::string("Cannot import ") + e.what());
        }
        m_context->Write(lnsdb::Rows::Template(m_handle), [&](Network& net) {
            lnsdb::DeviceTemplate& tpl = net.GetTemplate(m_handle);
            // Devices store their property values by block and index of this interface, so
            // replacing it under them would leave those positions pointing at other definitions.
            if (InUse(net, m_handle))
                throw LnsError(LNS_E_IN_USE, "The device template \"" + tpl.name + "\" is used by app devices");
            for (const lnsdb::DeviceTemplate& other : net.templates)
                if (other.handle != m_handle && other.programId == iface.programId)
                    throw LnsError(LNS_E_EXISTS, "The device template \"" + other.name + "\" has the program ID " + iface.programId);
            // The ID is a copy of the one inside the interface, so the two must change together.
            tpl.programId = iface.programId;
            tpl.iface = iface;
        });
    });
}

HRESULT STDMETHODCALLTYPE CLcaDeviceTemplate::get_ComponentApps(LcaComponentApps** apps)
{
    return Run("LcaDeviceTemplate::get_ComponentApps", [&] {
        Require(apps);
        // Called for the lookup alone, before a collection is made for the handle.
        m_context->Net().GetTemplate(m_handle);
        *apps = new CLcaComponentApps(m_context, m_handle);
    });
}

std::vector<std::string> CLcaDeviceTemplate::FaultNames()
{
    return {m_context->Net().GetTemplate(m_handle).name};
}

} // namespace lnscom
