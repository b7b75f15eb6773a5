// Self-registration of an in-process server: its class keys under HKEY_CLASSES_ROOT and the type
// library embedded in the module.
#pragma once

#include <windows.h>

namespace comserver {

struct InprocServerKeys
{
    const char* classId;      // "{...}"
    const char* description;  // the class key's default value
    const char* progId;
    bool control;             // adds the Control key and the TypeLib key
    const char* typeLibId;    // "{...}", for the TypeLib key of a control
};

// DllRegisterServer: SELFREG_E_CLASS or SELFREG_E_TYPELIB when a part fails.
HRESULT RegisterInprocServer(const InprocServerKeys& keys);
// DllUnregisterServer: removes the class, the ProgID and the type library version 1.0.
HRESULT UnregisterInprocServer(const InprocServerKeys& keys, REFGUID typeLib);

} // namespace comserver
