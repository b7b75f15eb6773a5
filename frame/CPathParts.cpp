/*
 * Splits a path with _splitpath_s and joins the parts the start-up needs; a null path or a failed
 * split leaves empty strings.
 */
#include "CPathParts.h"

#include <cstdio>
#include <cstdlib>

CPathParts::CPathParts()
{
    Clear();
}

void CPathParts::Clear()
{
    m_szDir[0] = m_szFileName[0] = m_szDrive[0] = m_szExt[0] = m_szDriveDirFileName[0] = m_szDriveDir[0] = '\0';
}

void CPathParts::Split(const char* pszPath)
{
    Clear();
    if (!pszPath || _splitpath_s(pszPath, m_szDrive, sizeof(m_szDrive), m_szDir, sizeof(m_szDir), m_szFileName,
                                 sizeof(m_szFileName), m_szExt, sizeof(m_szExt)) != 0) {
        Clear();
        return;
    }
    // For C:\Tools\plug.exe the joins are C:\Tools\plug and C:\Tools\, the latter keeping its
    // final backslash so that a file name can be appended directly.
    std::snprintf(m_szDriveDirFileName, sizeof(m_szDriveDirFileName), "%s%s%s", m_szDrive, m_szDir, m_szFileName);
    std::snprintf(m_szDriveDir, sizeof(m_szDriveDir), "%s%s", m_szDrive, m_szDir);
}
