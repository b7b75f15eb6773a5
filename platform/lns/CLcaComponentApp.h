// A component application (plug-in action) of a device template.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"
#include "LcaModelAccess.h"

#include <string>
#include <vector>

namespace lnscom {

// Finds its record by handle and not by position, so adding or removing other applications of the
// template does not make it refer to a different one.
class CLcaComponentApp : public CLcaObject<LcaComponentApp>
{
public:
    CLcaComponentApp(Context context, long tpl, long handle);

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* v) override;
    HRESULT STDMETHODCALLTYPE get_ProgId(BSTR* v) override;
    HRESULT STDMETHODCALLTYPE put_ProgId(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_ObjectType(short* v) override;
    HRESULT STDMETHODCALLTYPE put_ObjectType(short v) override;
    HRESULT STDMETHODCALLTYPE get_Default(short* v) override;
    HRESULT STDMETHODCALLTYPE put_Default(short v) override;
    HRESULT STDMETHODCALLTYPE get_Command(long* v) override;
    HRESULT STDMETHODCALLTYPE put_Command(long v) override;
    HRESULT STDMETHODCALLTYPE get_Description(BSTR* v) override;
    HRESULT STDMETHODCALLTYPE put_Description(BSTR v) override;

protected:
    std::vector<std::string> FaultNames() override;

private:
    // The field pointer and the out pointer must agree on T: get_Command passes a long* and the
    // long field command, so T is long.
    template <class T>
    HRESULT Get(const char* call, T* out, T lnsdb::ComponentApp::*field)
    {
        return Run(call, [&] { Require(out); *out = App(m_context->Net(), m_template, m_handle).*field; });
    }
    HRESULT GetText(const char* call, BSTR* out, std::string lnsdb::ComponentApp::*field);
    // The record is looked up inside the write, on the network that Write hands in, so no
    // reference from an earlier read is used.
    template <class T>
    HRESULT Put(const char* call, T lnsdb::ComponentApp::*field, const T& value)
    {
        // The row named is the template's, because applications are stored as part of it.
        return Run(call, [&] { m_context->Write(lnsdb::Rows::Template(m_template), [&](Network& net) { App(net, m_template, m_handle).*field = value; }); });
    }

    Context m_context;
    long m_template;
    long m_handle;
};

} // namespace lnscom
