// CPlugInRegistration: the plug-in's key below the LonWorks plug-in key of the local machine.
#pragma once

#include <windows.h>

class CPlugInRegistration
{
public:
    virtual ~CPlugInRegistration() = default;

    // Writes the key and its seven values; FALSE at the first that fails or for an empty key name.
    static BOOL Register(const char* pszKeyName, const char* pszProgId, const char* pszDescription,
                         const char* pszLcaVersion, const char* pszManufacturerName, const char* pszName,
                         const char* pszScope);
    // Deletes the key with everything below it; FALSE when it is missing or the key name is empty.
    BOOL Unregister(const char* pszKeyName);
};
