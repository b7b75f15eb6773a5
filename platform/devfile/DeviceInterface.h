// Device interface files: the small text format the device files use, and value formats.
//
// One statement per line; blank lines and lines starting with '#' are ignored; fields are separated by
// blanks and tabs, so names hold no blanks.
//   program <16 hexadecimal digits>          program ID of the device (exactly once)
//   device <name>                            device kind, e.g. Ombrel1 (optional)
//   format <name> <kind> [<resolution>]      a value format (kinds below)
//   block <name>                             a functional block; blocks count from 1 in file order
//   cp <type> <size> <factory> [<format>]    a configuration property of the last block: type name,
//                                            size in bytes, factory value as 2*size hex digits, and
//                                            the name of its value format ("hex" when absent)
//   nv <name> <in|out> <type>                a network variable; indexes count from 0 in file order
//
// Value format kinds (the text of a formatted value):
//   hex           the bytes in upper-case hex separated by blanks: "08 FC 09 C4"
//   bits16        a 2-byte big-endian word as sixteen decimal fields bit0..bit15 separated by ","
//                 (bit0 is the least significant bit of the word): 00 03 reads "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0"
//   u8 <res>      each byte times res, fields separated by ","
//   u16 <res>     each big-endian 16-bit word times res, fields separated by ","
// Numbers carry as many decimals as the resolution has (0.01: two, 0.5: one, 1: none).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace devfile {

using Bytes = std::vector<unsigned char>;

// A malformed file or value; the text names the line where there is one.
class FormatError : public std::runtime_error
{
public:
    explicit FormatError(const std::string& text) : std::runtime_error(text) {}
};

struct ValueFormat
{
    std::string name;
    std::string kind;          // "hex", "bits16", "u8", "u16"
    double resolution = 1.0;
};

struct ConfigPropertyDef
{
    std::string typeName;
    Bytes factory;             // its size is the property's size
    std::string format;
};

struct FunctionalBlockDef
{
    std::string name;
    std::vector<ConfigPropertyDef> properties;
};

struct NetworkVariableDef
{
    std::string name;
    bool output = false;
    std::string type;
};

struct DeviceInterface
{
    std::string programId;
    std::string deviceName;
    std::vector<ValueFormat> formats;
    std::vector<FunctionalBlockDef> blocks;
    std::vector<NetworkVariableDef> variables;

    // The named format, the built-in "hex" for "hex", or nullptr.
    const ValueFormat* FindFormat(const std::string& name) const;
};

DeviceInterface ParseDeviceInterface(const std::string& text);
// Reads and parses a file; FormatError names the file when it cannot be read or parsed.
DeviceInterface LoadDeviceInterface(const std::string& path);

// Formatted text of a raw value, and the raw value of a text (exactly size bytes).
std::string FormatValue(const ValueFormat& format, const Bytes& raw);
Bytes ParseValue(const ValueFormat& format, const std::string& text, std::size_t size);

std::string ToHex(const Bytes& raw);          // "08FC09C4"
Bytes FromHex(const std::string& hex);        // throws FormatError on odd length or a non-hex digit

} // namespace devfile
