// CVersionInfo: reads a module's version resource.
#pragma once

#include "afx/CString.h"

#include <memory>
#include <shlwapi.h>

class CVersionInfo
{
public:
    CVersionInfo() = default;
    virtual ~CVersionInfo() = default;

    BOOL Load(HMODULE hModule);
    BOOL LoadModule(const char* pszModuleName);

    void GetProductVersionString(CString& strVersion) const;
    void GetFileVersionString(CString& strVersion) const;
    CString GetValue(const char* pszKey) const;
    CString GetCompanyName() const { return GetValue("CompanyName"); }

    static BOOL GetDllVersion(const char* pszLibrary, DLLVERSIONINFO* pInfo);

private:
    VS_FIXEDFILEINFO m_fixedInfo = {};
    // Owns the raw resource that GetValue searches; while it is null, GetValue returns an empty
    // text.
    std::unique_ptr<BYTE[]> m_pVersionBlock;
    WORD m_wLanguage = 0;
    WORD m_wCodePage = 0;
};
