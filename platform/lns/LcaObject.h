// Base of every object-server object: the shared dispatch object (reference counting, IDispatch served
// from the embedded type library, ISupportErrorInfo), the live-object count, failed late-bound calls as
// exceptions, and the call wrapper that counts the call, applies injected faults and turns database
// errors into COM errors with descriptions.
#pragma once

#include "CallCounters.h"
#include "ComText.h"
#include "FaultList.h"
#include "LcaObjectServer.h"
#include "LnsErrors.h"

#include "CDispatchObject.h"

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
class CLcaObject : public comserver::CDispatchObject<Itf>
{
public:
    CLcaObject() { lnsdb::ObjectCreated(); }
    ~CLcaObject() override { lnsdb::ObjectDestroyed(); }

    // Hands the object (reference count 1) to an out argument.
    Itf* Detach() { return this; }

protected:
    // A failing member: its error goes to the late-bound caller as an exception.
    HRESULT InvokeFailed(HRESULT status, DISPID, UINT, EXCEPINFO* excep) override
    {
        if (!excep || HRESULT_FACILITY(status) == FACILITY_DISPATCH)
            return status;
        memset(excep, 0, sizeof *excep);
        excep->scode = status;
        IErrorInfo* error = nullptr;
        if (GetErrorInfo(0, &error) == S_OK) {
            error->GetDescription(&excep->bstrDescription);
            error->GetSource(&excep->bstrSource);
            error->Release();
        }
        return DISP_E_EXCEPTION;
    }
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
};

template <class T>
void Require(T* pointer)
{
    if (!pointer)
        throw lnsdb::LnsError(E_POINTER, "A required argument is missing");
}

} // namespace lnscom
