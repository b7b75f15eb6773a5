/*
 * Reads and writes the fields of one component application stored inside a device template. Each
 * property passes its call name and a pointer to the field to Get, GetText or Put, which find the
 * record anew from the template and the handle. Reads use the context's network directly, while
 * writes go through the context's Write under the template's row.
 */
#include "CLcaComponentApp.h"

namespace lnscom {

CLcaComponentApp::CLcaComponentApp(Context context, long tpl, long handle)
    : m_context(context), m_template(tpl), m_handle(handle)
{
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::get_Name(BSTR* v)
{
    return GetText("LcaComponentApp::get_Name", v, &lnsdb::ComponentApp::name);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::get_ProgId(BSTR* v)
{
    return GetText("LcaComponentApp::get_ProgId", v, &lnsdb::ComponentApp::progId);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::put_ProgId(BSTR v)
{
    return Put("LcaComponentApp::put_ProgId", &lnsdb::ComponentApp::progId, FromBstr(v));
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::get_ObjectType(short* v)
{
    return Get("LcaComponentApp::get_ObjectType", v, &lnsdb::ComponentApp::objectType);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::put_ObjectType(short v)
{
    // Put deduces its type from the field and the value alike, so the field in ComponentApp must
    // be exactly a short.
    return Put("LcaComponentApp::put_ObjectType", &lnsdb::ComponentApp::objectType, v);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::get_Default(short* v)
{
    return Get("LcaComponentApp::get_Default", v, &lnsdb::ComponentApp::isDefault);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::put_Default(short v)
{
    // The number is stored as given and on this application only; the others of the template keep
    // theirs.
    return Put("LcaComponentApp::put_Default", &lnsdb::ComponentApp::isDefault, v);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::get_Command(long* v)
{
    return Get("LcaComponentApp::get_Command", v, &lnsdb::ComponentApp::command);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::put_Command(long v)
{
    return Put("LcaComponentApp::put_Command", &lnsdb::ComponentApp::command, v);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::get_Description(BSTR* v)
{
    return GetText("LcaComponentApp::get_Description", v, &lnsdb::ComponentApp::description);
}

HRESULT STDMETHODCALLTYPE CLcaComponentApp::put_Description(BSTR v)
{
    return Put("LcaComponentApp::put_Description", &lnsdb::ComponentApp::description, FromBstr(v));
}

std::vector<std::string> CLcaComponentApp::FaultNames()
{
    return {App(m_context->Net(), m_template, m_handle).name};
}

// Separate from Get because the field's type differs from the out type: the std::string must be
// converted to a BSTR, which the caller then owns and frees.
HRESULT CLcaComponentApp::GetText(const char* call, BSTR* out, std::string lnsdb::ComponentApp::*field)
{
    return Run(call, [&] { Require(out); *out = ToBstr(App(m_context->Net(), m_template, m_handle).*field); });
}

} // namespace lnscom
