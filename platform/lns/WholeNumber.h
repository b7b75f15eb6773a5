// Whole numbers given as text (command lines, the fault list): decimal digits with an optional "-",
// or "0x" and hex digits; nothing else (no space, no "+", nothing after the digits).
#pragma once

#include <optional>
#include <string>

namespace lnsdb {

// Whether the text is written as a whole number, whatever its size.
bool IsWholeNumber(const std::string& text);
// The number when the text is one from low to high, else nothing.
std::optional<long long> ParseWholeNumber(const std::string& text, long long low, long long high);

} // namespace lnsdb
