/*
 * Scans a text once into sign, magnitude and validity, from which the callers learn whether it is
 * a number and whether it lies in a range.
 */
#include "WholeNumber.h"

#include <cctype>

namespace lnsdb {

namespace {

constexpr unsigned long long kTooLarge = 1ull << 62;     // beyond every range, kept from overflowing

struct Written
{
    bool valid = false;
    bool negative = false;
    unsigned long long magnitude = 0;    // kTooLarge when larger
};

Written Read(const std::string& text)
{
    Written n;
    std::size_t at = 0;
    int base = 10;
    // "0x" alone is too short for this branch, so it is read as decimal and refused at the x, as
    // is "-0x10".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        at = 2;
    } else if (!text.empty() && text[0] == '-') {
        n.negative = true;
        at = 1;
    }
    if (at == text.size())
        return n;
    for (; at < text.size(); ++at) {
        unsigned char c = static_cast<unsigned char>(text[at]);
        if (!(base == 16 ? std::isxdigit(c) : std::isdigit(c)))
            return n;
        unsigned digit = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
        // Tested before multiplying, so nothing overflows; once at kTooLarge it stays there, while
        // later characters are still checked. "0x1F" gives 1, then 1 * 16 + 15 = 31.
        n.magnitude = n.magnitude > (kTooLarge - digit) / base ? kTooLarge : n.magnitude * base + digit;
    }
    n.valid = true;
    return n;
}

} // namespace

bool IsWholeNumber(const std::string& text)
{
    return Read(text).valid;
}

std::optional<long long> ParseWholeNumber(const std::string& text, long long low, long long high)
{
    Written n = Read(text);
    // Below 2^62 the magnitude fits a long long with either sign.
    if (!n.valid || n.magnitude >= kTooLarge)
        return std::nullopt;
    long long value = n.negative ? -static_cast<long long>(n.magnitude) : static_cast<long long>(n.magnitude);
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace lnsdb
