// Conversions between 8-bit (ANSI code page) texts and BSTRs.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <string>

namespace comserver {

BSTR ToBstr(const std::string& text);   // throws std::bad_alloc
std::string FromBstr(BSTR text);

} // namespace comserver
