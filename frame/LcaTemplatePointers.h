// Reference-counted pointers to the object server's template library and component applications.
#pragma once

#include "LcaPointers.h"

_COM_SMARTPTR_TYPEDEF(LcaTemplateLibrary, __uuidof(LcaTemplateLibrary));
_COM_SMARTPTR_TYPEDEF(LcaDeviceTemplates, __uuidof(LcaDeviceTemplates));
_COM_SMARTPTR_TYPEDEF(LcaDeviceTemplate, __uuidof(LcaDeviceTemplate));
_COM_SMARTPTR_TYPEDEF(LcaComponentApps, __uuidof(LcaComponentApps));
_COM_SMARTPTR_TYPEDEF(LcaComponentApp, __uuidof(LcaComponentApp));
