/*
 * Exposes the system of a network: its texts, its child objects and its transactions. The open
 * flag and the store sit in the shared context, so several CLcaSystem objects on one context see
 * the same state. Open requires an open network, and Close requires an open system. Transaction
 * calls go through Net() first and then to the store.
 */
#include "CLcaSystem.h"

#include "CLcaNetworkServiceDevice.h"
#include "CLcaSubsystems.h"
#include "CLcaTemplateLibrary.h"
#include "LcaModelAccess.h"

namespace lnscom {

CLcaSystem::CLcaSystem(Context context)
    : m_context(context)
{
}

HRESULT STDMETHODCALLTYPE CLcaSystem::get_Name(BSTR* name)
{
    return Run("LcaSystem::get_Name", [&] { Require(name); *name = ToBstr(m_context->store->Current().systemName); });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::Open()
{
    return Run("LcaSystem::Open", [&] {
        if (!m_context->networkOpen)
            NotOpen("network");
        // The result is unused; reading the store before setting the flag means that an exception
        // here leaves the system unopened.
        m_context->store->Current();
        m_context->systemOpen = true;
    });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::Close()
{
    return Run("LcaSystem::Close", [&] {
        if (!m_context->systemOpen)
            NotOpen("system");
        // Closing discards a running transaction instead of committing it. The flag is cleared
        // afterwards, so if the cancel throws, the system still counts as open.
        if (m_context->store->InTransaction())
            m_context->store->CancelTransaction();
        m_context->systemOpen = false;
    });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::get_IsOpen(VARIANT_BOOL* open)
{
    return Run("LcaSystem::get_IsOpen", [&] { Require(open); *open = m_context->systemOpen ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::get_NetworkServiceDevice(LcaNetworkServiceDevice** device)
{
    return Run("LcaSystem::get_NetworkServiceDevice", [&] {
        // No context is passed on and no open state is tested, so this works on a closed system.
        Require(device);
        *device = new CLcaNetworkServiceDevice();
    });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::get_Subsystems(LcaSubsystems** subsystems)
{
    return Run("LcaSystem::get_Subsystems", [&] {
        Require(subsystems);
        // Called for its effect alone, before the collection is created, so an exception from it
        // leaves the output untouched.
        m_context->Net();
        *subsystems = new CLcaSubsystems(m_context, SubsystemsOf::System, 0);
    });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::get_TemplateLibrary(LcaTemplateLibrary** library)
{
    return Run("LcaSystem::get_TemplateLibrary", [&] {
        Require(library);
        m_context->Net();
        *library = new CLcaTemplateLibrary(m_context);
    });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::get_ImportDirectory(BSTR* folder)
{
    return Run("LcaSystem::get_ImportDirectory", [&] {
        Require(folder);
        *folder = ToBstr(m_context->store->Current().importDirectory);
    });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::StartTransaction()
{
    return Run("LcaSystem::StartTransaction", [&] {
        m_context->Net();
        m_context->store->StartTransaction();
    });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::CommitTransaction()
{
    return Run("LcaSystem::CommitTransaction", [&] {
        m_context->Net();
        m_context->store->CommitTransaction();
    });
}

HRESULT STDMETHODCALLTYPE CLcaSystem::CancelTransaction(short* status)
{
    return Run("LcaSystem::CancelTransaction", [&] {
        // A null status is accepted. The zero is written before the work, so it says nothing about
        // success; the HRESULT does.
        if (status)
            *status = 0;
        m_context->Net();
        m_context->store->CancelTransaction();
    });
}

std::vector<std::string> CLcaSystem::FaultNames()
{
    return {m_context->store->Current().systemName};
}

} // namespace lnscom
