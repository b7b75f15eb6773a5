/*
 * Answers for one subsystem from a shared context and a handle, reading the model again on each
 * call. Handles up to kUnassignedSubsystem are the built-in subsystems, and larger ones belong to
 * user subsystems. The child collections it creates receive the same context and handle.
 */
#include "CLcaSubsystem.h"

#include "CLcaAppDevices.h"
#include "CLcaSubsystems.h"
#include "LcaModelAccess.h"

namespace lnscom {

CLcaSubsystem::CLcaSubsystem(Context context, long handle)
    : m_context(context), m_handle(handle)
{
}

HRESULT STDMETHODCALLTYPE CLcaSubsystem::get_Name(BSTR* name)
{
    return Run("LcaSubsystem::get_Name", [&] { Require(name); *name = ToBstr(SubsystemName(m_context->Net(), m_handle)); });
}

HRESULT STDMETHODCALLTYPE CLcaSubsystem::get_Handle(long* handle)
{
    return Run("LcaSubsystem::get_Handle", [&] {
        Require(handle);
        // The name is dropped; the lookup runs first so that an exception from it leaves the
        // output unwritten. The two collection getters below do the same.
        SubsystemName(m_context->Net(), m_handle);
        *handle = m_handle;
    });
}

HRESULT STDMETHODCALLTYPE CLcaSubsystem::get_Path(BSTR* path)
{
    return Run("LcaSubsystem::get_Path", [&] {
        Require(path);
        // A built-in subsystem has its name as its path; SubsystemPath is asked only about user
        // subsystems.
        Network& net = m_context->Net();
        *path = ToBstr(m_handle <= lnsdb::kUnassignedSubsystem ? SubsystemName(net, m_handle) : net.SubsystemPath(m_handle));
    });
}

HRESULT STDMETHODCALLTYPE CLcaSubsystem::get_Subsystems(LcaSubsystems** subsystems)
{
    return Run("LcaSubsystem::get_Subsystems", [&] {
        Require(subsystems);
        SubsystemName(m_context->Net(), m_handle);
        *subsystems = new CLcaSubsystems(m_context, SubsystemsOf::Subsystem, m_handle);
    });
}

HRESULT STDMETHODCALLTYPE CLcaSubsystem::get_AppDevices(LcaAppDevices** devices)
{
    return Run("LcaSubsystem::get_AppDevices", [&] {
        Require(devices);
        SubsystemName(m_context->Net(), m_handle);
        *devices = new CLcaAppDevices(m_context, m_handle);
    });
}

std::vector<std::string> CLcaSubsystem::FaultNames()
{
    Network& net = m_context->Net();
    // The name comes first, then the path, which is empty for a built-in subsystem.
    return {SubsystemName(net, m_handle), m_handle > lnsdb::kUnassignedSubsystem ? net.SubsystemPath(m_handle) : ""};
}

} // namespace lnscom
