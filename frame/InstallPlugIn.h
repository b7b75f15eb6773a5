// Installation of a plug-in action in the network database: the interface file written and converted,
// the device template found or imported under its name, and the plug-in's component application on it.
#pragma once

#include "LcaPointers.h"
#include "PlugInAction.h"

// FALSE when a step fails; a null system (E_POINTER) and a failing read of the import directory raise
// a COM error.
BOOL InstallPlugIn(LcaSystemPtr pSystem, const char* pszPlugInName, const char* pszProgId,
                   const PlugInAction* pAction);
BOOL RegisterDeviceTemplate(LcaSystemPtr pSystem, const PlugInAction* pAction);
BOOL RegisterComponentApp(LcaSystemPtr pSystem, const char* pszPlugInName, const char* pszProgId,
                          const PlugInAction* pAction);
BOOL SetComponentAppProperties(LcaComponentAppPtr pComponentApp, const char* pszProgId, const PlugInAction* pAction);
// A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; empty when none can be made.
CString NewGuidString();
