// CStringTable: key-to-text map read from a "key = value" text file.
#pragma once

#include "afx/CString.h"

#include <map>

class CStringTable
{
public:
    CStringTable() = default;
    virtual ~CStringTable() = default;

    BOOL Load(const char* pszPath);
    void ParseLine(const char* pszLine);
    BOOL Lookup(const char* pszKey, const char* pszDefault, CString& strValue) const;

private:
    std::map<CString, CString> m_map;
};
