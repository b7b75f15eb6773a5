// lnshost's command line, read one argument after another and checked whole before anything runs.
// A refusal is an ArgumentError whose text names the argument and what is wrong with it:
//   --send: object type "x" is not a whole number from 0 to 65535
//   --send: path is missing
//   plugin: unknown option "--colour"
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lnshost {

class ArgumentError : public std::runtime_error
{
public:
    explicit ArgumentError(const std::string& text) : std::runtime_error(text) {}
};

class Arguments
{
public:
    // The arguments after the program's name.
    explicit Arguments(std::vector<std::string> args) : m_args(std::move(args)) {}

    bool AtEnd() const { return m_next == m_args.size(); }
    // The next argument as it is (not at the end).
    std::string Take() { return m_args[m_next++]; }
    // Takes the next argument when it is this flag.
    bool TakeFlag(const std::string& flag);
    // The next argument as the value WHAT of WHERE (a command or an option); none, or an option
    // ("--..."), is a missing value.
    std::string Value(const std::string& where, const std::string& what);
    // The next argument when there is one and it is no option.
    std::optional<std::string> OptionalValue();
    // The next argument as a whole number from low to high.
    long long Number(const std::string& where, const std::string& what, long long low, long long high);
    // Refuses what is left after the arguments of WHERE.
    void End(const std::string& where) const;

    // A text as a whole number from low to high, or refused naming it.
    static long long NumberOf(const std::string& text, const std::string& where, const std::string& what, long long low,
                              long long high);
    // An argument WHERE does not take: an unknown option, or an argument too many.
    static ArgumentError Unexpected(const std::string& where, const std::string& argument);

private:
    static bool IsOption(const std::string& text) { return text.rfind("--", 0) == 0; }

    std::vector<std::string> m_args;
    std::size_t m_next = 0;
};

} // namespace lnshost
