#include "DeviceFiles.h"
#include "DeviceInterface.h"
#include "LonWorksStandIn.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::TempDir;

// Reads the binary layout back field by field; any overrun fails the test.
class XfbReader
{
public:
    explicit XfbReader(std::string bytes) : m_bytes(std::move(bytes)) {}

    std::string Bytes(size_t size)
    {
        EXPECT_LE(m_pos + size, m_bytes.size()) << "read past the end";
        // substr throws when the start lies beyond the end, so the start is limited. The position
        // still moves on by the full size, which makes AtEnd fail after an overrun as well.
        const std::string part = m_bytes.substr(std::min(m_pos, m_bytes.size()), size);
        m_pos += size;
        return part;
    }
    uint64_t Number(size_t size)
    {
        const std::string part = Bytes(size);
        uint64_t value = 0;
        // The lowest byte comes first in the file, so the loop runs from the last byte down: 34 12
        // gives 0x12, then 0x1234.
        for (size_t i = part.size(); i-- > 0;)
            value = (value << 8) | static_cast<unsigned char>(part[i]);
        return value;
    }
    // One length byte precedes the characters, so a text has at most 255 of them.
    std::string Text() { return Bytes(size_t(Number(1))); }
    double Double()
    {
        const uint64_t bits = Number(8);
        double value = 0;
        // Copies the bit pattern; a cast would convert the integer's value instead.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Adds up the bytes already read without moving the position.
    uint32_t SumSoFar() const
    {
        uint32_t sum = 0;
        for (size_t i = 0; i < m_pos && i < m_bytes.size(); ++i)
            sum += static_cast<unsigned char>(m_bytes[i]);
        return sum;
    }
    bool AtEnd() const { return m_pos == m_bytes.size(); }

private:
    std::string m_bytes;
    size_t m_pos = 0;
};

// Runs a program with its standard error in a file; gives its exit code.
DWORD RunCapturingErrors(const std::string& commandLine, const std::string& errorFile)
{
    // The TRUE makes the file handle inheritable; without it the started program could not write
    // to it.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    // CREATE_ALWAYS empties the file, so a message from an earlier run cannot satisfy a later
    // check.
    const HANDLE errors = CreateFileA(errorFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdError = errors;
    testsupport::StartedProgram program;
    if (program.Start(commandLine, startup, TRUE))
        program.WaitForEnd(60000);
    CloseHandle(errors);
    return program.ExitCode();
}

// Puts the built converter where a LonWorks installation has it. m_tool must stay declared after
// m_lonWorks, since its initialiser uses that folder.
class XifConverter : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateDirectoryA(m_lonWorks.File("bin").c_str(), nullptr);
        ASSERT_TRUE(CopyFileA(XIF32BIN_PATH, m_tool.c_str(), FALSE)) << XIF32BIN_PATH;
    }

    LonWorksStandIn m_lonWorks;
    const std::string m_tool = m_lonWorks.File("bin\\xif32bin.exe");
};

TEST_F(XifConverter, WritesTheDocumentedLayoutOfTheInterfaceFile)
{
    ASSERT_TRUE(InstallXif(175, m_lonWorks.Path().c_str(), "Ombrel1"));
    const devfile::DeviceInterface device = devfile::LoadDeviceInterface(m_lonWorks.File("Ombrel1.xif"));
    XfbReader xfb(ReadFile(m_lonWorks.File("Ombrel1.xfb")));

    EXPECT_EQ(xfb.Bytes(4), "XFB1");
    // The length is given because the fifth byte is zero and would end a plain literal.
    EXPECT_EQ(xfb.Bytes(8), std::string("\x9F\x0A\x3C\x12\x00\x01\x04\x01", 8));
    const uint64_t formats = xfb.Number(2);
    const uint64_t blocks = xfb.Number(2);
    const uint64_t variables = xfb.Number(2);
    EXPECT_EQ(formats, device.formats.size());
    EXPECT_EQ(blocks, 2u);
    EXPECT_EQ(variables, device.variables.size());
    EXPECT_EQ(xfb.Number(2), 0u);
    EXPECT_EQ(xfb.Text(), "Ombrel1");
    for (uint64_t i = 0; i < formats; ++i)
    {
        const devfile::ValueFormat& format = device.formats[size_t(i)];
        EXPECT_EQ(xfb.Text(), format.name);
        // The file stores the kind as an index into this list, so its order is part of the format:
        // 2 means "u8".
        const char* const kinds[] = {"hex", "bits16", "u8", "u16"};
        const uint64_t kind = xfb.Number(1);
        ASSERT_LT(kind, 4u);
        EXPECT_EQ(kinds[kind], format.kind);
        EXPECT_EQ(xfb.Double(), format.resolution);
    }
    // The first block has no properties. The second has 25, and its first two are checked against
    // literal values, independently of the loader.
    EXPECT_EQ(xfb.Text(), "NodeObject");
    EXPECT_EQ(xfb.Number(2), 0u);
    EXPECT_EQ(xfb.Text(), "RoomController");
    ASSERT_EQ(xfb.Number(2), 25u);
    EXPECT_EQ(xfb.Text(), "SCPT_49");
    EXPECT_EQ(xfb.Text(), "hex");
    EXPECT_EQ(xfb.Bytes(size_t(xfb.Number(2))), std::string("\0\0", 2));
    EXPECT_EQ(xfb.Text(), "SCPT_60");
    EXPECT_EQ(xfb.Text(), "temp_p");
    EXPECT_EQ(xfb.Bytes(size_t(xfb.Number(2))), "\x08\xFC\x09\xC4\x0A\xF0\x08\x34\x07\x6C\x06\x40");
    // The remaining properties, from index 2 on, are compared with the loaded interface file.
    // blocks[1] is "RoomController".
    for (size_t i = 2; i < 25; ++i)
    {
        const devfile::ConfigPropertyDef& property = device.blocks[1].properties[i];
        EXPECT_EQ(xfb.Text(), property.typeName);
        EXPECT_EQ(xfb.Text(), property.format);
        EXPECT_EQ(xfb.Bytes(size_t(xfb.Number(2))), std::string(property.factory.begin(), property.factory.end()));
    }
    for (const devfile::NetworkVariableDef& variable : device.variables)
    {
        EXPECT_EQ(xfb.Text(), variable.name);
        EXPECT_EQ(xfb.Number(1), variable.output ? 1u : 0u);
        EXPECT_EQ(xfb.Text(), variable.type);
    }
    // Taken before the next read, because reading the four checksum bytes moves the position past
    // them and would add them to the sum.
    const uint32_t sum = xfb.SumSoFar();
    EXPECT_EQ(xfb.Number(4), sum);
    EXPECT_TRUE(xfb.AtEnd());
}

TEST_F(XifConverter, AMalformedInterfaceFileFailsTheInstallationAndWritesNoBinary)
{
    // The text file is still put in place, but the failed conversion must leave no binary that
    // could pass for a good one.
    EXPECT_FALSE(InstallXif(900, m_lonWorks.Path().c_str(), "Broken"));
    EXPECT_TRUE(FileExists(m_lonWorks.File("Broken.xif")));
    EXPECT_FALSE(FileExists(m_lonWorks.File("Broken.xfb")));
}

TEST_F(XifConverter, EndsWithACodeAndAMessageForBadInput)
{
    TempDir dir;
    const std::string errors = dir.File("errors.txt");
    const std::string tool = "\"" + m_tool + "\"";

    // The exit codes checked here are 1 for an interface file that is missing or malformed, 2 for
    // missing arguments, 3 for an output that cannot be written and 0 for success.
    EXPECT_EQ(RunCapturingErrors(tool + " \"" + dir.File("missing.xif") + "\" \"" + dir.File("out.xfb") + "\"", errors),
              1u);
    EXPECT_NE(ReadFile(errors).find("cannot read the interface file"), std::string::npos) << ReadFile(errors);

    testsupport::WriteFile(dir.File("bad.xif"), "program 9F0A3C1200010401\ncp SCPT_49 2 0000\n");
    EXPECT_EQ(RunCapturingErrors(tool + " \"" + dir.File("bad.xif") + "\" \"" + dir.File("out.xfb") + "\"", errors), 1u);
    EXPECT_NE(ReadFile(errors).find("line 2"), std::string::npos) << ReadFile(errors);
    EXPECT_FALSE(FileExists(dir.File("out.xfb")));

    EXPECT_EQ(RunCapturingErrors(tool, errors), 2u);
    EXPECT_NE(ReadFile(errors).find("usage"), std::string::npos);

    testsupport::WriteFile(dir.File("good.xif"), "program 0123456789ABCDEF\n");
    // The input is valid this time, so the code 3 can come only from the output folder that does
    // not exist.
    EXPECT_EQ(RunCapturingErrors(tool + " \"" + dir.File("good.xif") + "\" \"" + dir.File("no\\such\\out.xfb") + "\"",
                                 errors),
              3u);
    EXPECT_EQ(RunCapturingErrors(tool + " \"" + dir.File("good.xif") + "\" \"" + dir.File("out.xfb") + "\"", errors), 0u);
    // The sixteen hex digits of the program line become eight bytes in the order written, right
    // after the four characters "XFB1".
    EXPECT_EQ(ReadFile(dir.File("out.xfb")).substr(0, 12), std::string("XFB1\x01\x23\x45\x67\x89\xAB\xCD\xEF", 12));
}

} // namespace
