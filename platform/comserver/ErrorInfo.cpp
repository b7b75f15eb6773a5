/*
 * Builds a COM error object, makes it the calling thread's current one and hands the status back,
 * so a failing method can return the call's result directly.
 */
#include "ErrorInfo.h"

#include "BstrText.h"

#include <oleauto.h>

#include <new>

namespace comserver {

HRESULT RaiseError(HRESULT status, const std::string& description, REFIID iid, const wchar_t* source)
{
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
        BSTR text = nullptr;
        // Without memory the text stays null and the status still reaches the caller.
        try {
            text = ToBstr(description);
        } catch (const std::bad_alloc&) {
        }
        create->SetGUID(iid);
        create->SetSource(const_cast<LPOLESTR>(source));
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

} // namespace comserver
