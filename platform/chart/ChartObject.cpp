/*
 * Turns refused and failed calls into COM error information under one source name. A late-bound
 * failure gets a text made from its dispatch status or recovered from the member's own error; that
 * text is set for the thread and copied to the caller's EXCEPINFO.
 */
#include "ChartObject.h"

#include "ErrorInfo.h"

namespace chart {

HRESULT RaiseError(HRESULT status, const std::string& description, REFIID iid)
{
    return comserver::RaiseError(status, description, iid, L"Chart2D");
}

HRESULT DescribeDispatchFailure(HRESULT status, DISPID id, UINT argError, EXCEPINFO* excep)
{
    std::string what;
    const std::string member = "member " + std::to_string(id);
    // Dispatch arguments are stored in reverse, so argError 0 is the last one and is shown as
    // "argument 1 (counted from the last)".
    const std::string arg = argError != UINT(-1) ? "argument " + std::to_string(argError + 1) + " (counted from the last)" : "an argument";
    switch (status) {
    case DISP_E_TYPEMISMATCH: what = "The chart " + member + " was called with " + arg + " of the wrong type"; break;
    case DISP_E_BADPARAMCOUNT: what = "The chart " + member + " was called with the wrong number of arguments"; break;
    case DISP_E_PARAMNOTOPTIONAL: what = "The chart " + member + " was called without a required argument"; break;
    case DISP_E_MEMBERNOTFOUND: what = "The chart object has no " + member + " of that kind (property get, put or method)"; break;
    case DISP_E_OVERFLOW: what = "The chart " + member + " was called with " + arg + " out of range of its type"; break;
    default: {
        // A refusal of the member itself: its error information, if it set one.
        IErrorInfo* info = nullptr;
        if (GetErrorInfo(0, &info) == S_OK) {
            BSTR text = nullptr;
            info->GetDescription(&text);
            what = FromBstr(text);
            SysFreeString(text);
            info->Release();
        }
        if (what.empty() && HRESULT_FACILITY(status) == FACILITY_DISPATCH)
            return status;
    }
    }
    // GetErrorInfo clears the thread's error information when it hands it over, so it has to be
    // set again here.
    RaiseError(status, what, IID_IDispatch);
    if (!excep)
        return status;
    memset(excep, 0, sizeof *excep);
    excep->scode = status;
    excep->bstrSource = SysAllocString(L"Chart2D");
    try {
        excep->bstrDescription = ToBstr(what);
    } catch (const std::bad_alloc&) {
    }
    // With an EXCEPINFO filled in, the call reports DISP_E_EXCEPTION and the true status travels
    // in scode.
    return DISP_E_EXCEPTION;
}

} // namespace chart
