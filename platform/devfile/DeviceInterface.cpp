/*
 * Reads device interface text into a DeviceInterface and converts property values between bytes
 * and text. LoadDeviceInterface passes a file's contents to ParseDeviceInterface, which splits
 * each line into fields and appends to the result's vectors, so file order decides the numbering.
 * FormatValue and ParseValue are counterparts that branch on the format's kind and treat scaled
 * numbers as whole multiples of the resolution. A FormatError gains its line number in Fail and
 * its path in LoadDeviceInterface.
 */
#include "DeviceInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace devfile {

namespace {

const ValueFormat kHexFormat{"hex", "hex", 1.0};

// Blanks, tabs and a carriage return all separate fields, so files with CR LF line ends read the
// same.
std::vector<std::string> SplitFields(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> fields;
    std::string field;
    while (in >> field)
        fields.push_back(field);
    return fields;
}

[[noreturn]] void Fail(int line, const std::string& text)
{
    throw FormatError("line " + std::to_string(line) + ": " + text);
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Counts the multiplications by ten that make the resolution whole: 0.01 goes to 0.1 and then 1,
// which gives two. The tolerance absorbs binary rounding, and six decimals are the limit.
int Decimals(double resolution)
{
    int decimals = 0;
    for (double r = resolution; decimals < 6 && std::fabs(r - std::round(r)) > 1e-9; r *= 10.0)
        ++decimals;
    return decimals;
}

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ','))
        parts.push_back(part);
    // getline yields nothing after a final comma, so the empty last field is added here: "1,2,"
    // has three fields and is refused as a number list instead of passing for two.
    if (!text.empty() && text.back() == ',')
        parts.emplace_back();
    return parts;
}

// Text left over behind the number makes the field fail, so 12x is refused, while blanks and tabs
// there are passed over.
double ParseNumber(const std::string& field)
{
    const char* begin = field.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == begin || (end && *end != '\0'))
        throw FormatError("not a number: \"" + field + "\"");
    return value;
}

// Turns a value into a count of resolution steps, rounded to the nearest: 23.00 at 0.01 gives
// 2300. The range test comes before the cast because converting a negative or too large double is
// undefined.
unsigned long Units(const std::string& field, double resolution, unsigned long maximum)
{
    double units = std::round(ParseNumber(field) / resolution);
    if (units < 0.0 || units > static_cast<double>(maximum))
        throw FormatError("value out of range: \"" + field + "\"");
    return static_cast<unsigned long>(units);
}

std::string Number(unsigned long units, double resolution)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", Decimals(resolution), static_cast<double>(units) * resolution);
    return text;
}

} // namespace

// The file's formats come first, so one of them named hex hides the built-in one. The pointer may
// lead into the formats vector and can go stale when a format is added.
const ValueFormat* DeviceInterface::FindFormat(const std::string& name) const
{
    for (const ValueFormat& format : formats)
        if (format.name == name)
            return &format;
    return name == kHexFormat.name ? &kHexFormat : nullptr;
}

std::string ToHex(const Bytes& raw)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : raw) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

Bytes FromHex(const std::string& hex)
{
    if (hex.size() % 2 != 0)
        throw FormatError("odd number of hex digits: \"" + hex + "\"");
    Bytes raw;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (!IsHexDigit(hex[i]) || !IsHexDigit(hex[i + 1]))
            throw FormatError("not a hex value: \"" + hex + "\"");
        raw.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return raw;
}

DeviceInterface ParseDeviceInterface(const std::string& text)
{
    DeviceInterface device;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> f = SplitFields(line);
        if (f.empty() || f[0][0] == '#')
            continue;
        const std::string& word = f[0];
        if (word == "program" && f.size() == 2) {
            if (f[1].size() != 16 || !std::all_of(f[1].begin(), f[1].end(), IsHexDigit))
                Fail(number, "program ID must be 16 hex digits");
            device.programId = f[1];
        } else if (word == "device" && f.size() == 2) {
            device.deviceName = f[1];
        } else if (word == "format" && (f.size() == 3 || f.size() == 4)) {
            ValueFormat format{f[1], f[2], 1.0};
            bool scaled = format.kind == "u8" || format.kind == "u16";
            if (!scaled && format.kind != "hex" && format.kind != "bits16")
                Fail(number, "unknown format kind " + format.kind);
            // True for a scaled kind without a resolution and for hex or bits16 with one.
            if (scaled != (f.size() == 4))
                Fail(number, "resolution required for u8 and u16 only");
            // strtod gives 0 for text that is no number, and the negated comparison turns that
            // away along with zero and negative values.
            if (scaled && !(std::strtod(f[3].c_str(), nullptr) > 0.0))
                Fail(number, "resolution must be positive");
            if (scaled)
                format.resolution = std::strtod(f[3].c_str(), nullptr);
            device.formats.push_back(format);
        } else if (word == "block" && f.size() == 2) {
            device.blocks.push_back(FunctionalBlockDef{f[1], {}});
        } else if (word == "cp" && (f.size() == 4 || f.size() == 5)) {
            if (device.blocks.empty())
                Fail(number, "cp before the first block");
            ConfigPropertyDef cp;
            cp.typeName = f[1];
            unsigned long size = std::strtoul(f[2].c_str(), nullptr, 10);
            try {
                cp.factory = FromHex(f[3]);
            } catch (const FormatError& e) {
                // FromHex knows no line, so its message goes on through Fail.
                Fail(number, e.what());
            }
            if (size == 0 || cp.factory.size() != size)
                Fail(number, "factory value of " + cp.typeName + " must have " + f[2] + " bytes");
            cp.format = f.size() == 5 ? f[4] : "hex";
            // Only formats from earlier lines are known here, so a format must stand before the
            // first cp that names it.
            if (!device.FindFormat(cp.format))
                Fail(number, "unknown value format " + cp.format);
            device.blocks.back().properties.push_back(cp);
        } else if (word == "nv" && f.size() == 4) {
            if (f[2] != "in" && f[2] != "out")
                Fail(number, "direction must be in or out");
            device.variables.push_back(NetworkVariableDef{f[1], f[2] == "out", f[3]});
        } else {
            Fail(number, "cannot read \"" + line + "\"");
        }
    }
    if (device.programId.empty())
        throw FormatError("no program line");
    return device;
}

DeviceInterface LoadDeviceInterface(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw FormatError("cannot read the interface file " + path);
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return ParseDeviceInterface(text.str());
    } catch (const FormatError& e) {
        throw FormatError(path + ", " + e.what());
    }
}

std::string FormatValue(const ValueFormat& format, const Bytes& raw)
{
    std::string text;
    if (format.kind == "bits16") {
        unsigned word = raw.size() == 2 ? (raw[0] << 8 | raw[1]) : 0;
        for (int bit = 0; bit < 16; ++bit)
            text += (bit ? "," : "") + std::to_string((word >> bit) & 1);
    } else if (format.kind == "u8") {
        for (std::size_t i = 0; i < raw.size(); ++i)
            text += (i ? "," : "") + Number(raw[i], format.resolution);
    } else if (format.kind == "u16") {
        // High byte first: 08 FC is 2300, which at 0.01 reads 23.00.
        for (std::size_t i = 0; i + 1 < raw.size(); i += 2)
            text += (i ? "," : "") + Number(static_cast<unsigned long>(raw[i] << 8 | raw[i + 1]), format.resolution);
    } else {
        std::string hex = ToHex(raw);
        for (std::size_t i = 0; i < hex.size(); i += 2)
            text += (i ? " " : "") + hex.substr(i, 2);
    }
    return text;
}

Bytes ParseValue(const ValueFormat& format, const std::string& text, std::size_t size)
{
    Bytes raw;
    if (format.kind == "hex") {
        std::string hex;
        for (char c : text)
            if (c != ' ')
                hex += c;
        raw = FromHex(hex);
    } else if (format.kind == "bits16") {
        std::vector<std::string> fields = SplitCommas(text);
        if (fields.size() != 16)
            throw FormatError("expected sixteen fields bit0..bit15: \"" + text + "\"");
        unsigned word = 0;
        // Field 0 is the low bit of the second byte: a 1 in field 8 alone gives the bytes 01 00.
        // Units refuses a field such as 2.
        for (int bit = 0; bit < 16; ++bit)
            word |= Units(fields[bit], 1.0, 1) << bit;
        raw = {static_cast<unsigned char>(word >> 8), static_cast<unsigned char>(word & 0xFF)};
    } else {
        bool wide = format.kind == "u16";
        // The reverse of FormatValue: 23.00 at 0.01 is 2300 steps, stored as 08 FC. A u8 field
        // takes one byte, so 255 steps are its limit.
        for (const std::string& field : SplitCommas(text)) {
            unsigned long units = Units(field, format.resolution, wide ? 0xFFFF : 0xFF);
            if (wide)
                raw.push_back(static_cast<unsigned char>(units >> 8));
            raw.push_back(static_cast<unsigned char>(units & 0xFF));
        }
    }
    // Checked after parsing for each kind, so a text with too few or too many fields cannot give a
    // value of the wrong length.
    if (raw.size() != size)
        throw FormatError("value \"" + text + "\" has " + std::to_string(raw.size()) + " bytes, the property " +
                          std::to_string(size));
    return raw;
}

} // namespace devfile
