// CLdrfTestHooks: the trace file and the injected faults of the catalogue (environment variables, see Ldrf.h).
#pragma once

#include <string>

class CLdrfTestHooks
{
public:
    // The code that LDRF_FAULTS gives the call (nCallNumber: its count on the handle, 0 for any), or -1.
    static int InjectedResult(const char* pszCall, int nCallNumber);
    // Appends "call = result" to the LDRF_TRACE file when one is named; gives the result back.
    static int Trace(const std::string& call, int nResult);
};
