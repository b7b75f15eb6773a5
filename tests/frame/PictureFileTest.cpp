// Pictures are looked for in the current folder, then in the program's own folder.
#include "PictureFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A 24-bit BMP of the size given, all of one colour.
std::string BitmapBytes(int cx, int cy)
{
    // Rows of a BMP are padded to a multiple of 4 bytes: a width of 3 needs 9 bytes and takes 12,
    // a width of 7 needs 21 and takes 24.
    const int nStride = (cx * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    // For 3 by 5 this is 14 + 40 header bytes plus 12 * 5 pixel bytes, 114 in all.
    file.bfSize = file.bfOffBits + nStride * cy;
    info.biSize = sizeof info;
    info.biWidth = cx;
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(static_cast<size_t>(nStride) * cy, '\x40');
    return bytes;
}

// A file beside the test program, removed at the end.
class ProgramFolderFile
{
public:
    // Keeps the full path, so the destructor deletes the right file even if the current folder has
    // changed.
    ProgramFolderFile(const std::string& name, const std::string& bytes) : m_path(testsupport::ModuleDir() + name)
    {
        testsupport::WriteFile(m_path, bytes);
    }
    ~ProgramFolderFile() { ::DeleteFileA(m_path.c_str()); }

private:
    std::string m_path;
};

SIZE SizeOf(HANDLE hImage)
{
    // Zeroed first, so a handle that GetObject cannot describe gives 0 by 0.
    BITMAP bm = {};
    ::GetObjectA(hImage, sizeof bm, &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

} // namespace

// The two files share a name but differ in size, so the size of the loaded picture tells which
// folder it came from.
TEST(PictureFile, CurrentFolderFirstThenTheProgramsFolder)
{
    struct Case
    {
        const char* what;
        SIZE inCurrent;  // {0,0}: no file there
        SIZE inProgram;
        SIZE expected;   // {0,0}: nothing loads
    };
    const Case cases[] = {
        {"current folder only", {3, 5}, {0, 0}, {3, 5}},
        {"program folder only", {0, 0}, {7, 2}, {7, 2}},
        {"both: the current folder's", {3, 5}, {7, 2}, {3, 5}},
        {"neither", {0, 0}, {0, 0}, {0, 0}},
    };
    // A name of this process's own, so that parallel runs never see each other's files.
    const std::string name = "picture-probe-" + std::to_string(::GetCurrentProcessId()) + ".bmp";
    // Each case gets a fresh folder. The objects go in reverse order at the end of a turn, also on
    // continue: folder first, which leaves the temporary folder before it is removed, as Windows
    // does not remove a process's current folder.
    for (const Case& c : cases) {
        testsupport::TempDir current;
        if (c.inCurrent.cx)
            testsupport::WriteFile(current.File(name), BitmapBytes(c.inCurrent.cx, c.inCurrent.cy));
        // Stays null when the case has no file beside the program.
        std::unique_ptr<ProgramFolderFile> program;
        if (c.inProgram.cx)
            program = std::make_unique<ProgramFolderFile>(name, BitmapBytes(c.inProgram.cx, c.inProgram.cy));
        testsupport::ScopedCurrentFolder folder(current.Path());

        HANDLE hImage = LoadPictureFile(name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        if (!c.expected.cx) {
            EXPECT_EQ(nullptr, hImage) << c.what;
            continue;
        }
        ASSERT_NE(nullptr, hImage) << c.what;
        const SIZE size = SizeOf(hImage);
        EXPECT_EQ(c.expected.cx, size.cx) << c.what;
        EXPECT_EQ(c.expected.cy, size.cy) << c.what;
        ::DeleteObject(hImage);
    }
}

// The first file exists but does not load, so the fallback must depend on the load failing and not
// just on a missing file. The width of 4 can only come from the program's copy.
TEST(PictureFile, AnUnreadableFileInTheCurrentFolderFallsBackToTheProgramsFolder)
{
    const std::string name = "picture-broken-" + std::to_string(::GetCurrentProcessId()) + ".bmp";
    testsupport::TempDir current;
    testsupport::WriteFile(current.File(name), "not a picture");
    ProgramFolderFile program(name, BitmapBytes(4, 6));
    testsupport::ScopedCurrentFolder folder(current.Path());
    HANDLE hImage = LoadPictureFile(name.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_NE(nullptr, hImage);
    EXPECT_EQ(4, SizeOf(hImage).cx);
    ::DeleteObject(hImage);
}
