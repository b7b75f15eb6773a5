/*
 * Reads and writes one configuration property of a device, as raw bytes or as text. The type name,
 * starting format and factory bytes come from the device's interface; the current bytes come from
 * the device's values at the same block and index. Both value setters end in Store: raw input
 * passes through BytesOf first, text through ParseValue. The format used for text belongs to this
 * object and is not written to the model.
 */
#include "CLcaConfigProperty.h"

#include "LcaModelAccess.h"

#include <algorithm>

namespace lnscom {

CLcaConfigProperty::CLcaConfigProperty(Context context, long device, std::size_t block, std::size_t index)
    : m_context(context), m_device(device), m_block(block), m_index(index)
{
    // Starts with the format of the definition; put_ValueFormat can replace it later.
    m_format = Def().format;
}

HRESULT STDMETHODCALLTYPE CLcaConfigProperty::get_Name(BSTR* name)
{
    return Run("LcaConfigProperty::get_Name", [&] { Require(name); *name = ToBstr(Def().typeName); });
}

HRESULT STDMETHODCALLTYPE CLcaConfigProperty::get_RawValue(VARIANT* value)
{
    return Run("LcaConfigProperty::get_RawValue", [&] {
        Require(value);
        // Makes the result VT_EMPTY, so the caller holds a valid variant if a later step throws.
        VariantInit(value);
        const lnsdb::Bytes raw = Raw();
        // One element per byte from lower bound 0, so a 4-byte value gets the bounds 0 to 3.
        SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(raw.size()));
        if (!array)
            throw std::bad_alloc();
        void* data = nullptr;
        SafeArrayAccessData(array, &data);
        std::copy(raw.begin(), raw.end(), static_cast<unsigned char*>(data));
        SafeArrayUnaccessData(array);
        // Type and pointer are set once the array is filled; from then on the caller owns it.
        V_VT(value) = VT_ARRAY | VT_UI1;
        V_ARRAY(value) = array;
    });
}

HRESULT STDMETHODCALLTYPE CLcaConfigProperty::put_RawValue(VARIANT value)
{
    return Run("LcaConfigProperty::put_RawValue", [&] { Store(BytesOf(value)); });
}

HRESULT STDMETHODCALLTYPE CLcaConfigProperty::get_ValueFormat(BSTR* format)
{
    // Def() is called for its lookup only, as the format itself is kept in this object.
    return Run("LcaConfigProperty::get_ValueFormat", [&] { Require(format); Def(); *format = ToBstr(m_format); });
}

HRESULT STDMETHODCALLTYPE CLcaConfigProperty::put_ValueFormat(BSTR format)
{
    return Run("LcaConfigProperty::put_ValueFormat", [&] {
        std::string name = FromBstr(format);
        // Checked before the assignment, so a refused name leaves the current format in place.
        if (!Iface().FindFormat(name))
            throw LnsError(LNS_E_INVALID_VALUE, "The device defines no value format \"" + name + "\"");
        m_format = name;
    });
}

HRESULT STDMETHODCALLTYPE CLcaConfigProperty::get_FormattedValue(VARIANT* value)
{
    return Run("LcaConfigProperty::get_FormattedValue", [&] {
        Require(value);
        VariantInit(value);
        // Formatted before the type is set, so the variant is still VT_EMPTY if this throws.
        std::string text = devfile::FormatValue(*Iface().FindFormat(m_format), Raw());
        V_VT(value) = VT_BSTR;
        V_BSTR(value) = ToBstr(text);
    });
}

HRESULT STDMETHODCALLTYPE CLcaConfigProperty::put_FormattedValue(VARIANT value)
{
    return Run("LcaConfigProperty::put_FormattedValue", [&] {
        VARIANT text;
        VariantInit(&text);
        // Converts into a second variant, which leaves the caller's alone and also admits values
        // that are not text: the integer 5 becomes "5".
        if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
            throw LnsError(LNS_E_INVALID_VALUE, "A formatted value is a text");
        std::string formatted = FromBstr(V_BSTR(&text));
        // Freed before the parsing, which can throw; formatted holds its own copy.
        VariantClear(&text);
        try {
            // The length of the factory value is the size passed on, the same measure that BytesOf
            // applies to raw input.
            Store(devfile::ParseValue(*Iface().FindFormat(m_format), formatted, Def().factory.size()));
        } catch (const devfile::FormatError& e) {
            throw LnsError(LNS_E_INVALID_VALUE, Def().typeName + " (" + m_format + "): " + e.what());
        }
    });
}

std::vector<std::string> CLcaConfigProperty::FaultNames()
{
    // The second name adds the device, as in Pump/Gain, to tell apart properties of the same type
    // on different devices.
    return {Def().typeName, m_context->Net().GetDevice(m_device).name + "/" + Def().typeName};
}

const devfile::ConfigPropertyDef& CLcaConfigProperty::Def()
{
    return PropertyDef(m_context->Net(), m_device, m_block, m_index);
}

const devfile::DeviceInterface& CLcaConfigProperty::Iface()
{
    Network& net = m_context->Net(); return net.InterfaceOf(net.GetDevice(m_device));
}

lnsdb::Bytes CLcaConfigProperty::Raw()
{
    // Looks the definition up first, because the subscripts below do no range check of their own.
    Def();
    return m_context->Net().GetDevice(m_device).values[m_block][m_index];
}

lnsdb::Bytes CLcaConfigProperty::BytesOf(const VARIANT& in)
{
    // Unwraps a variant that was passed by reference to another variant.
    const VARIANT* value = V_VT(&in) == (VT_VARIANT | VT_BYREF) ? V_VARIANTREF(&in) : &in;
    SAFEARRAY* array = nullptr;
    if (V_VT(value) == (VT_ARRAY | VT_UI1))
        array = V_ARRAY(value);
    else if (V_VT(value) == (VT_ARRAY | VT_UI1 | VT_BYREF))
        array = *V_ARRAYREF(value);
    // Any other variant type has left array null and is refused here too.
    if (!array || SafeArrayGetDim(array) != 1)
        throw LnsError(LNS_E_INVALID_VALUE, "A raw value is a one-dimensional array of bytes");
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    // Both bounds are inclusive and the lower one need not be 0: bounds 1 to 4 give 4 - 1 + 1 = 4
    // bytes.
    std::size_t length = static_cast<std::size_t>(upper - lower + 1);
    std::size_t size = Def().factory.size();
    if (length != size)
        throw LnsError(LNS_E_INVALID_VALUE, "The raw value of " + Def().typeName + " must have " + std::to_string(size) +
                                                " bytes, not " + std::to_string(length));
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data)))
        throw LnsError(LNS_E_INVALID_VALUE, "The raw value cannot be read");
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    // Copied while the array data is locked, so the result does not depend on the caller's array.
    lnsdb::Bytes raw(bytes, bytes + length);
    SafeArrayUnaccessData(array);
    return raw;
}

// Replaces the whole value without looking at its length; the callers must supply as many bytes as
// the factory value has.
void CLcaConfigProperty::Store(const lnsdb::Bytes& raw)
{
    m_context->Write(lnsdb::Rows::Value(m_device, m_block, m_index), [&](Network& net) {
        PropertyDef(net, m_device, m_block, m_index);
        net.GetDevice(m_device).values[m_block][m_index] = raw;
    });
}

} // namespace lnscom
