/*
 * Writes and removes one plug-in's key under a fixed path in HKEY_LOCAL_MACHINE. Both entry points
 * go through SetPlugInKey, which refuses an unusable name before the registry is touched and
 * otherwise leaves the CRegistry object positioned on the plug-in's key, so the writes or the
 * delete that follow act there. Nothing is rolled back: when a write fails, the key and the values
 * written before it stay.
 */
#include "CPlugInRegistration.h"

#include "CRegistry.h"
#include "CVersionInfo.h"

namespace {

const char kPlugInsKey[] = "SOFTWARE\\LonWorks\\LCA\\Plug-Ins\\";

// A name that is empty or only backslashes would address the key of all plug-ins.
bool IsUsableKeyName(const char* pszKeyName)
{
    for (const char* p = pszKeyName; p && *p; ++p)
        if (*p != '\\')
            return true;
    return false;
}

// Makes the plug-in's key current in a registry of the local machine.
BOOL SetPlugInKey(CRegistry& registry, const char* pszKeyName, BOOL bCanCreate)
{
    if (!IsUsableKeyName(pszKeyName))
        return FALSE;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    return registry.SetKey(CString(kPlugInsKey) + pszKeyName, bCanCreate);
}

} // namespace

BOOL CPlugInRegistration::Register(const char* pszKeyName, const char* pszProgId, const char* pszDescription,
                                   const char* pszLcaVersion, const char* pszManufacturerName, const char* pszName,
                                   const char* pszScope)
{
    CRegistry registry;
    if (!SetPlugInKey(registry, pszKeyName, TRUE))
        return FALSE;

    // An empty value name addresses the key's default value, so pszProgId ends up there.
    // WriteString refuses a null text, so a null argument ends the registration at its row.
    const char* const values[][2] = {
        {"", pszProgId},
        {"Description", pszDescription},
        {"LcaVersion", pszLcaVersion},
        {"ManufacturerName", pszManufacturerName},
        {"Name", pszName},
        {"Scope", pszScope},
    };
    for (const auto& value : values)
        if (!registry.WriteString(value[0], value[1]))
            return FALSE;

    CVersionInfo version;
    if (!version.LoadModule(nullptr))
        return FALSE;
    CString strVersion;
    version.GetProductVersionString(strVersion);
    return registry.WriteString("Version", strVersion);
}

BOOL CPlugInRegistration::Unregister(const char* pszKeyName)
{
    CRegistry registry;
    return SetPlugInKey(registry, pszKeyName, FALSE) && registry.DeleteKey();
}
