// PlugInAction: one plug-in action of a program and the device files that come with it.
#pragma once

#include <windows.h>

struct PlugInAction
{
    LONG command;            // command LNS sends when the user starts the action
    LONG objectType;         // LNS object type the action applies to (7: app device)
    const char* actionName;
    const char* description; // of the component application
    BYTE isDefault;          // the new component application becomes the template's only default
    LONG extraNumber;
    const char* programId;   // the device's program ID, 16 hexadecimal digits
    const char* templateName;
    const char* extraText;
    const char* xifFolder;   // folder of the interface file below the import directory
    const char* xifName;     // base name of the interface file, without extension
    LONG xifResourceId;      // "BINARY" resource holding the interface file; 0 or less: none
};
