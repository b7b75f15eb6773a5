/*
 * Reads a module's version resource into memory and answers queries from that copy. Load comes
 * first: it fills the fixed version numbers and the language and code page from which GetValue
 * builds its lookup path. GetDllVersion uses none of this state and asks the library's own export
 * instead.
 */
#include "CVersionInfo.h"

#include <cstring>

namespace {

CString FormatVersion(DWORD dwMostSignificant, DWORD dwLeastSignificant)
{
    CString strVersion;
    strVersion.Format("%d.%d.%d.%d", int(HIWORD(dwMostSignificant)), int(LOWORD(dwMostSignificant)),
                      int(HIWORD(dwLeastSignificant)), int(LOWORD(dwLeastSignificant)));
    return strVersion;
}

} // namespace

BOOL CVersionInfo::Load(HMODULE hModule)
{
    if (!hModule)
        return FALSE;
    m_wCodePage = 1252;
    std::memset(&m_fixedInfo, 0, sizeof m_fixedInfo);

    char szFileName[MAX_PATH + 1] = "";
    // The size passed is one less than the zeroed buffer, so even a truncated name ends in a zero
    // byte.
    if (!GetModuleFileNameA(hModule, szFileName, MAX_PATH))
        return FALSE;
    DWORD dwHandle = 0;
    const DWORD dwSize = GetFileVersionInfoSizeA(szFileName, &dwHandle);
    if (!dwSize)
        return FALSE;
    m_pVersionBlock.reset(new BYTE[dwSize]);
    if (!GetFileVersionInfoA(szFileName, 0, dwSize, m_pVersionBlock.get()))
        return FALSE;

    void* pValue = nullptr;
    UINT uLength = 0;
    if (!VerQueryValueA(m_pVersionBlock.get(), "\\", &pValue, &uLength) || uLength < sizeof m_fixedInfo)
        return FALSE;
    std::memcpy(&m_fixedInfo, pValue, sizeof m_fixedInfo);

    // A translation entry is a pair of WORDs, hence the 4 bytes; when there are several, the first
    // one is used.
    if (!VerQueryValueA(m_pVersionBlock.get(), "\\VarFileInfo\\Translation", &pValue, &uLength) || uLength < 4)
        return FALSE;
    const WORD* pTranslation = static_cast<const WORD*>(pValue);
    m_wLanguage = pTranslation[0];
    m_wCodePage = pTranslation[1];
    return TRUE;
}

BOOL CVersionInfo::LoadModule(const char* pszModuleName)
{
    // GetModuleHandle loads nothing: the module must already be in the process, and a null name
    // means the program itself.
    return Load(GetModuleHandleA(pszModuleName));
}

void CVersionInfo::GetProductVersionString(CString& strVersion) const
{
    strVersion = FormatVersion(m_fixedInfo.dwProductVersionMS, m_fixedInfo.dwProductVersionLS);
}

void CVersionInfo::GetFileVersionString(CString& strVersion) const
{
    strVersion = FormatVersion(m_fixedInfo.dwFileVersionMS, m_fixedInfo.dwFileVersionLS);
}

CString CVersionInfo::GetValue(const char* pszKey) const
{
    if (!m_pVersionBlock)
        return CString();
    CString strPath;
    // Language 0x0409 with code page 1252 (0x04e4) gives "\StringFileInfo\040904e4\CompanyName".
    strPath.Format("\\StringFileInfo\\%04x%04x\\%s", unsigned(m_wLanguage), unsigned(m_wCodePage), pszKey);
    void* pValue = nullptr;
    UINT uLength = 0;
    if (!VerQueryValueA(m_pVersionBlock.get(), strPath, &pValue, &uLength) || !uLength)
        return CString();
    return CString(static_cast<const char*>(pValue));
}

BOOL CVersionInfo::GetDllVersion(const char* pszLibrary, DLLVERSIONINFO* pInfo)
{
    if (!pInfo)
        return FALSE;
    HMODULE hLibrary = LoadLibraryA(pszLibrary);
    if (!hLibrary)
        return FALSE;
    BOOL bResult = FALSE;
    auto pfnGetVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(hLibrary, "DllGetVersion")));
    if (pfnGetVersion) {
        std::memset(pInfo, 0, sizeof *pInfo);
        // Five DWORDs, the size of the basic DLLVERSIONINFO; the export reads it to learn which
        // structure it was handed.
        pInfo->cbSize = 20;
        bResult = SUCCEEDED(pfnGetVersion(pInfo));
    }
    // Released only after the call, because pfnGetVersion points into the library.
    FreeLibrary(hLibrary);
    return bResult;
}
