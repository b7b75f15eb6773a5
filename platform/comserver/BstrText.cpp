/*
 * Converts between ANSI code page text and BSTRs, calling the Windows converter twice: once to
 * measure, once to fill.
 */
#include "BstrText.h"

#include <new>

namespace comserver {

BSTR ToBstr(const std::string& text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    // SysAllocStringLen adds the terminating null itself; the caller must release the result with
    // SysFreeString.
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(length));
    if (!result)
        throw std::bad_alloc();
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result, length);
    return result;
}

std::string FromBstr(BSTR text)
{
    // A null BSTR counts as an empty string.
    if (!text)
        return {};
    const int wide = static_cast<int>(SysStringLen(text));
    const int length = WideCharToMultiByte(CP_ACP, 0, text, wide, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, wide, &result[0], length, nullptr, nullptr);
    return result;
}

} // namespace comserver
