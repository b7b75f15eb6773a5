// CStringTokenizer: splits a text at runs of delimiter bytes.
#pragma once

#include "afx/CString.h"

#include <bitset>

class CStringTokenizer
{
public:
    CStringTokenizer(const char* pszText, const char* pszDelimiters);

    void SetDelimiters(const char* pszDelimiters);
    BOOL Next(CString& strToken);
    CString Tail() const;

private:
    // The cast maps bytes from 0x80 up to 128..255; a negative char would index outside the set.
    bool IsDelimiter(char ch) const { return m_delimiters[static_cast<unsigned char>(ch)]; }

    CString m_strText;
    std::bitset<256> m_delimiters;
    // Index of the first byte Next has not consumed.
    int m_nPos = 0;
};
