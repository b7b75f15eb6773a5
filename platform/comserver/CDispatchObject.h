// Base of a server's automation objects: reference counting, a module lock for the object's life,
// IDispatch served from the type library embedded in the module, and ISupportErrorInfo for Itf.
#pragma once

#include "CComModule.h"

#include <oaidl.h>

namespace comserver {

// Late-bound calls arrive at GetIDsOfNames and Invoke, which borrow the type information of Itf
// from ThisModule() and let DispInvoke call the matching method on this same object. The module's
// lock count stays raised from constructor to destructor, so DllCanUnloadNow answers S_FALSE while
// an object exists.
template <class Itf>
class CDispatchObject : public Itf, public ISupportErrorInfo
{
public:
    CDispatchObject() { ThisModule().Lock(); }
    virtual ~CDispatchObject() { ThisModule().Unlock(); }
    CDispatchObject(const CDispatchObject&) = delete;
    CDispatchObject& operator=(const CDispatchObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // Both base classes derive from IUnknown, so one path has to be picked. Going through Itf
        // each time gives the same IUnknown pointer, by which COM compares objects.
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
        // Kept in a local because m_refs is gone after delete this.
        const LONG refs = InterlockedDecrement(&m_refs);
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
        if (info && index != 0) {
            *info = nullptr;
            return DISP_E_BADINDEX;
        }
        const HRESULT hr = ThisModule().CopyTypeInfo(__uuidof(Itf), info);
        return hr == E_UNEXPECTED ? DISP_E_BADINDEX : hr;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        ITypeInfo* info = ThisModule().TypeInfo(__uuidof(Itf));
        return info ? DispGetIDsOfNames(info, names, count, ids) : E_UNEXPECTED;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* argError) override
    {
        ITypeInfo* info = ThisModule().TypeInfo(__uuidof(Itf));
        if (!info)
            return E_UNEXPECTED;
        UINT badArg = UINT(-1);
        // Clears the thread's error object, so one left by an earlier call is not taken for this
        // call's.
        SetErrorInfo(0, nullptr);
        const HRESULT hr = DispInvoke(static_cast<Itf*>(this), info, id, flags, params, result, excep, &badArg);
        if (argError)
            *argError = badArg;
        // DISP_E_EXCEPTION comes with its details in excep and passes unchanged; other failures go
        // through the InvokeFailed hook.
        if (SUCCEEDED(hr) || hr == DISP_E_EXCEPTION)
            return hr;
        return InvokeFailed(hr, id, badArg, excep);
    }

    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override
    {
        return iid == __uuidof(Itf) ? S_OK : S_FALSE;
    }

protected:
    // Further interfaces an object offers (not AddRef'd here), or nullptr.
    virtual void* ExtraInterface(REFIID) { return nullptr; }
    // What a late-bound caller gets for a failed call (argError: UINT(-1) when no argument is named).
    virtual HRESULT InvokeFailed(HRESULT status, DISPID, UINT, EXCEPINFO*) { return status; }

private:
    // Starts at 1 for the creator, who must Release that reference after a QueryInterface of its
    // own.
    LONG m_refs = 1;
};

} // namespace comserver
