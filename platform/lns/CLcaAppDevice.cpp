/*
 * Answers for one app device by looking its record up in the network model on each call, so the
 * object itself holds only a context and a handle. Each getter checks its out pointer with Require
 * before it touches the model. The getters for the interface, extensions and subsystems create new
 * objects that carry the same context and handle on.
 */
#include "CLcaAppDevice.h"

#include "CLcaExtensions.h"
#include "CLcaInterface.h"
#include "CLcaSubsystems.h"

namespace lnscom {

CLcaAppDevice::CLcaAppDevice(Context context, long handle)
    : m_context(context), m_handle(handle)
{
}

HRESULT STDMETHODCALLTYPE CLcaAppDevice::get_Name(BSTR* name)
{
    return Run("LcaAppDevice::get_Name", [&] { Require(name); *name = ToBstr(Device().name); });
}

HRESULT STDMETHODCALLTYPE CLcaAppDevice::get_Handle(long* handle)
{
    return Run("LcaAppDevice::get_Handle", [&] { Require(handle); *handle = Device().handle; });
}

HRESULT STDMETHODCALLTYPE CLcaAppDevice::get_ProgramId(BSTR* programId)
{
    return Run("LcaAppDevice::get_ProgramId", [&] {
        // The device record holds no program ID here; it is read from the device's template
        // through templateHandle.
        Require(programId);
        *programId = ToBstr(m_context->Net().GetTemplate(Device().templateHandle).programId);
    });
}

HRESULT STDMETHODCALLTYPE CLcaAppDevice::get_Interface(LcaInterface** item)
{
    return Run("LcaAppDevice::get_Interface", [&] { Require(item); Device(); *item = new CLcaInterface(m_context, m_handle); });
}

HRESULT STDMETHODCALLTYPE CLcaAppDevice::get_Extensions(LcaExtensions** extensions)
{
    return Run("LcaAppDevice::get_Extensions", [&] { Require(extensions); Device(); *extensions = new CLcaExtensions(m_context, m_handle); });
}

HRESULT STDMETHODCALLTYPE CLcaAppDevice::get_Subsystems(LcaSubsystems** subsystems)
{
    return Run("LcaAppDevice::get_Subsystems", [&] {
        Require(subsystems);
        // The result is dropped: the call looks the device up before an object is made for its
        // handle.
        Device();
        *subsystems = new CLcaSubsystems(m_context, SubsystemsOf::Device, m_handle);
    });
}

std::vector<std::string> CLcaAppDevice::FaultNames()
{
    return {Device().name};
}

lnsdb::AppDevice& CLcaAppDevice::Device()
{
    return m_context->Net().GetDevice(m_handle);
}

} // namespace lnscom
