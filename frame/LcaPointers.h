// Reference-counted pointers to the LNS object-server interfaces; failing calls made through
// ComCall raise _com_error with the server's description.
#pragma once

#include "afx/AfxComError.h"

#include "LcaObjectServer.h"

// Each line defines a _com_ptr_t type named after the interface with "Ptr" appended, here
// LcaObjectServerPtr. The interface ID given by __uuidof is what the pointer queries for when it
// is assigned from a different interface type.
_COM_SMARTPTR_TYPEDEF(LcaObjectServer, __uuidof(LcaObjectServer));
_COM_SMARTPTR_TYPEDEF(LcaNetworks, __uuidof(LcaNetworks));
_COM_SMARTPTR_TYPEDEF(LcaNetwork, __uuidof(LcaNetwork));
_COM_SMARTPTR_TYPEDEF(LcaSystems, __uuidof(LcaSystems));
// InstallPlugIn and its helpers that take this pointer by value hold their own reference for the
// length of the call.
_COM_SMARTPTR_TYPEDEF(LcaSystem, __uuidof(LcaSystem));
_COM_SMARTPTR_TYPEDEF(LcaNetworkInterfaces, __uuidof(LcaNetworkInterfaces));
_COM_SMARTPTR_TYPEDEF(LcaNetworkInterface, __uuidof(LcaNetworkInterface));
_COM_SMARTPTR_TYPEDEF(LcaNetworkServiceDevice, __uuidof(LcaNetworkServiceDevice));
_COM_SMARTPTR_TYPEDEF(LcaSubsystems, __uuidof(LcaSubsystems));
_COM_SMARTPTR_TYPEDEF(LcaSubsystem, __uuidof(LcaSubsystem));
_COM_SMARTPTR_TYPEDEF(LcaAppDevices, __uuidof(LcaAppDevices));
_COM_SMARTPTR_TYPEDEF(LcaAppDevice, __uuidof(LcaAppDevice));
_COM_SMARTPTR_TYPEDEF(LcaInterface, __uuidof(LcaInterface));
_COM_SMARTPTR_TYPEDEF(LcaFunctionalBlocks, __uuidof(LcaFunctionalBlocks));
_COM_SMARTPTR_TYPEDEF(LcaFunctionalBlock, __uuidof(LcaFunctionalBlock));
_COM_SMARTPTR_TYPEDEF(LcaConfigProperties, __uuidof(LcaConfigProperties));
_COM_SMARTPTR_TYPEDEF(LcaConfigProperty, __uuidof(LcaConfigProperty));
_COM_SMARTPTR_TYPEDEF(LcaNetworkVariables, __uuidof(LcaNetworkVariables));
_COM_SMARTPTR_TYPEDEF(LcaNetworkVariable, __uuidof(LcaNetworkVariable));
_COM_SMARTPTR_TYPEDEF(LcaExtensions, __uuidof(LcaExtensions));
_COM_SMARTPTR_TYPEDEF(LcaExtension, __uuidof(LcaExtension));
// This typedef and the four after it are repeated in LcaTemplatePointers.h. C++ allows that only
// while both name the same type, so change them together.
_COM_SMARTPTR_TYPEDEF(LcaTemplateLibrary, __uuidof(LcaTemplateLibrary));
_COM_SMARTPTR_TYPEDEF(LcaDeviceTemplates, __uuidof(LcaDeviceTemplates));
_COM_SMARTPTR_TYPEDEF(LcaDeviceTemplate, __uuidof(LcaDeviceTemplate));
_COM_SMARTPTR_TYPEDEF(LcaComponentApps, __uuidof(LcaComponentApps));
// Taking the address with & releases the interface held before.
_COM_SMARTPTR_TYPEDEF(LcaComponentApp, __uuidof(LcaComponentApp));
