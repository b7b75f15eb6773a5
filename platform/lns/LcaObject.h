// Base of every object-server object: reference counting, IDispatch served from the embedded type
// library, ISupportErrorInfo, and the call wrapper that counts the call, applies injected faults and
// turns database errors into COM errors with descriptions.
#pragma once

#include "CallCounters.h"
#include "ComText.h"
#include "FaultList.h"
#include "LcaObjectServer.h"
#include "LnsErrors.h"
#include "CComModule.h"

#include <new>
#include <string>
#include <vector>

namespace lnscom {

// Owning reference to an interface.
template <class T>
class ComRef
{
public:
    ComRef() = default;
    explicit ComRef(T* p, bool addRef = true) : m_p(p) { if (m_p && addRef) m_p->AddRef(); }
    ComRef(const ComRef& o) : ComRef(o.m_p) {}
    ComRef& operator=(const ComRef& o) { ComRef copy(o); std::swap(m_p, copy.m_p); return *this; }
    ~ComRef() { if (m_p) m_p->Release(); }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

template <class Itf>
class CLcaObject : public Itf, public ISupportErrorInfo
{
public:
    CLcaObject() { lnsdb::ObjectCreated(); comserver::ThisModule().Lock(); }
    virtual ~CLcaObject() { lnsdb::ObjectDestroyed(); comserver::ThisModule().Unlock(); }
    CLcaObject(const CLcaObject&) = delete;
    CLcaObject& operator=(const CLcaObject&) = delete;

    // Hands the object (reference count 1) to an out argument.
    Itf* Detach() { return this; }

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
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return static_cast<ULONG>(refs);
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
        HRESULT hr = DispInvoke(static_cast<Itf*>(this), info, id, flags, params, result, excep, argError);
        if (hr == DISP_E_EXCEPTION || !excep || SUCCEEDED(hr) || HRESULT_FACILITY(hr) == FACILITY_DISPATCH)
            return hr;
        // A failing member: hand its error to the late-bound caller as an exception.
        memset(excep, 0, sizeof *excep);
        excep->scode = hr;
        IErrorInfo* error = nullptr;
        if (GetErrorInfo(0, &error) == S_OK) {
            error->GetDescription(&excep->bstrDescription);
            error->GetSource(&excep->bstrSource);
            error->Release();
        }
        return DISP_E_EXCEPTION;
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == __uuidof(Itf) ? S_OK : S_FALSE;
    }

protected:
    // Further interfaces an object offers (not AddRef'd here), or nullptr.
    virtual void* ExtraInterface(REFIID) { return nullptr; }
    // Names an injected fault may give for this object: its name and path.
    virtual std::vector<std::string> FaultNames() { return {}; }

    template <class Body>
    HRESULT Run(const std::string& call, Body&& body)
    {
        lnsdb::CountCall(call.c_str());
        try {
            lnsdb::CheckFault(call, [this] { return FaultNames(); });
            body();
            SetErrorInfo(0, nullptr);
            return S_OK;
        } catch (const lnsdb::LnsError& e) {
            return RaiseError(e.Status(), e.what(), __uuidof(Itf));
        } catch (const std::bad_alloc&) {
            return RaiseError(E_OUTOFMEMORY, "Out of memory", __uuidof(Itf));
        } catch (const std::exception& e) {
            return RaiseError(E_FAIL, e.what(), __uuidof(Itf));
        }
    }

private:
    LONG m_refs = 1;
};

template <class T>
void Require(T* pointer)
{
    if (!pointer)
        throw lnsdb::LnsError(E_POINTER, "A required argument is missing");
}

} // namespace lnscom
