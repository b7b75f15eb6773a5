/*
 * Implements the text operations over one std::string, with int positions and -1 for "not found".
 * Positions and counts out of range are clamped or ignored instead of throwing, and Left, Right
 * and the short Mid all end in the two-argument Mid. Callers that write into the text directly
 * must pair GetBuffer with ReleaseBuffer, which sets the length again.
 */
#include "afx/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {
const char kWhiteSpace[] = " \t\r\n\v\f";
}

int CString::Compare(const char* psz) const
{
    // Null compares as the empty text. The order is by byte value, so "Z" comes before "a".
    return std::strcmp(m_str.c_str(), psz ? psz : "");
}

int CString::CompareNoCase(const char* psz) const
{
    // Unlike Compare, this follows the user's locale.
    return lstrcmpiA(m_str.c_str(), psz ? psz : "");
}

CString CString::Mid(int nFirst) const
{
    // A start past the end makes the count negative; the other Mid turns that into an empty
    // result.
    return Mid(nFirst, GetLength() - (nFirst < 0 ? 0 : nFirst));
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::clamp(nFirst, 0, GetLength());
    // Has to follow the clamping of nFirst, which it uses: Mid(4, 10) of "abcdef" takes 2
    // characters, "ef".
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(m_str.substr(size_t(nFirst), size_t(nCount)));
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

int CString::Find(char ch, int nStart) const
{
    // A start equal to the length is allowed and simply finds no character.
    if (nStart < 0 || nStart > GetLength())
        return -1;
    size_t pos = m_str.find(ch, size_t(nStart));
    return pos == std::string::npos ? -1 : int(pos);
}

int CString::Find(const char* psz, int nStart) const
{
    if (!psz || nStart < 0 || nStart > GetLength())
        return -1;
    size_t pos = m_str.find(psz, size_t(nStart));
    return pos == std::string::npos ? -1 : int(pos);
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : int(pos);
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    // An empty search text would match everywhere and the loop would not end.
    if (!pszOld || !*pszOld)
        return 0;
    const std::string from(pszOld), to(pszNew ? pszNew : "");
    int count = 0;
    // The search resumes behind the inserted text, so replacing "a" with "aa" does not find its
    // own output. A null pszNew removes the matches.
    for (size_t pos = m_str.find(from); pos != std::string::npos; pos = m_str.find(from, pos + to.size())) {
        m_str.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex >= 0 && nIndex < GetLength() && nCount > 0)
        m_str.erase(size_t(nIndex), size_t(nCount));
    return GetLength();
}

int CString::Insert(int nIndex, const char* psz)
{
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz)
        m_str.insert(size_t(nIndex), psz);
    return GetLength();
}

CString& CString::MakeUpper()
{
    CharUpperBuffA(&m_str[0], DWORD(m_str.size()));
    return *this;
}

CString& CString::MakeLower()
{
    CharLowerBuffA(&m_str[0], DWORD(m_str.size()));
    return *this;
}

CString& CString::TrimLeft()
{
    return TrimLeft(kWhiteSpace);
}

CString& CString::TrimRight()
{
    return TrimRight(kWhiteSpace);
}

CString& CString::TrimLeft(const char* pszTargets)
{
    // When all characters are targets the search gives npos, and erase then removes the whole
    // text.
    m_str.erase(0, m_str.find_first_not_of(pszTargets));
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    size_t last = m_str.find_last_not_of(pszTargets);
    m_str.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    va_list count;
    // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(count, args);
    int n = std::vsnprintf(nullptr, 0, pszFormat, count);
    va_end(count);
    if (n < 0) {
        m_str.clear();
        return;
    }
    // The result is built aside, so an argument may point into this text's own buffer. The extra
    // byte is for the terminator and is cut off again below.
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), pszFormat, args);
    out.resize(size_t(n));
    m_str.swap(out);
}

char* CString::GetBuffer(int nMinBufLength)
{
    // The length itself grows, filled with null characters, and stays so until ReleaseBuffer.
    if (nMinBufLength > GetLength())
        m_str.resize(size_t(nMinBufLength));
    return &m_str[0];
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length means "up to the first null character".
    if (nNewLength < 0)
        nNewLength = int(std::strlen(m_str.c_str()));
    m_str.resize(size_t(std::min(nNewLength, GetLength())));
}

CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
