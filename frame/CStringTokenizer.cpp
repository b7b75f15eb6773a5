/*
 * Cuts tokens out of a stored text by moving a single position forward. A run of delimiters counts
 * as one separator, so Next does not return empty tokens.
 */
#include "CStringTokenizer.h"

CStringTokenizer::CStringTokenizer(const char* pszText, const char* pszDelimiters)
    : m_strText(pszText)
{
    SetDelimiters(pszDelimiters);
}

void CStringTokenizer::SetDelimiters(const char* pszDelimiters)
{
    m_delimiters.reset();
    // A null or empty list leaves the set empty, and the remaining text is then one token.
    for (const char* p = pszDelimiters; p && *p; ++p)
        m_delimiters.set(static_cast<unsigned char>(*p));
}

BOOL CStringTokenizer::Next(CString& strToken)
{
    strToken.Empty();
    const int nLength = m_strText.GetLength();
    while (m_nPos < nLength && IsDelimiter(m_strText[m_nPos]))
        ++m_nPos;
    if (m_nPos >= nLength)
        return FALSE;
    const int nStart = m_nPos;
    while (m_nPos < nLength && !IsDelimiter(m_strText[m_nPos]))
        ++m_nPos;
    strToken = m_strText.Mid(nStart, m_nPos - nStart);
    return TRUE;
}

CString CStringTokenizer::Tail() const
{
    // Works on a copy of the position, so Next is not affected.
    int nPos = m_nPos;
    while (nPos < m_strText.GetLength() && IsDelimiter(m_strText[nPos]))
        ++nPos;
    return m_strText.Mid(nPos);
}
