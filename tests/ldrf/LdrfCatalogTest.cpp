/*
 * Tests the catalogue calls of LCADRF32.DLL, bound at run time through CLdrfLibrary. The calls go
 * through a handle from OpenCatalog, and their effect is checked both by the returned code and by
 * reading "ldrfcat.txt", whose first line is a header followed by one folder per line. Tests also
 * cover two handles on one catalogue, two threads, and the trace and fault settings taken from
 * environment variables.
 */
#include "TestSupport.h"
#include "ldrf/CLdrfLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::ScopedEnvironment;
using testsupport::SplitCrLf;
using testsupport::TempDir;

// Loads the library and makes an empty "types" folder inside a temporary one for each test, so no
// catalogue file exists at the start.
class LdrfCatalog : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_library.Load()) << "LCADRF32.DLL is installed in the Wine prefix";
        // The closing backslash is needed because file and folder names are appended directly.
        m_types = m_dir.Path() + "\\types\\";
        CreateDirectoryA(m_types.c_str(), nullptr);
    }
    // Returns the path without a closing backslash; the catalogue file lists it with one.
    std::string MakeFolder(const std::string& name)
    {
        const std::string folder = m_types + name;
        CreateDirectoryA(folder.c_str(), nullptr);
        return folder;
    }
    LdrfHandle Open()
    {
        LdrfHandle hCatalog = 0;
        EXPECT_EQ(m_library.OpenCatalog(m_types.c_str(), 0, &hCatalog), LDRF_OK);
        EXPECT_NE(hCatalog, 0);
        return hCatalog;
    }
    // Reads the file afresh on each call, so it shows what has been written to disk and not what a
    // handle remembers.
    std::vector<std::string> CatalogLines() { return SplitCrLf(ReadFile(m_types + "ldrfcat.txt")); }

    CLdrfLibrary m_library;
    TempDir m_dir;
    std::string m_types;
};

TEST_F(LdrfCatalog, IsLoadedFromTheSystemFolder)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(m_library.Module(), path, MAX_PATH);
    std::string lower(path);
    // The parameter is unsigned char because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    EXPECT_NE(lower.find("\\system32\\lcadrf32.dll"), std::string::npos) << path;
}

TEST_F(LdrfCatalog, AddsAFolderOnceAndRemovesIt)
{
    const std::string folder = MakeFolder("Device");
    const LdrfHandle hCatalog = Open();
    EXPECT_EQ(m_library.CatalogAddDir(hCatalog, folder.c_str()), LDRF_OK);
    EXPECT_EQ(m_library.CatalogRefresh(hCatalog), LDRF_OK);
    EXPECT_EQ(CatalogLines(), (std::vector<std::string>{"LDRF-CATALOG 1", folder + "\\"}));

    std::string upper = folder + "\\";
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    std::string slashes = folder;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    // Four spellings of one folder: as added, with a closing backslash, in capitals and with
    // forward slashes. All must count as the entry already listed, and the file stays at two
    // lines.
    for (const std::string& same : {folder, folder + "\\", upper, slashes})
        EXPECT_EQ(m_library.CatalogAddDir(hCatalog, same.c_str()), LDRF_E_LISTED) << same;
    EXPECT_EQ(CatalogLines().size(), 2u);

    // Removed by the capital spelling, so removal has to match in the same way as adding. The
    // second attempt in the original spelling proves that the one entry is gone.
    EXPECT_EQ(m_library.CatalogRmvDir(hCatalog, upper.c_str()), LDRF_OK);
    EXPECT_EQ(m_library.CatalogRmvDir(hCatalog, folder.c_str()), LDRF_E_NOT_LISTED);
    EXPECT_EQ(CatalogLines(), (std::vector<std::string>{"LDRF-CATALOG 1"}));
    EXPECT_EQ(m_library.CatalogAddDir(hCatalog, folder.c_str()), LDRF_OK) << "added again after its removal";
    EXPECT_EQ(m_library.CloseCatalog(hCatalog), LDRF_OK);
    // Header and folder are still in the file after closing, so an entry outlives its handle.
    EXPECT_EQ(CatalogLines().size(), 2u);
}

TEST_F(LdrfCatalog, RefusesWhatIsNotThere)
{
    LdrfHandle hCatalog = 0;
    EXPECT_EQ(m_library.OpenCatalog((m_dir.Path() + "\\missing").c_str(), 0, &hCatalog), LDRF_E_NO_CATALOG);
    // A failed open must leave the handle at 0, which is itself refused as a handle below.
    EXPECT_EQ(hCatalog, 0);
    EXPECT_EQ(m_library.OpenCatalog(nullptr, 0, &hCatalog), LDRF_E_ARGUMENT);
    EXPECT_EQ(m_library.OpenCatalog(m_types.c_str(), 0, nullptr), LDRF_E_ARGUMENT);

    hCatalog = Open();
    EXPECT_EQ(m_library.CatalogAddDir(hCatalog, (m_types + "NoSuchFolder").c_str()), LDRF_E_NO_FOLDER);
    EXPECT_EQ(m_library.CatalogAddDir(hCatalog, nullptr), LDRF_E_ARGUMENT);
    EXPECT_EQ(m_library.CloseCatalog(hCatalog), LDRF_OK);
    // Tries a closed handle, zero and a negative one. Closing a handle twice is therefore answered
    // with an error code.
    for (LdrfHandle hStale : {hCatalog, 0, -1})
    {
        EXPECT_EQ(m_library.CatalogAddDir(hStale, m_types.c_str()), LDRF_E_HANDLE);
        EXPECT_EQ(m_library.CatalogRefresh(hStale), LDRF_E_HANDLE);
        EXPECT_EQ(m_library.CatalogRmvDir(hStale, m_types.c_str()), LDRF_E_HANDLE);
        EXPECT_EQ(m_library.CloseCatalog(hStale), LDRF_E_HANDLE);
    }
    EXPECT_FALSE(testsupport::FileExists(m_types + "ldrfcat.txt")) << "nothing was listed";
}

TEST_F(LdrfCatalog, AForeignFileIsNeitherReadNorOverwritten)
{
    testsupport::WriteFile(m_types + "ldrfcat.txt", "something else\r\n");
    LdrfHandle hCatalog = 0;
    EXPECT_EQ(m_library.OpenCatalog(m_types.c_str(), 0, &hCatalog), LDRF_E_CATALOG_FILE);
    // An empty file has no header either, so it counts as foreign and must stay empty.
    testsupport::WriteFile(m_types + "ldrfcat.txt", "");
    EXPECT_EQ(m_library.OpenCatalog(m_types.c_str(), 0, &hCatalog), LDRF_E_CATALOG_FILE);
    EXPECT_EQ(ReadFile(m_types + "ldrfcat.txt"), "");
}

TEST_F(LdrfCatalog, TwoHandlesShareTheCatalogueFile)
{
    const std::string folder = MakeFolder("Shared");
    const LdrfHandle hFirst = Open();
    const LdrfHandle hSecond = Open();
    EXPECT_NE(hFirst, hSecond);
    EXPECT_EQ(m_library.CatalogAddDir(hFirst, folder.c_str()), LDRF_OK);
    // The second handle was opened before the folder was added through the first. It must still
    // see the entry, so a list copied at opening time would not do.
    EXPECT_EQ(m_library.CatalogAddDir(hSecond, folder.c_str()), LDRF_E_LISTED);
    m_library.CloseCatalog(hFirst);
    m_library.CloseCatalog(hSecond);
}

TEST_F(LdrfCatalog, ConcurrentAddsAreAllKept)
{
    std::vector<std::string> folders;
    for (int i = 0; i < 40; ++i)
        folders.push_back(MakeFolder("F" + std::to_string(i)));
    // Each thread opens its own handle and adds every second folder, one the even and one the odd
    // numbers, so their writes to the file interleave.
    auto addRange = [&](int first) {
        LdrfHandle hCatalog = 0;
        m_library.OpenCatalog(m_types.c_str(), 0, &hCatalog);
        for (int i = first; i < 40; i += 2)
            EXPECT_EQ(m_library.CatalogAddDir(hCatalog, folders[size_t(i)].c_str()), LDRF_OK);
        m_library.CloseCatalog(hCatalog);
    };
    std::thread even(addRange, 0);
    std::thread odd(addRange, 1);
    even.join();
    odd.join();
    // The header plus 40 folders. If one thread wrote back a list read before the other's
    // addition, lines would be missing.
    EXPECT_EQ(CatalogLines().size(), 41u);
}

TEST_F(LdrfCatalog, TracesCallsAndAnswersInjectedFaults)
{
    const std::string folder = MakeFolder("Traced");
    const std::string trace = m_dir.File("trace.txt");
    ScopedEnvironment tracing("LDRF_TRACE", trace);
    // "#2=9" makes the second add return 9, while the entry for refresh has no call number. The
    // third add below reaches the real code again.
    ScopedEnvironment faults("LDRF_FAULTS", "LdrfCatalogAddDir#2=9;LdrfCatalogRefresh=12");

    const LdrfHandle hCatalog = Open();
    EXPECT_EQ(m_library.CatalogAddDir(hCatalog, folder.c_str()), LDRF_OK);
    EXPECT_EQ(m_library.CatalogAddDir(hCatalog, "C:\\"), 9) << "the second add on the handle";
    // The folder from the first add is still listed, so the injected failure in between did not
    // disturb the catalogue.
    EXPECT_EQ(m_library.CatalogAddDir(hCatalog, folder.c_str()), LDRF_E_LISTED);
    EXPECT_EQ(m_library.CatalogRefresh(hCatalog), 12);
    EXPECT_EQ(m_library.CloseCatalog(hCatalog), LDRF_OK);
    // The trace holds one line per call in order, with the path if there is one and the returned
    // code. Injected results appear like real ones, and 15 is the code for a folder already
    // listed.
    EXPECT_EQ(SplitCrLf(ReadFile(trace)), (std::vector<std::string>{
        "LdrfOpenCatalog(" + m_types + ") = 0",
        "LdrfCatalogAddDir(" + folder + ") = 0",
        "LdrfCatalogAddDir(C:\\) = 9",
        "LdrfCatalogAddDir(" + folder + ") = 15",
        "LdrfCatalogRefresh() = 12",
        "LdrfCloseCatalog() = 0"}));

    // Replaces the earlier fault list while this object lives, so now opening itself fails and
    // must leave the handle at 0.
    ScopedEnvironment openFails("LDRF_FAULTS", "LdrfOpenCatalog=3");
    LdrfHandle hFailed = 0;
    EXPECT_EQ(m_library.OpenCatalog(m_types.c_str(), 0, &hFailed), 3);
    EXPECT_EQ(hFailed, 0);
}

TEST(LdrfLibrary, BindingFailsForAMissingLibraryOrCall)
{
    CLdrfLibrary library;
    EXPECT_FALSE(library.Load("NoSuchCatalog.dll"));
    // kernel32.dll loads but lacks the catalogue calls, so this reaches the failure while binding.
    // Afterwards the object must count as not loaded and its call pointer must be null.
    EXPECT_FALSE(library.Load("kernel32.dll"));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_EQ(library.OpenCatalog, nullptr);
}

} // namespace
