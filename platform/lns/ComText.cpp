/*
 * Attaches the server's source name to COM errors and turns a collection's VARIANT key into either
 * a name or an index.
 */
#include "ComText.h"

#include "LnsErrors.h"

#include "ErrorInfo.h"

#include <vector>

namespace lnscom {

HRESULT RaiseError(HRESULT status, const std::string& description, REFIID iid)
{
    return comserver::RaiseError(status, description, iid, L"LcaObjectServer");
}

ItemKey ReadItemKey(const VARIANT& key)
{
    const VARIANT* value = &key;
    // Unwraps one level of reference, the form in which script variables often arrive.
    if (V_VT(value) == (VT_VARIANT | VT_BYREF))
        value = V_VARIANTREF(value);
    ItemKey result;
    // Text is never read as a number: the string \"2\" looks for an item named 2, not for the
    // second item.
    if (V_VT(value) == VT_BSTR || V_VT(value) == (VT_BSTR | VT_BYREF)) {
        result.name = FromBstr(V_VT(value) == VT_BSTR ? V_BSTR(value) : *V_BSTRREF(value));
        return result;
    }
    VARIANT number;
    VariantInit(&number);
    // Whatever converts to a 32-bit integer is taken as an index, so a double 2.0 gives 2. The
    // range is not checked here.
    if (FAILED(VariantChangeType(&number, const_cast<VARIANT*>(value), 0, VT_I4)))
        throw lnsdb::LnsError(LNS_E_INVALID_VALUE, "A collection item is named by a text or a 1-based index");
    result.byIndex = true;
    result.index = V_I4(&number);
    return result;
}

std::string DescribeKey(const ItemKey& key)
{
    return key.byIndex ? "index " + std::to_string(key.index) : "name \"" + key.name + "\"";
}

} // namespace lnscom
