#include "ComText.h"

#include "LnsErrors.h"

#include <vector>

namespace lnscom {

BSTR ToBstr(const std::string& text)
{
    int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (!result)
        throw std::bad_alloc();
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, length);
    return result;
}

std::string FromBstr(BSTR text)
{
    if (!text)
        return {};
    int wide = static_cast<int>(SysStringLen(text));
    int length = WideCharToMultiByte(CP_ACP, 0, text, wide, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, wide, &result[0], length, nullptr, nullptr);
    return result;
}

HRESULT RaiseError(HRESULT status, const std::string& description, REFIID iid)
{
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        BSTR text = SysAllocStringLen(nullptr, 0);
        try {
            SysFreeString(text);
            text = ToBstr(description);
        } catch (const std::bad_alloc&) {
        }
        create->SetGUID(iid);
        create->SetSource(const_cast<LPOLESTR>(L"LcaObjectServer"));
        create->SetDescription(text);
        SysFreeString(text);
        IErrorInfo* info = nullptr;
        if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
            SetErrorInfo(0, info);
            info->Release();
        }
        create->Release();
    }
    return status;
}

ItemKey ReadItemKey(const VARIANT& key)
{
    const VARIANT* value = &key;
    if (V_VT(value) == (VT_VARIANT | VT_BYREF))
        value = V_VARIANTREF(value);
    ItemKey result;
    if (V_VT(value) == VT_BSTR || V_VT(value) == (VT_BSTR | VT_BYREF)) {
        result.name = FromBstr(V_VT(value) == VT_BSTR ? V_BSTR(value) : *V_BSTRREF(value));
        return result;
    }
    VARIANT number;
    VariantInit(&number);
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
