/*
 * Walks a cursor, m_next, over the arguments: the methods that take one move it on only past what
 * they accept, a misfit becomes an ArgumentError naming the place, and End refuses whatever is
 * left.
 */
#include "Arguments.h"

#include "WholeNumber.h"

namespace lnshost {

bool Arguments::TakeFlag(const std::string& flag)
{
    // Without a match the cursor stays, so another flag can be tried on the same argument.
    bool found = !AtEnd() && m_args[m_next] == flag;
    m_next += found ? 1 : 0;
    return found;
}

std::string Arguments::Value(const std::string& where, const std::string& what)
{
    // Only a leading "--" marks an option, so "-5" passes as a value and can reach Number.
    if (AtEnd() || IsOption(m_args[m_next]))
        throw ArgumentError(where + ": " + what + " is missing");
    return Take();
}

std::optional<std::string> Arguments::OptionalValue()
{
    if (AtEnd() || IsOption(m_args[m_next]))
        return std::nullopt;
    return Take();
}

long long Arguments::Number(const std::string& where, const std::string& what, long long low, long long high)
{
    return NumberOf(Value(where, what), where, what, low, high);
}

void Arguments::End(const std::string& where) const
{
    if (!AtEnd())
        throw Unexpected(where, m_args[m_next]);
}

long long Arguments::NumberOf(const std::string& text, const std::string& where, const std::string& what, long long low,
                              long long high)
{
    // A number out of range and a text that is no number get the same refusal.
    std::optional<long long> number = lnsdb::ParseWholeNumber(text, low, high);
    if (!number)
        throw ArgumentError(where + ": " + what + " \"" + text + "\" is not a whole number from " + std::to_string(low) + " to " +
                            std::to_string(high));
    return *number;
}

ArgumentError Arguments::Unexpected(const std::string& where, const std::string& argument)
{
    return ArgumentError(where + ": " + (IsOption(argument) ? "unknown option" : "unexpected argument") + " \"" + argument + "\"");
}

} // namespace lnshost
