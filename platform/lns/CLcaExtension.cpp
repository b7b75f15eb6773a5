/*
 * Reads and writes one named value of an app device. The object keeps only the device handle and
 * the record's name; Value() searches the device's records anew on each call, so a record that has
 * gone gives a not-found error. put_Value turns the caller's VARIANT into a model value before it
 * starts the write, and get_Value maps the stored kind back to a VARIANT type.
 */
#include "CLcaExtension.h"

namespace lnscom {

CLcaExtension::CLcaExtension(Context context, long device, const std::string& name)
    : m_context(context), m_device(device), m_name(name)
{
}

HRESULT STDMETHODCALLTYPE CLcaExtension::get_Name(BSTR* name)
{
    // The name is held in this object, so Value() is called only to fail when the record no longer
    // exists.
    return Run("LcaExtension::get_Name", [&] { Require(name); Value(m_context->Net()); *name = ToBstr(m_name); });
}

HRESULT STDMETHODCALLTYPE CLcaExtension::get_Value(VARIANT* value)
{
    return Run("LcaExtension::get_Value", [&] {
        Require(value);
        // This sets VT_EMPTY, which stays the answer for a record that holds nothing. A stored
        // VT_NULL therefore reads back as VT_EMPTY.
        VariantInit(value);
        const lnsdb::ExtensionValue& v = Value(m_context->Net());
        if (v.kind == lnsdb::ExtensionValue::Kind::Text) {
            V_VT(value) = VT_BSTR;
            V_BSTR(value) = ToBstr(v.text);
        } else if (v.kind == lnsdb::ExtensionValue::Kind::Integer) {
            // Integers come back as VT_I4 whatever their width was: a VT_I2 of 7 is stored as
            // Integer 7 and returned as a VT_I4 of 7.
            V_VT(value) = VT_I4;
            V_I4(value) = static_cast<LONG>(v.number);
        } else if (v.kind == lnsdb::ExtensionValue::Kind::Real) {
            V_VT(value) = VT_R8;
            V_R8(value) = v.number;
        }
    });
}

HRESULT STDMETHODCALLTYPE CLcaExtension::put_Value(VARIANT value)
{
    return Run("LcaExtension::put_Value", [&] {
        lnsdb::ExtensionValue v = Convert(value);
        m_context->Write(lnsdb::Rows::Extensions(m_device), [&](Network& net) { Value(net) = v; });
    });
}

std::vector<std::string> CLcaExtension::FaultNames()
{
    return {m_name, m_context->Net().GetDevice(m_device).name + "/" + m_name};
}

lnsdb::ExtensionValue& CLcaExtension::Value(Network& net)
{
    // Bound by reference, so the caller gets the model's own value and put_Value can assign to it.
    // The reference must not be kept across a change to the list.
    for (auto& [name, value] : net.GetDevice(m_device).extensions)
        if (lnsdb::SameName(name, m_name))
            return value;
    throw LnsError(LNS_E_NOT_FOUND, "The extension record \"" + m_name + "\" does not exist");
}

lnsdb::ExtensionValue CLcaExtension::Convert(const VARIANT& in)
{
    // A VARIANT that refers to another VARIANT is unwrapped, one level deep.
    const VARIANT* value = V_VT(&in) == (VT_VARIANT | VT_BYREF) ? V_VARIANTREF(&in) : &in;
    lnsdb::ExtensionValue v;
    VARIANT converted;
    VariantInit(&converted);
    // Without VT_BYREF a referenced value takes the same case as a plain one, and
    // VariantChangeType follows the reference. Arrays keep their VT_ARRAY bit and so end in the
    // default error.
    switch (V_VT(value) & ~VT_BYREF) {
    case VT_EMPTY:
    case VT_NULL:
        return v;
    case VT_BSTR:
        VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_BSTR);
        v.kind = lnsdb::ExtensionValue::Kind::Text;
        // The text has to be copied out before VariantClear frees the converted BSTR.
        v.text = FromBstr(V_BSTR(&converted));
        VariantClear(&converted);
        return v;
    // A VT_BOOL is stored as an integer too; VARIANT_TRUE becomes -1, not 1.
    case VT_I1: case VT_I2: case VT_I4: case VT_UI1: case VT_UI2: case VT_UI4: case VT_INT: case VT_UINT: case VT_BOOL:
        VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_I4);
        v.kind = lnsdb::ExtensionValue::Kind::Integer;
        v.number = V_I4(&converted);
        return v;
    case VT_R4: case VT_R8:
        VariantChangeType(&converted, const_cast<VARIANT*>(value), 0, VT_R8);
        v.kind = lnsdb::ExtensionValue::Kind::Real;
        v.number = V_R8(&converted);
        return v;
    default:
        throw LnsError(LNS_E_INVALID_VALUE, "An extension record holds a text, a number or nothing");
    }
}

} // namespace lnscom
