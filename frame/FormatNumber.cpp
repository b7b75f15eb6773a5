#include "FormatNumber.h"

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
        char spec[16] = "";
        int n = 0;
        for (int i = 0; i < nLength; ++i)
            if (p[i] != 'l')
                spec[n++] = p[i];
        spec[n] = '\0';
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, spec, dValue);
        strResult += buffer;
        bFilled = true;
        p += nLength;
    }
    return strResult;
}
