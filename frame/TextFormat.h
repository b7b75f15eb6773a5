// Texts of the text table filled with values without trusting them as formats: a damaged text can
// neither read an argument that was not passed nor take a value as another type.
#pragma once

#include "afx/CString.h"

// The text with its first floating-point conversion (%f, %e, %g, %a with flags, width and precision)
// filled with dValue and "%%" written as "%"; every other "%" stays as it stands.
CString FormatNumber(const CString& strFormat, double dValue);

// The text with each "%s" replaced by the next argument given (a null argument ends them) and "%%"
// by "%"; every other "%" stays as it stands.
CString FormatStrings(const CString& strFormat, const char* pszFirst, const char* pszSecond = nullptr);
