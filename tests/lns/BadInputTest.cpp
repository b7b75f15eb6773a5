// Bad databases and names: each refused with a description naming the cause and the file, and the
// file left as it was.
#include "LnsTestSupport.h"
#include "NetworkJson.h"
#include "NetworkStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace lnstest;

namespace {

// A file or folder closed to writing while the object lives, as the host system closes it: no write
// bits, and the immutable flag (which holds for root too), set by its shell, which Wine runs as a
// program of the host; the object waits until the change shows.
class WriteProtected
{
public:
    explicit WriteProtected(const std::string& path) : m_path(path)
    {
        Shell("chmod a-w '%1'; chattr +i '%1'");
        EXPECT_TRUE(WaitUntilWritable(false)) << path << " cannot be made read-only here";
    }
    ~WriteProtected()
    {
        Shell("chattr -i '%1'; chmod u+w '%1'");
        EXPECT_TRUE(WaitUntilWritable(true)) << m_path;
    }
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;

private:
    void Shell(std::string command) const
    {
        using UnixName = char*(CDECL*)(LPCWSTR);
        auto unixName = reinterpret_cast<UnixName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
        ASSERT_NE(nullptr, unixName) << "runs under Wine only";
        std::wstring wide(m_path.begin(), m_path.end());
        char* path = unixName(wide.c_str());
        ASSERT_NE(nullptr, path);
        for (std::string::size_type at; (at = command.find("%1")) != std::string::npos;)
            command.replace(at, 2, path);
        HeapFree(GetProcessHeap(), 0, path);
        std::string line = "Z:\\bin\\sh -c \"" + command + " 2>/dev/null\"";
        STARTUPINFOA start{};
        start.cb = sizeof start;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(testsupport::StartProgram(line, start, process));
        if (process.hProcess) {
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        }
    }
    bool Writable() const
    {
        // A probe of its own each time: one made just before the folder closed stays there.
        static int probes = 0;
        bool folder = (GetFileAttributesA(m_path.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0;
        HANDLE file = folder ? CreateFileA((m_path + "\\probe" + std::to_string(++probes)).c_str(), GENERIC_WRITE, 0, nullptr,
                                           CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr)
                             : CreateFileA(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(file);
        return true;
    }
    // The shell runs on its own, with no handle to wait on.
    bool WaitUntilWritable(bool writable) const
    {
        for (int i = 0; i < 6000 && Writable() != writable; ++i)
            Sleep(10);
        return Writable() == writable;
    }

    std::string m_path;
};

const char* const kOldFormWithTooFewValues = R"({"schema": 1, "network": "Test", "system": {"name": "TestSys", "importDirectory": ""},
 "nextHandle": 20, "subsystems": [],
 "templates": [{"handle": 16, "name": "T", "programId": "9F0A3C1200010401",
   "interface": {"programId": "9F0A3C1200010401", "device": "T", "formats": [],
                 "blocks": [{"name": "B", "properties": [{"type": "P1", "factory": "0001", "format": "hex"},
                                                         {"type": "P2", "factory": "0002", "format": "hex"}]}],
                 "variables": []},
   "componentApps": []}],
 "devices": [{"handle": 17, "name": "Short", "template": 16, "values": [["0001"]], "extensions": {}}],
 "connections": [], "targets": []})";

} // namespace

TEST(BadInput, BadDatabasesAreRefusedNamingCauseAndFileWhichStaysAsItWas)
{
    const struct
    {
        const char* what;
        const char* sql;        // run on Test.db, or null
        const char* file;       // written whole instead (Test.db, or Test.json with Test.db removed)
        bool oldForm;
        const char* cause;      // in the description
    } cases[] = {
        {"too few values", "DELETE FROM property_values WHERE idx = 24 AND device = (SELECT handle FROM devices WHERE name = 'FCU 11')",
         nullptr, false, "the device \"FCU 11\" holds 24 values in functional block 2 where its interface has 25"},
        {"too many values", "INSERT INTO property_values SELECT device, block, 25, value FROM property_values WHERE idx = 0 AND block = 1 "
                            "AND device = (SELECT handle FROM devices WHERE name = 'FCU 11')",
         nullptr, false, "the device \"FCU 11\" holds 26 values in functional block 2 where its interface has 25"},
        {"value of another size", "UPDATE property_values SET value = x'001122' WHERE block = 1 AND idx = 1 AND "
                                  "device = (SELECT handle FROM devices WHERE name = 'FCU 12')",
         nullptr, false, "the value of SCPT_60 of the device \"FCU 12\" has 3 bytes where its interface has 12"},
        {"a template that is not there", "UPDATE devices SET template = 999 WHERE name = 'FCU 12'", nullptr, false,
         "the device \"FCU 12\" refers to a device template 999 that does not exist"},
        {"subsystems in a loop", "UPDATE subsystems SET parent = (SELECT handle FROM subsystems WHERE name = 'Zone A') WHERE name = 'Floor 1'",
         nullptr, false, "nested deeper than 64 levels (or in a loop)"},
        {"another schema", "PRAGMA user_version = 7", nullptr, false, "its schema version 7 is not 2"},
        {"not a database", nullptr, "SQLite format 2, or rather not", false, "cannot be read"},
        {"an empty file", nullptr, "", false, "it is not a network database"},
        {"old form, too few values", nullptr, kOldFormWithTooFewValues, true,
         "(of the former JSON form) cannot be read: the device \"Short\" holds 1 values in functional block 1 where its interface has 2"},
        {"old form, not JSON", nullptr, "{\"schema\": 1, \"network\": ", true, "(of the former JSON form) cannot be read"},
    };
    for (const auto& c : cases) {
        LnsFixture lns;
        std::string file = lns.DatabaseFile();
        if (c.sql)
            EditDatabase(file, c.sql);
        if (c.file) {
            if (c.oldForm) {
                DeleteFileA(file.c_str());
                file = lns.Folder() + "\\Test.json";
            }
            testsupport::WriteFile(file, c.file);
        }
        std::string before = testsupport::ReadFile(file);
        OpenOutcome refusal = OpenNetwork("Test");
        EXPECT_EQ(LNS_E_DATABASE, refusal.status) << c.what;
        EXPECT_NE(std::string::npos, refusal.description.find(file)) << c.what << ": " << refusal.description;
        EXPECT_NE(std::string::npos, refusal.description.find(c.cause)) << c.what << ": " << refusal.description;
        EXPECT_EQ(before, testsupport::ReadFile(file)) << c.what;
        EXPECT_EQ(refusal.status, OpenNetwork("Test").status) << c.what << ": refused again, the same way";
    }
}

TEST(BadInput, NamesThatCannotBeFilesAndAMissingFolderAreRefusedNamingTheCauseAndMakingNoFile)
{
    const struct
    {
        std::string name;
        const char* cause;
    } cases[] = {
        {"Te\x01st", "\"Te?st\" is not a valid network name: it holds a control character"},
        {"Line\nbreak", "it holds a control character"},
        {"CON", "\"CON\" is not a valid network name: it is a reserved device name"},
        {"nul.db", "it is a reserved device name"},
        {"com7", "it is a reserved device name"},
        {"Lpt1", "it is a reserved device name"},
        {std::string(300, 'N'), "it is longer than 128 characters"},
        {"Floor/Test", "it holds one of"},
        {"..\\Test", "it holds one of"},
        {"Test.", "ends with a space or a dot"},
        {"", "it is empty"},
    };
    LnsFixture lns;
    std::vector<std::string> listing = FileNames(lns.Folder(), "*");
    for (const auto& c : cases) {
        OpenOutcome refusal = OpenNetwork(c.name);
        EXPECT_EQ(LNS_E_NOT_FOUND, refusal.status) << c.cause;
        EXPECT_NE(std::string::npos, refusal.description.find(c.cause)) << refusal.description;
        EXPECT_NE(std::string::npos, refusal.description.find(lns.Folder() + "\\")) << refusal.description;
    }
    EXPECT_EQ(listing, FileNames(lns.Folder(), "*")) << "no file made or changed";

    std::string missing = lns.Folder() + "\\missing";
    SetEnvironmentVariableA("LNS_DATABASE_DIR", missing.c_str());
    OpenOutcome refusal = OpenNetwork("Test");
    EXPECT_EQ(LNS_E_DATABASE, refusal.status);
    EXPECT_EQ("The databases folder " + missing + " does not exist (for " + missing + "\\Test.db)", refusal.description);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(missing.c_str()));
}

TEST(BadInput, AReadOnlyFileOrFolderIsRefusedNamingWhy)
{
    for (bool folder : {false, true}) {
        LnsFixture lns;
        std::string before = testsupport::ReadFile(lns.DatabaseFile());
        std::string refused = "The network database " + lns.DatabaseFile() +
                              (folder ? " cannot be read: its folder " + lns.Folder() + " is not writable" : " cannot be opened: it is read-only");
        OpenOutcome refusal;
        {
            WriteProtected protect(folder ? lns.Folder() : lns.DatabaseFile());
            refusal = OpenNetwork("Test");
        }
        EXPECT_EQ(LNS_E_DATABASE, refusal.status) << refused;
        EXPECT_EQ(refused, refusal.description);
        EXPECT_EQ(before, testsupport::ReadFile(lns.DatabaseFile())) << refused;
        EXPECT_EQ(S_OK, OpenNetwork("Test").status) << "served once it can be written";
    }
}

TEST(BadInput, ACallThatChangesNothingWritesNothing)
{
    LnsFixture lns;
    lns.OpenAll();
    ComPtr<LcaConfigProperty> xph = lns.Property("FCU 11", "UCPT_Xph");
    ComPtr<LcaNetworkVariable> unbound = lns.Variable("FCU 11", "nviXsc");
    std::string before = testsupport::ReadFile(lns.DatabaseFile());
    std::string wal = testsupport::ReadFile(lns.DatabaseFile() + "-wal");
    EXPECT_EQ(S_OK, unbound->Disconnect()) << LastError();
    EXPECT_EQ(S_OK, xph->put_RawValue(MakeRaw("00C8"))) << "the value it holds already";
    EXPECT_EQ(before, testsupport::ReadFile(lns.DatabaseFile()));
    EXPECT_EQ(wal, testsupport::ReadFile(lns.DatabaseFile() + "-wal"));
    EXPECT_EQ(S_OK, xph->put_RawValue(MakeRaw("00C9")));
    EXPECT_NE(wal, testsupport::ReadFile(lns.DatabaseFile() + "-wal")) << "a change is written";
}

TEST(OldJsonForm, ADatabaseIsConvertedOnceAndKeptAside)
{
    LnsFixture lns;
    lnsdb::Network network = lns.ReadDatabase();
    network.devices[0].values[1][1] = devfile::FromHex("0102030405060708090A0B0C");
    std::string old = lns.Folder() + "\\Test.json";
    testsupport::WriteFile(old, lnsdb::NetworkToJson(network));
    ASSERT_TRUE(DeleteFileA(lns.DatabaseFile().c_str()));

    EXPECT_EQ(S_OK, OpenNetwork("Test").status);
    EXPECT_EQ(lnsdb::NetworkToJson(network), lns.Snapshot());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(old.c_str()));
    EXPECT_EQ(lnsdb::NetworkToJson(network), testsupport::ReadFile(old + ".converted"));
    lns.OpenAll();
    EXPECT_EQ("0102030405060708090A0B0C", RawHex(lns.Property(network.devices[0].name.c_str(), "SCPT_60").Get()));
}

TEST(OldJsonForm, LeftoversOfEndedProcessesGoWhenTheFolderIsNextOpenedOrConverted)
{
    for (bool convert : {false, true}) {
        LnsFixture lns;
        SuspendedProcess running(ThisProgram());
        std::string ended = EndedProcessStamp();
        std::string reused = std::to_string(running.Id()) + "-1";    // a running process's id, another start time
        const struct
        {
            std::string name;
            bool kept;
        } files[] = {
            {"Test.db." + ended + ".tmp", false},
            {"Test.db." + ended + ".tmp-journal", false},
            {"Other.db." + reused + ".tmp", false},
            {"Other.db." + reused + ".TMP-wal", false},
            {"Other.db." + reused + ".tmp-shm", false},
            {"Test.db.999999996.tmp", false},       // a process id alone, as former versions named them
            {"Test.db." + running.Stamp() + ".tmp", true},
            {"Test.db." + running.Stamp() + ".tmp-journal", true},
            {"Test.db." + std::to_string(running.Id()) + ".tmp", true},
            {"Test.db." + ended, true},
            {"Test." + ended + ".tmp", true},
            {"faults.json.tmp", true},
        };
        for (const auto& f : files)
            testsupport::WriteFile(lns.Folder() + "\\" + f.name, "left over");
        if (convert) {
            testsupport::WriteFile(lns.Folder() + "\\Test.json", lns.Snapshot());
            ASSERT_TRUE(DeleteFileA(lns.DatabaseFile().c_str()));
            lnsdb::NetworkStore::Open("Test");
            EXPECT_TRUE(testsupport::FileExists(lns.Folder() + "\\Test.json.converted"));
        } else {
            lns.OpenAll();
        }
        for (const auto& f : files)
            EXPECT_EQ(f.kept, testsupport::FileExists(lns.Folder() + "\\" + f.name)) << (convert ? "converted: " : "opened: ") << f.name;
    }
}
