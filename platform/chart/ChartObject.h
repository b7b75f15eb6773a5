// Base of every chart object: the shared dispatch object (reference counting, IDispatch served from
// the embedded type library, ISupportErrorInfo), the chart model, described late-bound failures, and
// Run, which turns a refused call into a COM error with a description.
#pragma once

#include "Chart2D.h"
#include "ChartModel.h"

#include "BstrText.h"
#include "CDispatchObject.h"

#include <new>
#include <string>

namespace chart {

using comserver::FromBstr;
using comserver::ToBstr;

// Sets the thread's error information (source "Chart2D") and returns the status.
HRESULT RaiseError(HRESULT status, const std::string& description, REFIID iid);
// A failed late-bound call (bad argument count or kind, unknown member) as a described exception.
HRESULT DescribeDispatchFailure(HRESULT status, DISPID id, UINT argError, EXCEPINFO* excep);

template <class Itf>
class CChartObject : public comserver::CDispatchObject<Itf>
{
public:
    explicit CChartObject(ChartModelPtr model) : m_model(std::move(model)) {}

protected:
    HRESULT InvokeFailed(HRESULT status, DISPID id, UINT argError, EXCEPINFO* excep) override
    {
        return DescribeDispatchFailure(status, id, argError, excep);
    }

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
};

} // namespace chart
