/*
 * Calls an out-of-process automation object's properties and methods by name through IDispatch.
 * The constructor only resolves the ProgID to a class; Create has to succeed before Put, Get or
 * SendCommand, because these use the object pointer without testing it, and Release ends that
 * period. The three pack their arguments into VARIANTs and meet in Invoke, which looks up the
 * member and turns every failed HRESULT into a DispatchError. Text is converted between the ANSI
 * code page and UTF-16 on the way in and out.
 */
#include "PluginDriver.h"

#include "WholeNumber.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace lnshost {

namespace {

// The length -1 makes the API count the terminating zero too, so "abc" gives 4; the buffer needs
// that room and the resize then cuts it back to 3.
std::wstring Wide(const std::string& text)
{
    int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

// Takes the length from the BSTR itself, so embedded zeros survive. A null BSTR counts as an empty
// string.
std::string Narrow(BSTR text)
{
    if (!text)
        return {};
    int length = WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(SysStringLen(text)), nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(SysStringLen(text)), &narrow[0], length, nullptr, nullptr);
    return narrow;
}

std::string Hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(hr));
    return text;
}

// The VARIANT owns a newly allocated BSTR; whoever receives it must call VariantClear.
VARIANT Text(const std::string& text)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocString(Wide(text).c_str());
    return v;
}

} // namespace

PluginDriver::PluginDriver(const std::string& progId)
{
    // Reads only the registration and starts no server, so the class ID is available before
    // Create.
    HRESULT hr = CLSIDFromProgID(Wide(progId).c_str(), &m_clsid);
    if (FAILED(hr))
        throw DispatchError("error " + Hex(hr) + ": no class is registered for " + progId);
}

PluginDriver::~PluginDriver()
{
    Release();
}

void PluginDriver::Create()
{
    // Only a local server is accepted, which guarantees a process separate from this one.
    HRESULT hr = CoCreateInstance(m_clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&m_object));
    if (FAILED(hr))
        throw DispatchError("error " + Hex(hr) + ": the automation object cannot be created");
}

void PluginDriver::Release()
{
    if (m_object)
        m_object->Release();
    // The null keeps the destructor from releasing a second time after an explicit Release.
    m_object = nullptr;
}

DISPID PluginDriver::IdOf(const std::string& name)
{
    // GetIDsOfNames takes non-const strings, hence the local copy.
    std::wstring wide = Wide(name);
    LPOLESTR names[] = {&wide[0]};
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = m_object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr))
        throw DispatchError("error " + Hex(hr) + ": the object has no member " + name);
    return id;
}

void PluginDriver::Invoke(const std::string& name, WORD flags, DISPPARAMS& params, VARIANT* result)
{
    EXCEPINFO error{};
    UINT argError = 0;
    HRESULT hr = m_object->Invoke(IdOf(name), IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &error, &argError);
    if (hr == DISP_E_EXCEPTION) {
        // A server may postpone filling in the error details; they have to be fetched before any
        // field is read.
        if (error.pfnDeferredFillIn)
            error.pfnDeferredFillIn(&error);
        // A server sets either wCode or scode. A wCode of 1004 gives "error 1004: ...", while
        // wCode 0 with scode 0x80004005 gives "error 0x80004005: ...".
        std::string code = error.wCode ? std::to_string(error.wCode) : Hex(error.scode);
        std::string description = Narrow(error.bstrDescription);
        // The caller of Invoke owns these three strings. The description has been copied by now,
        // so they can go before the throw.
        SysFreeString(error.bstrSource);
        SysFreeString(error.bstrDescription);
        SysFreeString(error.bstrHelpFile);
        throw DispatchError("error " + code + ": " + description);
    }
    if (FAILED(hr))
        throw DispatchError("error " + Hex(hr) + ": " + name + " failed");
}

void PluginDriver::Put(const std::string& property, VARIANT value)
{
    // IDispatch requires the new value of a property put to be a named argument with this ID.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    // Put takes over the VARIANT and clears it on success and on failure, so a caller must not
    // clear or reuse it.
    try {
        Invoke(property, DISPATCH_PROPERTYPUT, params, nullptr);
    } catch (...) {
        VariantClear(&value);
        throw;
    }
    VariantClear(&value);
}

std::string PluginDriver::Get(const std::string& property)
{
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    Invoke(property, DISPATCH_PROPERTYGET, none, &result);
    VARIANT text;
    VariantInit(&text);
    std::string value;
    // VARIANT_ALPHABOOL turns a Boolean into "True" or "False" instead of "-1" or "0". A value
    // that cannot become text yields an empty string.
    if (SUCCEEDED(VariantChangeType(&text, &result, VARIANT_ALPHABOOL, VT_BSTR)))
        value = Narrow(V_BSTR(&text));
    VariantClear(&text);
    VariantClear(&result);
    return value;
}

void PluginDriver::SendCommand(long command, short objectType, const std::string& path)
{
    VARIANT args[3];
    for (VARIANT& a : args)
        VariantInit(&a);
    // Only this argument owns memory, so it is the only one cleared below.
    args[0] = Text(path);                 // arguments travel last first
    V_VT(&args[1]) = VT_I2;
    V_I2(&args[1]) = objectType;
    V_VT(&args[2]) = VT_I4;
    V_I4(&args[2]) = command;
    DISPPARAMS params{args, nullptr, 3, 0};
    try {
        Invoke("SendCommand", DISPATCH_METHOD, params, nullptr);
    } catch (...) {
        VariantClear(&args[0]);
        throw;
    }
    VariantClear(&args[0]);
}

VARIANT PluginDriver::ValueOf(const std::string& text)
{
    VARIANT v;
    VariantInit(&v);
    // The number is tried first: "12" becomes VT_I4, "True" VT_BOOL, and "TRUE" stays text because
    // only the four spellings below count.
    std::optional<long long> number = lnsdb::ParseWholeNumber(text, INT32_MIN, INT32_MAX);
    if (number) {
        V_VT(&v) = VT_I4;
        V_I4(&v) = static_cast<LONG>(*number);
    } else if (text == "true" || text == "True" || text == "false" || text == "False") {
        V_VT(&v) = VT_BOOL;
        V_BOOL(&v) = (text[0] == 't' || text[0] == 'T') ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        v = Text(text);
    }
    return v;
}

} // namespace lnshost
