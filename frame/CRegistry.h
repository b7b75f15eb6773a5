// CRegistry: reaches the registry through a root key and a current key path below it.
#pragma once

#include "afx/CString.h"

#include <oaidl.h>

class CFont;

// A date with its validity, stored as 12 bytes: the 8-byte date, then the 4-byte status.
struct RegDateTime
{
    DATE date = 0;
    LONG status = 0;
};

class CRegistry
{
public:
    CRegistry();
    ~CRegistry();
    CRegistry(const CRegistry&) = delete;
    CRegistry& operator=(const CRegistry&) = delete;

    void Reset();
    BOOL SetRootKey(HKEY hRootKey);
    BOOL SetKey(const CString& strPath, BOOL bCanCreate);
    BOOL CreateKey(const CString& strPath);
    BOOL DeleteKey();
    BOOL RemoveKey(const CString& strPath);
    BOOL KeyExists(const CString& strPath, HKEY hRootKey = nullptr);

    BOOL DeleteValue(const char* pszName);
    BOOL DeleteAllValues();
    BOOL ValueExists(const char* pszName);
    DWORD GetValueType(const char* pszName);
    int GetValueSize(const char* pszName);
    int GetSubKeyCount();
    int GetValueCount();
    // Does nothing: values are not renamed; FALSE says so.
    BOOL RenameValue(const char* pszOldName, const char* pszNewName);

    CString ReadString(const char* pszName, const char* pszDefault);
    BOOL WriteString(const char* pszName, const char* pszValue);

    // Binary values of fixed size (REG_BINARY); a reader gives its default when the value cannot be read.
    RegDateTime ReadDateTime(const char* pszName, const RegDateTime& dtDefault);
    double ReadFloat(const char* pszName, double dDefault);
    int ReadInt(const char* pszName, int nDefault);
    DWORD ReadDword(const char* pszName, DWORD dwDefault);
    BOOL ReadBool(const char* pszName, BOOL bDefault);
    COLORREF ReadColor(const char* pszName, COLORREF crDefault);
    BOOL ReadPoint(const char* pszName, POINT& pt);
    BOOL ReadSize(const char* pszName, SIZE& size);
    BOOL ReadRect(const char* pszName, RECT& rect);
    // A 60-byte font description; the font made from it replaces the font object's old one.
    BOOL ReadFont(const char* pszName, CFont& font);

    BOOL WriteDateTime(const char* pszName, const RegDateTime& dt);
    BOOL WriteFloat(const char* pszName, double dValue);
    BOOL WriteInt(const char* pszName, int nValue);
    BOOL WriteDword(const char* pszName, DWORD dwValue);
    BOOL WriteBool(const char* pszName, BOOL bValue);
    BOOL WriteColor(const char* pszName, COLORREF crValue);
    BOOL WritePoint(const char* pszName, const POINT& pt);
    BOOL WriteSize(const char* pszName, const SIZE& size);
    BOOL WriteRect(const char* pszName, const RECT& rect);
    BOOL WriteFont(const char* pszName, const CFont& font);

    void SetLazyWrite(BOOL bLazyWrite) { m_bLazyWrite = bLazyWrite; }
    HKEY GetRootKey() const { return m_hRootKey; }
    const CString& GetCurrentPath() const { return m_strCurrentPath; }
    LONG LastError() const { return m_nLastError; }

private:
    LONG OpenCurrentKey(REGSAM samDesired, HKEY& hKey) const;
    BOOL ReadBinary(const char* pszName, void* pData, DWORD dwSize);
    BOOL WriteBinary(const char* pszName, const void* pData, DWORD dwSize);
    template <class T> T ReadFixed(const char* pszName, T defaultValue);
    template <class T> BOOL ReadFixedInto(const char* pszName, T& value);

    LONG m_nLastError = 0;
    HKEY m_hRootKey = HKEY_CURRENT_USER;
    BOOL m_bLazyWrite = TRUE;
    CString m_strCurrentPath;
};
