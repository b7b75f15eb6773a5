/*
 * Checks the file, folder, converter and catalogue routines by running them on real temporary
 * folders and reading back what they leave on disk. A LonWorksStandIn supplies the installation
 * that the routines look up, so it has to exist before a routine that needs that directory is
 * called. The converter leaves its command line in a file and the catalogue library traces its
 * calls to the file named by LDRF_TRACE; tests read both to learn what ran and in which order.
 * LDRF_FAULTS makes chosen library calls fail for the table of cases.
 */
#include "DeviceFiles.h"
#include "LonWorksStandIn.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::ScopedEnvironment;
using testsupport::SplitCrLf;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string DeviceFile(const char* name)
{
    return std::string(OMBREL_DEVICES_DIR) + name;
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // A missing path gives INVALID_FILE_ATTRIBUTES, which has every bit set, so the directory bit
    // alone would report a missing path as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(DeviceFiles, EnsureTrailingBackslash)
{
    // Only a backslash counts as the ending: C:/a/ gains one after its slash, while an empty text
    // stays empty and so does not turn into the root of the drive.
    const struct { const char* text; const char* expected; } cases[] = {
        {"", ""}, {"C:\\a", "C:\\a\\"}, {"C:\\a\\", "C:\\a\\"}, {"C:/a/", "C:/a/\\"}, {"\\", "\\"}};
    for (const auto& c : cases)
    {
        CString text(c.text);
        EnsureTrailingBackslash(text);
        EXPECT_STREQ(text, c.expected) << c.text;
    }
}

TEST(DeviceFiles, GetLonWorksPathByTheStateOfTheKey)
{
    CString path("stale");
    {
        LonWorksStandIn lonWorks;
        EXPECT_TRUE(GetLonWorksPath(path));
        EXPECT_EQ(std::string(path), lonWorks.Path());
    }
    {
        LonWorksStandIn lonWorks(LonWorksStandIn::ValueMissing);
        path = "stale";
        EXPECT_TRUE(GetLonWorksPath(path));
        EXPECT_STREQ(path, "");
    }
    {
        LonWorksStandIn lonWorks(LonWorksStandIn::KeyMissing);
        path = "stale";
        EXPECT_FALSE(GetLonWorksPath(path));
        EXPECT_STREQ(path, "");
    }
}

TEST(DeviceFiles, ForceDeleteFileRemovesAReadOnlyFile)
{
    TempDir dir;
    const std::string file = dir.File("locked.xif");
    WriteFile(file, "x");
    // DeleteFile refuses a file with the read-only attribute, so deletion succeeds here only if
    // the routine clears it first.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    // The leading :: picks the routine under test; the plain name would be the helper from
    // testsupport.
    EXPECT_TRUE(::FileExists(file.c_str()));
    EXPECT_TRUE(ForceDeleteFile(file.c_str()));
    EXPECT_FALSE(::FileExists(file.c_str()));
    EXPECT_FALSE(ForceDeleteFile(file.c_str()));
    EXPECT_FALSE(::FileExists(dir.Path().c_str())) << "a folder is not a file";
}

TEST(DeviceFiles, DeleteDeviceFilesTakesTheThreeFormsOfTheInterfaceFileOnly)
{
    TempDir dir;
    EXPECT_TRUE(DeleteDeviceFiles(dir.Path().c_str(), "Ombrel1")) << "none there";

    for (const char* name : {"Ombrel1.xif", "Ombrel1.xfb", "Ombrel1.xfo", "Ombrel1.enu", "Other.xif"})
        WriteFile(dir.File(name), name);
    SetFileAttributesA(dir.File("Ombrel1.xfb").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(DeleteDeviceFiles((dir.Path() + "\\").c_str(), "Ombrel1"));
    for (const char* gone : {"Ombrel1.xif", "Ombrel1.xfb", "Ombrel1.xfo"})
        EXPECT_FALSE(FileExists(dir.File(gone))) << gone;
    EXPECT_TRUE(FileExists(dir.File("Ombrel1.enu")));
    EXPECT_TRUE(FileExists(dir.File("Other.xif")));
}

TEST(DeviceFiles, DeleteDeviceFilesStopsAtAFileThatCannotBeDeleted)
{
    TempDir dir;
    for (const char* name : {"Dev.xif", "Dev.xfb", "Dev.xfo"})
        WriteFile(dir.File(name), name);
    // The handle does not share deletion, so Windows refuses to delete Dev.xfb while it is open.
    // The forms are taken in the order xif, xfb, xfo, hence the first is gone and the last
    // remains.
    const HANDLE held = CreateFileA(dir.File("Dev.xfb").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(DeleteDeviceFiles(dir.Path().c_str(), "Dev"));
    CloseHandle(held);
    EXPECT_FALSE(FileExists(dir.File("Dev.xif")));
    EXPECT_TRUE(FileExists(dir.File("Dev.xfb")));
    EXPECT_TRUE(FileExists(dir.File("Dev.xfo"))) << "the files after the one that resisted stay";
}

TEST(DeviceFiles, CreateDirectoryPathMakesEveryMissingLevel)
{
    TempDir dir;
    EXPECT_TRUE(CreateDirectoryPath(dir.Path().c_str())) << "an existing folder";

    std::string forward = dir.Path() + "/x/y";
    EXPECT_TRUE(CreateDirectoryPath(forward.c_str()));
    EXPECT_TRUE(IsFolder(dir.File("x")));
    EXPECT_TRUE(IsFolder(dir.File("x\\y")));
    EXPECT_TRUE(CreateDirectoryPath((dir.Path() + "\\\\x\\y\\z\\").c_str())) << "empty parts are skipped";
    EXPECT_TRUE(IsFolder(dir.File("x\\y\\z")));

    WriteFile(dir.File("x\\file"), "not a folder");
    EXPECT_FALSE(CreateDirectoryPath(dir.File("x\\file").c_str()));
    EXPECT_FALSE(CreateDirectoryPath(dir.File("x\\file\\below").c_str()));
    EXPECT_EQ(ReadFile(dir.File("x\\file")), "not a folder");
    EXPECT_FALSE(CreateDirectoryPath(""));
}

TEST(DeviceFiles, WriteResourceToFileCopiesTheResourceByteForByte)
{
    TempDir dir;
    const std::string target = dir.File("Ombrel1.xif");
    // The old content is made longer than the resource, so that a write without truncation would
    // leave a tail of o characters and fail the comparison.
    WriteFile(target, std::string(100000, 'o'));
    ASSERT_TRUE(WriteResourceToFile(175, target.c_str(), "BINARY"));
    EXPECT_EQ(ReadFile(target), ReadFile(DeviceFile("Ombrel1.xif"))) << "the old, longer file is replaced";
    // 0x10000 + 176 is 65712, whose low 16 bits are 176, the id of Ombrel1.enu.
    ASSERT_TRUE(WriteResourceToFile(0x10000 + 176, target.c_str(), "BINARY")) << "the id is taken as 16 bits";
    EXPECT_EQ(ReadFile(target), ReadFile(DeviceFile("Ombrel1.enu")));
}

TEST(DeviceFiles, WriteResourceToFileFailsWithoutResourceOrFolder)
{
    TempDir dir;
    const std::string target = dir.File("out.bin");
    // These three calls fail before the target is created, as the check after them shows; an empty
    // resource counts as a failure and leaves no empty file.
    EXPECT_FALSE(WriteResourceToFile(555, target.c_str(), "BINARY")) << "no such id";
    EXPECT_FALSE(WriteResourceToFile(175, target.c_str(), "RCDATA")) << "no such type";
    EXPECT_FALSE(WriteResourceToFile(901, target.c_str(), "BINARY")) << "an empty resource";
    EXPECT_FALSE(FileExists(target));
    EXPECT_FALSE(WriteResourceToFile(175, dir.File("missing\\out.bin").c_str(), "BINARY"));
}

TEST(DeviceFiles, CopyDeviceFileNeverOverwrites)
{
    TempDir source;
    TempDir target;
    WriteFile(source.File("pell8.typ"), "types");
    // The extension is given without its dot here, whereas InstallResourceFiles takes extensions
    // that start with one.
    EXPECT_TRUE(CopyDeviceFile(source.Path().c_str(), (target.Path() + "\\").c_str(), "pell8", "typ"));
    EXPECT_EQ(ReadFile(target.File("pell8.typ")), "types");
    WriteFile(source.File("pell8.typ"), "newer");
    EXPECT_FALSE(CopyDeviceFile(source.Path().c_str(), target.Path().c_str(), "pell8", "typ"));
    EXPECT_EQ(ReadFile(target.File("pell8.typ")), "types");
    EXPECT_FALSE(CopyDeviceFile(source.Path().c_str(), target.Path().c_str(), "pell8", "fmt"));
}

// Gives each test an installation of its own with an import folder inside it. m_import is built
// from m_lonWorks, so m_lonWorks has to stay declared before it.
class Converter : public testing::Test
{
protected:
    void SetUp() override { CreateDirectoryA(m_import.c_str(), nullptr); }
    std::string Import(const char* name) const { return m_import + "\\" + name; }

    LonWorksStandIn m_lonWorks;
    const std::string m_import = m_lonWorks.File("import");
};

TEST_F(Converter, RunXifToBinaryStartsTheToolWithTheTwoQuotedPaths)
{
    m_lonWorks.InstallConverter("converter_exit0");
    WriteFile(Import("Ombrel1.xif"), "interface");
    EXPECT_TRUE(RunXifToBinary(m_import.c_str(), "Ombrel1"));
    EXPECT_EQ(ReadFile(Import("Ombrel1.xfb")), "converted");
    // The tool records the command line it was started with next to itself. The quotes keep a path
    // with spaces in one argument, and the order is tool, source, target.
    EXPECT_EQ(ReadFile(m_lonWorks.File("bin\\commandline.txt")),
              "\"" + m_lonWorks.File("bin\\xif32bin.exe") + "\" \"" + Import("Ombrel1.xif") + "\" \"" +
                  Import("Ombrel1.xfb") + "\"");
}

TEST_F(Converter, RunXifToBinaryFailsWhenTheToolEndsWithCode1OrIsMissing)
{
    WriteFile(Import("Ombrel1.xif"), "interface");
    EXPECT_FALSE(RunXifToBinary(m_import.c_str(), "Ombrel1")) << "no tool";
    m_lonWorks.InstallConverter("converter_exit1");
    EXPECT_FALSE(RunXifToBinary(m_import.c_str(), "Ombrel1"));
    EXPECT_TRUE(FileExists(m_lonWorks.File("bin\\commandline.txt"))) << "the tool ran";
    EXPECT_EQ(ReadFile(Import("Ombrel1.xif")), "interface") << "the interface file stays";
}

TEST_F(Converter, RunXifToBinaryGivesUpAfterTenSecondsAndLeavesTheToolRunning)
{
    m_lonWorks.InstallConverter("converter_hangs");
    WriteFile(Import("Ombrel1.xif"), "interface");
    const DWORD started = GetTickCount();
    EXPECT_FALSE(RunXifToBinary(m_import.c_str(), "Ombrel1"));
    const DWORD waited = GetTickCount() - started;
    // The limit is 10000 ms; GetTickCount advances in steps of some 10 to 16 ms, so a little less
    // is accepted.
    EXPECT_GE(waited, 9900u);

    const HANDLE converter = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                                         m_lonWorks.ConverterProcessId());
    ASSERT_NE(converter, nullptr);
    DWORD exitCode = 0;
    GetExitCodeProcess(converter, &exitCode);
    // STILL_ACTIVE proves that the routine gave up waiting without ending the tool.
    EXPECT_EQ(exitCode, DWORD(STILL_ACTIVE));
    TerminateProcess(converter, 0);
    WaitForSingleObject(converter, 5000);
    CloseHandle(converter);
    EXPECT_TRUE(FileExists(Import("Ombrel1.xif")));
}

TEST_F(Converter, InstallXifWritesTheInterfaceFileThenConvertsIt)
{
    m_lonWorks.InstallConverter("converter_exit0");
    EXPECT_TRUE(InstallXif(175, m_import.c_str(), "Ombrel1"));
    EXPECT_EQ(ReadFile(Import("Ombrel1.xif")), ReadFile(DeviceFile("Ombrel1.xif")));
    EXPECT_EQ(ReadFile(Import("Ombrel1.xfb")), "converted");

    // Removing the record of the first run makes its absence after the next call proof that no
    // tool was started.
    DeleteFileA(m_lonWorks.File("bin\\commandline.txt").c_str());
    EXPECT_FALSE(InstallXif(555, m_import.c_str(), "Missing"));
    EXPECT_FALSE(FileExists(m_lonWorks.File("bin\\commandline.txt"))) << "nothing to convert, no tool run";

    m_lonWorks.InstallConverter("converter_exit1");
    EXPECT_FALSE(InstallXif(146, m_import.c_str(), "pell8"));
    EXPECT_EQ(ReadFile(Import("pell8.xif")), ReadFile(DeviceFile("PELL8.xif")));
}

TEST(DeviceFilesWithoutLonWorks, RoutinesThatNeedTheDirectoryFail)
{
    LonWorksStandIn lonWorks(LonWorksStandIn::KeyMissing);
    const int ids[] = {176};
    const char* const extensions[] = {".enu"};
    EXPECT_FALSE(RunXifToBinary(lonWorks.Path().c_str(), "Ombrel1"));
    EXPECT_FALSE(InstallXif(175, lonWorks.Path().c_str(), "Ombrel1"));
    EXPECT_TRUE(FileExists(lonWorks.File("Ombrel1.xif"))) << "written before the conversion failed";
    EXPECT_FALSE(InstallResourceFiles("User\\Tallix\\Ombrel1", "Ombrel1", ids, extensions, 1));
    EXPECT_FALSE(IsFolder(lonWorks.File("types")));
}

// The two arrays run in parallel: 176 is written with .enu, 177 with .fmt, 178 with .fpt and 179
// with .typ.
const int kOmbrelIds[] = {176, 177, 178, 179};
const char* const kOmbrelExtensions[] = {".enu", ".fmt", ".fpt", ".typ"};

// Sends the library's trace to a file of the test's own. m_trace is built from m_traceDir and must
// stay declared after it; members are destroyed in reverse, so the variable is restored before the
// folder goes.
class ResourceFiles : public testing::Test
{
protected:
    // The first line is the catalogue's header and each folder takes one more, so a size of 2
    // means one listed folder.
    std::vector<std::string> Catalogue() const { return SplitCrLf(ReadFile(m_lonWorks.File("types\\ldrfcat.txt"))); }
    std::string Folder() const { return m_lonWorks.File("types\\User\\Tallix\\Ombrel1"); }

    LonWorksStandIn m_lonWorks;
    TempDir m_traceDir;
    ScopedEnvironment m_trace{"LDRF_TRACE", m_traceDir.File("trace.txt")};
};

TEST_F(ResourceFiles, InstallResourceFilesWritesTheFourFilesAndListsTheirFolder)
{
    ASSERT_TRUE(InstallResourceFiles("User\\Tallix\\Ombrel1", "Ombrel1", kOmbrelIds, kOmbrelExtensions, 4));
    for (const char* extension : kOmbrelExtensions)
        EXPECT_EQ(ReadFile(Folder() + "\\Ombrel1" + extension), ReadFile(DeviceFile((std::string("Ombrel1") + extension).c_str())))
            << extension;
    EXPECT_EQ(Catalogue(), (std::vector<std::string>{"LDRF-CATALOG 1", Folder() + "\\"}));
}

TEST_F(ResourceFiles, AFolderListedAlreadyIsRemovedAndAddedAgain)
{
    ASSERT_TRUE(InstallResourceFiles("User\\Tallix\\Ombrel1", "Ombrel1", kOmbrelIds, kOmbrelExtensions, 4));
    DeleteFileA(m_traceDir.File("trace.txt").c_str());
    ASSERT_TRUE(InstallResourceFiles("User\\Tallix\\Ombrel1", "Ombrel1", kOmbrelIds, kOmbrelExtensions, 4));
    const std::string catalog = m_lonWorks.File("types\\");
    const std::string folder = catalog + "User\\Tallix\\Ombrel1";
    EXPECT_EQ(SplitCrLf(ReadFile(m_traceDir.File("trace.txt"))), (std::vector<std::string>{
        "LdrfOpenCatalog(" + catalog + ") = 0",
        "LdrfCatalogAddDir(" + folder + ") = 15",
        "LdrfCatalogRmvDir(" + folder + ") = 0",
        "LdrfCatalogRefresh() = 0",
        "LdrfCatalogAddDir(" + folder + ") = 0",
        "LdrfCatalogRefresh() = 0",
        "LdrfCloseCatalog() = 0"}));
    EXPECT_EQ(Catalogue().size(), 2u);
}

TEST_F(ResourceFiles, CountZeroWritesNoFileButListsTheFolder)
{
    ASSERT_TRUE(InstallResourceFiles("User\\Zemra\\PELL8", "pell8", nullptr, nullptr, 0));
    EXPECT_TRUE(IsFolder(m_lonWorks.File("types\\User\\Zemra\\PELL8")));
    EXPECT_FALSE(FileExists(m_lonWorks.File("types\\User\\Zemra\\PELL8\\pell8.enu")));
    EXPECT_EQ(Catalogue().size(), 2u);
}

TEST_F(ResourceFiles, AResourceThatCannotBeWrittenLeavesTheCatalogueAlone)
{
    // The files are written in array order and 555 is no resource, so the first two appear, .typ
    // is never reached and the catalogue step is skipped.
    const int ids[] = {176, 177, 555, 179};
    EXPECT_FALSE(InstallResourceFiles("User\\Tallix\\Ombrel1", "Ombrel1", ids, kOmbrelExtensions, 4));
    EXPECT_TRUE(FileExists(Folder() + "\\Ombrel1.enu"));
    EXPECT_TRUE(FileExists(Folder() + "\\Ombrel1.fmt"));
    EXPECT_FALSE(FileExists(Folder() + "\\Ombrel1.typ"));
    EXPECT_FALSE(FileExists(m_traceDir.File("trace.txt"))) << "the catalogue library was not called";
}

TEST_F(ResourceFiles, WithoutTheValueTheTypesFolderIsRelative)
{
    LonWorksStandIn noValue(LonWorksStandIn::ValueMissing);
    TempDir working;
    ScopedWorkingDirectory inWorking(working.Path());
    ASSERT_TRUE(InstallResourceFiles("User\\Tallix\\Ombrel1", "Ombrel1", kOmbrelIds, kOmbrelExtensions, 4));
    EXPECT_TRUE(FileExists(working.File("types\\User\\Tallix\\Ombrel1\\Ombrel1.typ")));
    EXPECT_EQ(SplitCrLf(ReadFile(working.File("types\\ldrfcat.txt"))),
              (std::vector<std::string>{"LDRF-CATALOG 1", working.File("types\\User\\Tallix\\Ombrel1\\")}));
    EXPECT_EQ(SplitCrLf(ReadFile(m_traceDir.File("trace.txt"))).front(), "LdrfOpenCatalog(types\\) = 0");
}

// Runs the probe that calls AddCatalogDirectory; gives its exit code.
DWORD RunCatalogProbe(const std::string& catalog, const std::string& folder)
{
    // The quotes keep a path with spaces in one argument. Neither folder may end with a backslash,
    // as the C runtime would read it and the closing quote as a literal quote.
    std::string commandLine =
        "\"" + testsupport::ModuleDir() + "catalog_probe.exe\" \"" + catalog + "\" \"" + folder + "\"";
    testsupport::StartedProgram probe;
    if (probe.Start(commandLine))
        probe.WaitForEnd(60000);
    return probe.ExitCode();
}

TEST_F(ResourceFiles, AddCatalogDirectoryFailsWhenTheLibraryCannotBeLoaded)
{
    const std::string catalog = m_lonWorks.File("types");
    CreateDirectoryPath(Folder().c_str());
    // Wine's own per-program setting switches the library off for the probe alone.
    const char* const overrides = "Software\\Wine\\AppDefaults\\catalog_probe.exe\\DllOverrides";
    // It has to be set before the probe starts and taken away right after, since it lives in the
    // user's registry and would otherwise also reach the second run.
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, overrides, "lcadrf32", REG_SZ, "", 1), ERROR_SUCCESS);
    const DWORD withoutLibrary = RunCatalogProbe(catalog, Folder());
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\catalog_probe.exe");
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\catalog_probe.exe");
    EXPECT_EQ(withoutLibrary, 1u);
    EXPECT_FALSE(FileExists(m_lonWorks.File("types\\ldrfcat.txt")));
    EXPECT_EQ(RunCatalogProbe(catalog, Folder()), 0u);
    EXPECT_EQ(Catalogue().size(), 2u);
}

struct CatalogueCase
{
    // The text for LDRF_FAULTS: Name=code sets the result of a function, Name#n=code that of its
    // nth call alone, with semicolons between entries.
    const char* faults;
    BOOL expected;
    std::vector<std::string> calls;  // the calls after the open, without their arguments
};

class CatalogueAnswers : public ResourceFiles, public testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueAnswers, AddCatalogDirectoryFollowsTheLibrarysResults)
{
    const CatalogueCase& c = GetParam();
    const std::string catalog = m_lonWorks.File("types");
    CreateDirectoryPath(Folder().c_str());
    ScopedEnvironment faults("LDRF_FAULTS", c.faults);
    EXPECT_EQ(AddCatalogDirectory(catalog.c_str(), Folder().c_str()), c.expected) << c.faults;

    std::vector<std::string> calls;
    // Cuts out the argument list: LdrfCatalogAddDir(folder) = 15 becomes LdrfCatalogAddDir = 15,
    // so the expected calls need no temporary path.
    for (const std::string& line : SplitCrLf(ReadFile(m_traceDir.File("trace.txt"))))
        calls.push_back(line.substr(0, line.find('(')) + line.substr(line.find(')') + 1));
    // The open is dropped as the first call; erasing from an empty vector is undefined, so the
    // test stops here without a trace.
    ASSERT_FALSE(calls.empty());
    calls.erase(calls.begin());
    EXPECT_EQ(calls, c.calls) << c.faults;
}

// An add that gives 15 leads to a removal and a second add, while 9 ends the work at once. The
// results of the removal and of the refresh after it are ignored (16 and 6 still give TRUE), but
// the second add and its refresh decide the outcome, and a second 15 is not tried again. Once the
// open has succeeded the catalogue is closed in each case, also after an error.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueAnswers, testing::Values(
    CatalogueCase{"", TRUE, {"LdrfCatalogAddDir = 0", "LdrfCatalogRefresh = 0", "LdrfCloseCatalog = 0"}},
    CatalogueCase{"LdrfOpenCatalog=2", FALSE, {}},
    CatalogueCase{"LdrfCatalogAddDir=9", FALSE, {"LdrfCatalogAddDir = 9", "LdrfCloseCatalog = 0"}},
    CatalogueCase{"LdrfCatalogRefresh=6", FALSE,
                  {"LdrfCatalogAddDir = 0", "LdrfCatalogRefresh = 6", "LdrfCloseCatalog = 0"}},
    CatalogueCase{"LdrfCatalogAddDir#1=15;LdrfCatalogRmvDir=16;LdrfCatalogRefresh#1=6", TRUE,
                  {"LdrfCatalogAddDir = 15", "LdrfCatalogRmvDir = 16", "LdrfCatalogRefresh = 6",
                   "LdrfCatalogAddDir = 0", "LdrfCatalogRefresh = 0", "LdrfCloseCatalog = 0"}},
    CatalogueCase{"LdrfCatalogAddDir#1=15;LdrfCatalogAddDir#2=15", FALSE,
                  {"LdrfCatalogAddDir = 15", "LdrfCatalogRmvDir = 16", "LdrfCatalogRefresh = 0",
                   "LdrfCatalogAddDir = 15", "LdrfCloseCatalog = 0"}},
    CatalogueCase{"LdrfCatalogAddDir#1=15;LdrfCatalogRefresh#2=6", FALSE,
                  {"LdrfCatalogAddDir = 15", "LdrfCatalogRmvDir = 16", "LdrfCatalogRefresh = 0",
                   "LdrfCatalogAddDir = 0", "LdrfCatalogRefresh = 6", "LdrfCloseCatalog = 0"}}));

} // namespace
