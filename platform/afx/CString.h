// CString: an 8-bit text with the operations the programs use.
#pragma once

#include <windows.h>
#include <cstdarg>
#include <string>

// Holds its text in a std::string and converts freely to and from C strings. Null pointers are
// taken as empty text, so the Win32-style callers need no check of their own. The length is
// counted in bytes.
class CString
{
public:
    CString() = default;
    CString(const char* psz) : m_str(psz ? psz : "") {}
    // Copies exactly nLength bytes, without looking for a terminator; a null pointer or a length
    // of zero or less gives an empty text.
    CString(const char* pch, int nLength) : m_str(pch ? pch : "", pch && nLength > 0 ? size_t(nLength) : 0) {}
    // A repeat count of zero or less gives an empty text.
    CString(char ch, int nRepeat = 1) : m_str(size_t(nRepeat > 0 ? nRepeat : 0), ch) {}
    CString(const std::string& s) : m_str(s) {}

    // The pointer is valid only until the text is changed or destroyed.
    operator LPCSTR() const { return m_str.c_str(); }
    LPCSTR GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }

    int GetLength() const { return int(m_str.size()); }
    BOOL IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge size_t and
    // throws as well. The index GetLength() is already out of range.
    char GetAt(int nIndex) const { return m_str.at(size_t(nIndex)); }
    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch) { m_str.at(size_t(nIndex)) = ch; }

    CString& operator=(const char* psz) { m_str = psz ? psz : ""; return *this; }
    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_str += psz; return *this; }
    CString& operator+=(char ch) { m_str += ch; return *this; }

    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;

    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;

    int Find(char ch, int nStart = 0) const;
    int Find(const char* psz, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int Replace(const char* pszOld, const char* pszNew);
    int Delete(int nIndex, int nCount = 1);
    int Insert(int nIndex, const char* psz);

    CString& MakeUpper();
    CString& MakeLower();
    CString& TrimLeft();
    CString& TrimRight();
    // The right end goes first, so fewer characters are moved when the left end is erased.
    CString& Trim() { return TrimRight().TrimLeft(); }
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight(const char* pszTargets);

    void Format(const char* pszFormat, ...);
    void FormatV(const char* pszFormat, va_list args);

    // Direct buffer access as the Win32 calls need it.
    char* GetBuffer(int nMinBufLength);
    // Must follow writing through GetBuffer. It can shorten the text but not lengthen it: a length
    // above the current one is cut to that.
    void ReleaseBuffer(int nNewLength = -1);
    void FreeExtra() { m_str.shrink_to_fit(); }

private:
    std::string m_str;
};

// The operand types are spelled out because a CString also converts to LPCSTR, which would
// otherwise leave some mixed additions ambiguous.
CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
// Equality and order go through Compare, so they are case-sensitive and a null C string equals an
// empty CString.
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
// Agrees with operator==, as sorted containers require.
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
