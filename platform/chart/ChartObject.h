// Base of every chart object: reference counting, IDispatch served from the embedded type library,
// ISupportErrorInfo, and Run, which turns a refused call into a COM error with a description.
#pragma once

#include "Chart2D.h"
#include "ChartModel.h"
#include "CComModule.h"

#include <new>
#include <string>

namespace chart {

// Sets the thread's error information and returns the status.
HRESULT RaiseError(HRESULT status, const std::string& description, REFIID iid);
// A failed late-bound call (bad argument count or kind, unknown member) as a described exception.
HRESULT DescribeDispatchFailure(HRESULT status, DISPID id, UINT argError, EXCEPINFO* excep);
BSTR ToBstr(const std::string& text);
std::string FromBstr(BSTR text);

template <class Itf>
class CChartObject : public Itf, public ISupportErrorInfo
{
public:
    explicit CChartObject(ChartModelPtr model) : m_model(std::move(model)) { comserver::ThisModule().Lock(); }
    virtual ~CChartObject() { comserver::ThisModule().Unlock(); }
    CChartObject(const CChartObject&) = delete;
    CChartObject& operator=(const CChartObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(Itf))
            *out = static_cast<Itf*>(this);
        else if (iid == IID_ISupportErrorInfo)
            *out = static_cast<ISupportErrorInfo*>(this);
        else if (!(*out = ExtraInterface(iid)))
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return ULONG(refs);
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = index == 0 ? comserver::ThisModule().TypeInfo(__uuidof(Itf)) : nullptr;
        if (!*info)
            return DISP_E_BADINDEX;
        (*info)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        ITypeInfo* info = comserver::ThisModule().TypeInfo(__uuidof(Itf));
        return info ? DispGetIDsOfNames(info, names, count, ids) : E_UNEXPECTED;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* argError) override
    {
        ITypeInfo* info = comserver::ThisModule().TypeInfo(__uuidof(Itf));
        if (!info)
            return E_UNEXPECTED;
        UINT badArg = UINT(-1);
        SetErrorInfo(0, nullptr);
        HRESULT hr = DispInvoke(static_cast<Itf*>(this), info, id, flags, params, result, excep, &badArg);
        if (argError)
            *argError = badArg;
        if (SUCCEEDED(hr) || hr == DISP_E_EXCEPTION)
            return hr;
        return DescribeDispatchFailure(hr, id, badArg, excep);
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == __uuidof(Itf) ? S_OK : S_FALSE;
    }

protected:
    virtual void* ExtraInterface(REFIID) { return nullptr; }

    template <class Body>
    HRESULT Run(Body&& body)
    {
        try {
            body();
            return S_OK;
        } catch (const ChartError& e) {
            return RaiseError(e.Status(), e.what(), __uuidof(Itf));
        } catch (const std::bad_alloc&) {
            return RaiseError(E_OUTOFMEMORY, "Out of memory", __uuidof(Itf));
        }
    }

    // Hands a new sub-object to an out argument.
    template <class Sub, class Out, class... A>
    HRESULT Make(Out** out, A&&... args)
    {
        return Run([&] {
            if (!out)
                throw ChartError(E_POINTER, "A required argument is missing");
            *out = new Sub(m_model, std::forward<A>(args)...);
        });
    }

    ChartModelPtr m_model;

private:
    LONG m_refs = 1;
};

} // namespace chart
