#include "VolatileKey.h"

#include <cstring>

namespace testsupport {

VolatileKey::VolatileKey(HKEY hRoot, const char* pszPath)
{
    // A key keeps the kind it was made with: a stored one cannot be reopened as volatile.
    m_status = RegDeleteTreeA(hRoot, pszPath);
    if (m_status != ERROR_SUCCESS && m_status != ERROR_FILE_NOT_FOUND)
        return;
    DWORD disposition = 0;
    m_status = RegCreateKeyExA(hRoot, pszPath, 0, nullptr, REG_OPTION_VOLATILE, KEY_SET_VALUE, nullptr, &m_hKey,
                               &disposition);
}

VolatileKey::~VolatileKey()
{
    if (m_hKey)
        RegCloseKey(m_hKey);
}

LONG VolatileKey::SetString(const char* pszName, const char* pszValue)
{
    if (m_status != ERROR_SUCCESS)
        return m_status;
    return RegSetValueExA(m_hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                          static_cast<DWORD>(std::strlen(pszValue) + 1));
}

} // namespace testsupport
