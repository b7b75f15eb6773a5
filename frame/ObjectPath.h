// The object path LNS passes with a command: network, system, subsystem and app device, each
// "Type:Name", separated by runs of "/".
#pragma once

#include "afx/CString.h"

// Turns "Type:Name" into "Name": 7 for LcaAppDevice, 5 for LcaSubsystem, else -1 (-1 and no change
// without a colon).
int StripObjectType(CString& strElement);

// The first four elements with their type words removed; FALSE when there are fewer than four.
// Elements after the fourth are ignored.
BOOL SplitObjectPath(const char* pszPath, CString& strNetwork, CString& strSystem, CString& strSubsystem,
                     CString& strDevice);
