// The thread's COM error information.
#pragma once

#include <windows.h>

#include <string>

namespace comserver {

// Sets IErrorInfo (description, source, interface) and returns the status.
HRESULT RaiseError(HRESULT status, const std::string& description, REFIID iid, const wchar_t* source);

} // namespace comserver
