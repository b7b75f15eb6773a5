// FormatNumber: one number put into a text-table format without trusting the format.
#pragma once

#include "afx/CString.h"

// The text with its first floating-point conversion (%f, %e, %g, %a with flags, width and precision)
// filled with dValue and "%%" written as "%"; every other "%" stays as it stands, so a damaged text
// can neither read an argument that was not passed nor take the number as another type.
CString FormatNumber(const CString& strFormat, double dValue);
