#pragma once
// A registry key that lasts only as long as the registry server runs (Wine's wineserver, Windows'
// session): a stored key of that name is deleted first, with its values and subkeys, so that what
// is written here is never saved and what was stored there is gone for good.
#include <windows.h>

namespace testsupport {

class VolatileKey
{
public:
    VolatileKey(HKEY hRoot, const char* pszPath);
    ~VolatileKey();
    VolatileKey(const VolatileKey&) = delete;
    VolatileKey& operator=(const VolatileKey&) = delete;

    // ERROR_SUCCESS once the key is open.
    LONG Status() const { return m_status; }
    LONG SetString(const char* pszName, const char* pszValue);

private:
    HKEY m_hKey = nullptr;
    LONG m_status = ERROR_SUCCESS;
};

} // namespace testsupport
