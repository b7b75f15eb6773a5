#include "TextFormat.h"

#include <cstdio>
#include <cstring>

namespace {

// Width and precision beyond this are not taken as a conversion (no text needs them).
const int kMaxDigits = 2;

// Length of the conversion at p (p points at the '%'), 0 when it is not one for a double.
int ConversionLength(const char* p)
{
    const char* q = p + 1;
    q += std::strspn(q, "-+ #0");
    int nDigits = int(std::strspn(q, "0123456789"));
    if (nDigits > kMaxDigits)
        return 0;
    q += nDigits;
    if (*q == '.') {
        ++q;
        nDigits = int(std::strspn(q, "0123456789"));
        if (nDigits > kMaxDigits)
            return 0;
        q += nDigits;
    }
    if (*q == 'l')
        ++q;
    if (*q == '\0' || !std::strchr("fFeEgGaA", *q))
        return 0;
    return int(q - p) + 1;
}

} // namespace

CString FormatNumber(const CString& strFormat, double dValue)
{
    CString strResult;
    bool bFilled = false;
    const char* p = strFormat.GetString();
    while (*p) {
        if (p[0] == '%' && p[1] == '%') {
            strResult += '%';
            p += 2;
            continue;
        }
        const int nLength = (p[0] == '%' && !bFilled) ? ConversionLength(p) : 0;
        if (nLength == 0) {
            strResult += *p++;
            continue;
        }
        // The conversion alone, without a length modifier, as its own format.
        char conversion[16] = "";
        int n = 0;
        for (int i = 0; i < nLength; ++i)
            if (p[i] != 'l')
                conversion[n++] = p[i];
        conversion[n] = '\0';
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, conversion, dValue);
        strResult += buffer;
        bFilled = true;
        p += nLength;
    }
    return strResult;
}

CString FormatStrings(const CString& strFormat, const char* pszFirst, const char* pszSecond)
{
    const char* args[2] = {pszFirst, pszSecond};
    int nNext = 0;
    CString strResult;
    for (int i = 0; i < strFormat.GetLength(); ++i) {
        const char ch = strFormat[i];
        const char chNext = i + 1 < strFormat.GetLength() ? strFormat[i + 1] : '\0';
        if (ch == '%' && chNext == 's' && nNext < 2 && args[nNext]) {
            strResult += args[nNext++];
            ++i;
        } else if (ch == '%' && chNext == '%') {
            strResult += '%';
            ++i;
        } else {
            strResult += ch;
        }
    }
    return strResult;
}
