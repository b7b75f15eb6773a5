/*
 * Serialises a parsed device interface into one byte string, in a single pass and in the fixed
 * order of the layout. Encode feeds a Writer the header with its counts, then the value formats,
 * functional blocks and network variables, and finally a checksum of all that was written.
 * Whatever does not fit its field throws a FormatError, so a caller gets a complete result or
 * none.
 */
#include "XfbLayout.h"

#include <cstdint>
#include <cstring>

namespace xfb {

namespace {

// The position is the code stored in the file, as KindCode returns the index. Reordering the names
// would change the meaning of the output; a new kind belongs at the end.
const char* const kKinds[] = {"hex", "bits16", "u8", "u16"};

// Appends numbers and texts in the layout's byte order.
class Writer
{
public:
    void Bytes(const void* pData, size_t nSize) { m_out.append(static_cast<const char*>(pData), nSize); }
    void U8(unsigned nValue) { m_out += static_cast<char>(nValue & 0xFF); }
    void U16(size_t nValue, const char* pszWhat)
    {
        // Refused rather than cut off, because a truncated count would make a reader lose its
        // place. A value of 300 (0x012C) is written as 2C 01.
        if (nValue > 0xFFFF)
            throw devfile::FormatError(std::string("too many ") + pszWhat);
        U8(unsigned(nValue));
        U8(unsigned(nValue >> 8));
    }
    void U32(uint32_t nValue)
    {
        for (int nShift = 0; nShift < 32; nShift += 8)
            U8(unsigned(nValue >> nShift));
    }
    void Double(double dValue)
    {
        uint64_t nBits = 0;
        // Copies the bit pattern unchanged, where a cast would convert the number. 1.0 is
        // 0x3FF0000000000000 and is written as six zero bytes, then F0 3F.
        std::memcpy(&nBits, &dValue, sizeof nBits);
        for (int nShift = 0; nShift < 64; nShift += 8)
            U8(unsigned(nBits >> nShift));
    }
    void Text(const std::string& text)
    {
        // The length has to fit the single byte in front of the text. The message quotes only the
        // first 40 characters.
        if (text.size() > 255)
            throw devfile::FormatError("name longer than 255 characters: " + text.substr(0, 40) + "...");
        U8(unsigned(text.size()));
        m_out += text;
    }
    uint32_t Sum() const
    {
        uint32_t nSum = 0;
        // The cast makes byte 0xFF count as 255; a signed char would add -1. Unsigned overflow
        // wraps, which gives the sum modulo 2^32.
        for (char ch : m_out)
            nSum += static_cast<unsigned char>(ch);
        return nSum;
    }
    const std::string& Out() const { return m_out; }

private:
    std::string m_out;
};

unsigned KindCode(const std::string& kind)
{
    for (unsigned nCode = 0; nCode < sizeof kKinds / sizeof kKinds[0]; ++nCode)
        if (kind == kKinds[nCode])
            return nCode;
    throw devfile::FormatError("unknown value format kind: " + kind);
}

} // namespace

std::string Encode(const devfile::DeviceInterface& device)
{
    Writer out;
    out.Bytes("XFB1", 4);
    const devfile::Bytes programId = devfile::FromHex(device.programId);
    // Eight bytes are 16 digits. The field has no length of its own, so another size would shift
    // everything after it.
    if (programId.size() != 8)
        throw devfile::FormatError("the program ID is not 16 hexadecimal digits: " + device.programId);
    out.Bytes(programId.data(), programId.size());
    // The counts precede the entries and come from the same vectors the loops below walk, so the
    // two always agree.
    out.U16(device.formats.size(), "value formats");
    out.U16(device.blocks.size(), "functional blocks");
    out.U16(device.variables.size(), "network variables");
    out.U16(0, "");
    out.Text(device.deviceName);

    for (const devfile::ValueFormat& format : device.formats)
    {
        out.Text(format.name);
        out.U8(KindCode(format.kind));
        out.Double(format.resolution);
    }
    for (const devfile::FunctionalBlockDef& block : device.blocks)
    {
        out.Text(block.name);
        out.U16(block.properties.size(), "configuration properties");
        for (const devfile::ConfigPropertyDef& property : block.properties)
        {
            out.Text(property.typeName);
            out.Text(property.format);
            out.U16(property.factory.size(), "bytes in a factory value");
            out.Bytes(property.factory.data(), property.factory.size());
        }
    }
    for (const devfile::NetworkVariableDef& variable : device.variables)
    {
        out.Text(variable.name);
        out.U8(variable.output ? 1 : 0);
        out.Text(variable.type);
    }
    // The sum is computed before U32 appends anything, so its own four bytes are not part of it.
    // Nothing may be written after this.
    out.U32(out.Sum());
    return out.Out();
}

} // namespace xfb
