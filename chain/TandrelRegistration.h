// What registers the chain tool: the seven texts of its plug-in key and its three plug-in actions.
#pragma once

#include "PlugInAction.h"

// Key text, ProgID, description, LNS version, manufacturer name, plug-in name, scope.
enum
{
    kRegKeyText,
    kRegProgId,
    kRegDescription,
    kRegLcaVersion,
    kRegManufacturer,
    kRegPlugInName,
    kRegScope,
    kRegTextCount
};
extern const char* const g_RegistrationInfo[kRegTextCount];

extern const PlugInAction g_DeviceActions[];
extern const int g_nDeviceActions;
