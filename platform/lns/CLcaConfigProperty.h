// A configuration property of a device: raw value with its length check, value format and formatted value.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"

#include <string>
#include <vector>

namespace lnscom {

// Refers to its property by position and reads the bytes anew each time; only the chosen format is
// kept here.
class CLcaConfigProperty : public CLcaObject<LcaConfigProperty>
{
public:
    CLcaConfigProperty(Context context, long device, std::size_t block, std::size_t index);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_RawValue(VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE put_RawValue(VARIANT value) override;
    HRESULT STDMETHODCALLTYPE get_ValueFormat(BSTR* format) override;
    HRESULT STDMETHODCALLTYPE put_ValueFormat(BSTR format) override;
    HRESULT STDMETHODCALLTYPE get_FormattedValue(VARIANT* value) override;
    HRESULT STDMETHODCALLTYPE put_FormattedValue(VARIANT value) override;

protected:
    std::vector<std::string> FaultNames() override;

private:
    const devfile::ConfigPropertyDef& Def();
    const devfile::DeviceInterface& Iface();
    lnsdb::Bytes Raw();

    // Takes a byte array, direct or by reference, and throws LnsError for another type or a length
    // other than the factory value's.
    lnsdb::Bytes BytesOf(const VARIANT& in);

    void Store(const lnsdb::Bytes& raw);

    Context m_context;
    long m_device;
    // Block and index are zero-based and address both the interface's definitions and the device's
    // values, so the two must be laid out alike.
    std::size_t m_block;
    std::size_t m_index;
    // Two objects for the same property can each show it in a different format.
    std::string m_format;
};

} // namespace lnscom
