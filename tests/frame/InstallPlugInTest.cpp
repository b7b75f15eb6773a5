#include "DeviceFiles.h"
#include "DeviceProgramIds.h"
#include "FaultList.h"
#include "InstallPlugIn.h"
#include "LonWorksStandIn.h"
#include "NetworkJson.h"
#include "NetworkStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

using testsupport::FileExists;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// As the first test confirms, 13 becomes the command, 7 the object type and the 1 after the
// description the default flag. The files go below the import directory in Tallix\Ombrel under the
// base name Ombrel1, taken from resource 175.
const PlugInAction kOmbrel = {13, 7, "Ombrel1", "Configures - Ombrel1", 1, 3, OMBREL1_PROGRAM_ID, "Ombrel1", "",
                              "Tallix\\Ombrel", "Ombrel1", 175};
const PlugInAction kPell8 = {13, 7, "PELL8", "Master Slave PELL8", 0, 3, PELL8_PROGRAM_ID, "PELL8", "",
                             "Zemra\\PELL8", "pell8", 146};

std::string DeviceFile(const char* name)
{
    return std::string(OMBREL_DEVICES_DIR) + name;
}

// The object type, command and description differ from what an installation writes, so an
// application left over from before can be told from a fresh one.
lnsdb::ComponentApp App(const char* name, short isDefault, const char* progId = "Old.ProgId")
{
    lnsdb::ComponentApp app;
    app.name = name;
    app.progId = progId;
    app.description = "old";
    app.objectType = 5;
    app.isDefault = isDefault;
    app.command = 1;
    return app;
}

// Gives each application as name:progId:default, for instance Ombrel:Second:0, in stored order, so
// a comparison checks positions as well.
std::vector<std::string> AppNames(const lnsdb::DeviceTemplate& deviceTemplate)
{
    std::vector<std::string> names;
    for (const lnsdb::ComponentApp& app : deviceTemplate.apps)
        names.push_back(app.name + ":" + app.progId + ":" + std::to_string(app.isDefault));
    return names;
}

bool IsGuidText(const std::string& text)
{
    return std::regex_match(text, std::regex("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}"));
}

// A network database of the test's own, its system opened through the registered object server, and
// a LonWorks installation (with the converter) that stands in for the machine's while the test runs.
class InstallPlugInTest : public testing::Test
{
protected:
    // Set here rather than in Open, so a test can still change the import directory before the
    // database is written.
    InstallPlugInTest() { m_network.importDirectory = m_import.Path(); }
    ~InstallPlugInTest() override
    {
        // The order matters: faults are cleared first so that none hits the closing calls, and
        // both COM pointers are released before CoUninitialize, since the members' own destructors
        // would run only after it. m_server is null if Open never got to create it.
        lnsdb::ClearFaults();
        m_lonWorks.reset();
        m_system = nullptr;
        if (m_server)
            m_server->Close();
        m_server = nullptr;
        CoUninitialize();
    }

    // The reference points into a vector, so a later AddTemplate may invalidate it; take what is
    // needed from it first. With a null interfaceFile the template gets no interface or program
    // id, like one that was never imported.
    lnsdb::DeviceTemplate& AddTemplate(const char* name, const char* interfaceFile)
    {
        lnsdb::DeviceTemplate deviceTemplate;
        deviceTemplate.handle = m_network.NewHandle();
        deviceTemplate.name = name;
        if (interfaceFile)
        {
            deviceTemplate.iface = devfile::LoadDeviceInterface(DeviceFile(interfaceFile));
            deviceTemplate.programId = deviceTemplate.iface.programId;
        }
        m_network.templates.push_back(deviceTemplate);
        return m_network.templates.back();
    }
    void AddApps(lnsdb::DeviceTemplate& deviceTemplate, std::vector<lnsdb::ComponentApp> apps)
    {
        for (lnsdb::ComponentApp& app : apps)
        {
            app.handle = m_network.NewHandle();
            deviceTemplate.apps.push_back(app);
        }
    }

    // Lands the database, opens its system and puts the LonWorks stand-in in place.
    void Open(const char* converter = "xif32bin")
    {
        m_network.name = "Install";
        m_network.systemName = "InstallSys";
        // The file has to be on disk before the server opens the network by name; m_databaseFolder
        // already points LNS_DATABASE_DIR at the test's folder.
        lnsdb::CreateNetwork(m_network, false);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        ASSERT_TRUE(SUCCEEDED(m_server.CreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER)))
            << "the object server is registered in the Wine prefix";
        LcaNetworksPtr spNetworks;
        LcaNetworkPtr spNetwork;
        LcaSystemsPtr spSystems;
        // Server, network and system are opened in turn from the outside in, each before the next
        // is fetched from it.
        ComCall(m_server, &LcaObjectServer::Open);
        ComCall(m_server, &LcaObjectServer::get_Networks, &spNetworks);
        ComCall(spNetworks, &LcaNetworks::get_Item, _variant_t("Install"), &spNetwork);
        ComCall(spNetwork, &LcaNetwork::Open);
        ComCall(spNetwork, &LcaNetwork::get_Systems, &spSystems);
        ComCall(spSystems, &LcaSystems::get_Item, _variant_t(1L), &m_system);
        ComCall(m_system, &LcaSystem::Open);

        // Only now: the class registration is read from the machine's own key.
        m_lonWorks = std::make_unique<LonWorksStandIn>();
        // By default the converter at XIF32BIN_PATH is copied in, and its folder is made first
        // because CopyFile makes none; another name selects a substitute such as converter_exit1.
        if (std::string(converter) == "xif32bin")
        {
            CreateDirectoryA(m_lonWorks->File("bin").c_str(), nullptr);
            ASSERT_TRUE(CopyFileA(XIF32BIN_PATH, m_lonWorks->File("bin\\xif32bin.exe").c_str(), FALSE));
        }
        else
        {
            m_lonWorks->InstallConverter(converter);
        }
    }

    BOOL Install(const PlugInAction& action, const char* plugInName = "Ombrel",
                 const char* progId = "OmbrelPlugin.LNSPlugInAPI")
    {
        return InstallPlugIn(m_system, plugInName, progId, &action);
    }

    lnsdb::Network Database() const
    {
        return lnsdb::LoadNetworkFile(m_databases.File("Install.db"));
    }
    static const lnsdb::DeviceTemplate* FindTemplate(const lnsdb::Network& network, const std::string& name)
    {
        for (const lnsdb::DeviceTemplate& deviceTemplate : network.templates)
            if (deviceTemplate.name == name)
                return &deviceTemplate;
        return nullptr;
    }

    TempDir m_databases;
    // Built from m_databases, so that member has to stay declared before it.
    testsupport::ScopedEnvironment m_databaseFolder{"LNS_DATABASE_DIR", m_databases.Path()};
    TempDir m_import;
    lnsdb::Network m_network;
    LcaObjectServerPtr m_server;
    LcaSystemPtr m_system;
    std::unique_ptr<LonWorksStandIn> m_lonWorks;
};

TEST_F(InstallPlugInTest, FreshDatabaseImportsTheTemplateAndAddsTheComponentApplication)
{
    const std::string folder = m_import.File("Tallix\\Ombrel");
    Open();
    ASSERT_TRUE(CreateDirectoryPath(folder.c_str()));
    // The installation deletes the old forms of the interface file first, which is why this one is
    // gone although the converter writes none in its place.
    WriteFile(folder + "\\Ombrel1.xfo", "stale derived form");

    ASSERT_TRUE(Install(kOmbrel));
    EXPECT_EQ(ReadFile(folder + "\\Ombrel1.xif"), ReadFile(DeviceFile("Ombrel1.xif")));
    EXPECT_EQ(ReadFile(folder + "\\Ombrel1.xfb").substr(0, 4), "XFB1");
    EXPECT_FALSE(FileExists(folder + "\\Ombrel1.xfo"));

    const lnsdb::Network network = Database();
    ASSERT_EQ(network.templates.size(), 1u);
    const lnsdb::DeviceTemplate& deviceTemplate = network.templates[0];
    EXPECT_EQ(deviceTemplate.name, "Ombrel1");
    EXPECT_EQ(deviceTemplate.programId, OMBREL1_PROGRAM_ID);
    EXPECT_EQ(deviceTemplate.iface.blocks.size(), 2u) << "imported from the interface file";
    ASSERT_EQ(deviceTemplate.apps.size(), 1u);
    const lnsdb::ComponentApp& app = deviceTemplate.apps[0];
    EXPECT_EQ(app.name, "Ombrel");
    EXPECT_EQ(app.progId, "OmbrelPlugin.LNSPlugInAPI");
    EXPECT_EQ(app.objectType, 7);
    EXPECT_EQ(app.isDefault, 1) << "1, not -1";
    EXPECT_EQ(app.command, 13);
    EXPECT_EQ(app.description, "Configures - Ombrel1");
}

TEST_F(InstallPlugInTest, TemplateUnderTheWantedNameKeepsItsPlaceAndGetsAFreshApplication)
{
    lnsdb::DeviceTemplate& deviceTemplate = AddTemplate("Ombrel1", "Ombrel1.xif");
    // The old Ombrel entry is removed and the fresh one added at the end, hence the changed order;
    // the new one is the default, so Other goes from 1 to 0.
    AddApps(deviceTemplate, {App("Ombrel", 1), App("Other", 1, "Other.ProgId")});
    const long handle = deviceTemplate.handle;
    Open();

    ASSERT_TRUE(Install(kOmbrel));
    const lnsdb::Network network = Database();
    ASSERT_EQ(network.templates.size(), 1u);
    EXPECT_EQ(network.templates[0].handle, handle);
    EXPECT_EQ(network.templates[0].name, "Ombrel1");
    EXPECT_EQ(AppNames(network.templates[0]),
              (std::vector<std::string>{"Other:Other.ProgId:0", "Ombrel:OmbrelPlugin.LNSPlugInAPI:1"}));
    EXPECT_EQ(network.templates[0].apps[1].description, "Configures - Ombrel1");
}

TEST_F(InstallPlugInTest, AClearDefaultFlagLeavesTheOtherApplicationsFlags)
{
    lnsdb::DeviceTemplate& deviceTemplate = AddTemplate("PELL8", "PELL8.xif");
    // kPell8 carries the default flag 0, so the new application gets 0 and Other keeps its 1.
    AddApps(deviceTemplate, {App("Other", 1, "Other.ProgId"), App("Master - Slave", 1)});
    Open();

    ASSERT_TRUE(Install(kPell8, "Master - Slave", "Tandrel.LNSPluginAPI"));
    EXPECT_EQ(AppNames(Database().templates[0]),
              (std::vector<std::string>{"Other:Other.ProgId:1", "Master - Slave:Tandrel.LNSPluginAPI:0"}));
}

TEST_F(InstallPlugInTest, TemplateUnderAnotherNameTakesTheNameFromASecondTemplate)
{
    // The template is sought by program id, so Old Ombrel is the match. The name it needs is held
    // by the other template, which gets a fresh GUID as its name to free it.
    AddTemplate("Old Ombrel", "Ombrel1.xif");
    AddTemplate("Ombrel1", "PELL8.xif");
    Open();

    ASSERT_TRUE(Install(kOmbrel));
    const lnsdb::Network network = Database();
    ASSERT_EQ(network.templates.size(), 2u);
    EXPECT_EQ(network.templates[0].name, "Ombrel1");
    EXPECT_EQ(network.templates[0].programId, OMBREL1_PROGRAM_ID);
    EXPECT_TRUE(IsGuidText(network.templates[1].name)) << network.templates[1].name;
    EXPECT_EQ(network.templates[1].programId, PELL8_PROGRAM_ID);
    EXPECT_EQ(network.templates[0].apps.size(), 1u);
}

TEST_F(InstallPlugInTest, NameTakenWithoutTemplateOfTheProgramIdAddsANewTemplate)
{
    // Here no template has the wanted program id: the holder of the name is renamed and a new
    // template is imported beside it.
    AddTemplate("Ombrel1", "PELL8.xif");
    Open();

    ASSERT_TRUE(Install(kOmbrel));
    const lnsdb::Network network = Database();
    ASSERT_EQ(network.templates.size(), 2u);
    EXPECT_TRUE(IsGuidText(network.templates[0].name)) << network.templates[0].name;
    EXPECT_EQ(network.templates[0].programId, PELL8_PROGRAM_ID);
    const lnsdb::DeviceTemplate* added = FindTemplate(network, "Ombrel1");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->programId, OMBREL1_PROGRAM_ID);
    EXPECT_EQ(AppNames(*added), (std::vector<std::string>{"Ombrel:OmbrelPlugin.LNSPlugInAPI:1"}));
}

TEST_F(InstallPlugInTest, ANameHeldByATemplateNeverImportedIsFreed)
{
    AddTemplate("Ombrel1", nullptr);
    Open();

    ASSERT_TRUE(Install(kOmbrel));
    const lnsdb::Network network = Database();
    ASSERT_EQ(network.templates.size(), 2u);
    EXPECT_TRUE(IsGuidText(network.templates[0].name)) << network.templates[0].name;
    const lnsdb::DeviceTemplate* added = FindTemplate(network, "Ombrel1");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->programId, OMBREL1_PROGRAM_ID);
}

TEST_F(InstallPlugInTest, OnlyTheFirstOfTwoApplicationsOfThePlugInIsReplaced)
{
    lnsdb::DeviceTemplate& deviceTemplate = AddTemplate("Ombrel1", "Ombrel1.xif");
    // First is removed; Second stays, but loses its default flag like Other because the new
    // application is the default.
    AddApps(deviceTemplate, {App("Ombrel", 1, "First"), App("Other", 1, "Other.ProgId"), App("Ombrel", 1, "Second")});
    Open();

    ASSERT_TRUE(Install(kOmbrel));
    EXPECT_EQ(AppNames(Database().templates[0]),
              (std::vector<std::string>{"Other:Other.ProgId:0", "Ombrel:Second:0", "Ombrel:OmbrelPlugin.LNSPlugInAPI:1"}));
}

TEST_F(InstallPlugInTest, ZeroResourceIdDeletesTheOldFilesAndWritesNone)
{
    AddTemplate("Ombrel1", "Ombrel1.xif");
    const std::string folder = m_import.File("Tallix\\Ombrel");
    Open();
    ASSERT_TRUE(CreateDirectoryPath(folder.c_str()));
    WriteFile(folder + "\\Ombrel1.xif", "old");
    WriteFile(folder + "\\Ombrel1.xfb", "old");

    PlugInAction action = kOmbrel;
    // Id 0 means no interface file is written, yet the old forms are still deleted. That is enough
    // here because the template with the wanted program id exists already.
    action.xifResourceId = 0;
    ASSERT_TRUE(Install(action)) << "the template is there: nothing to import";
    EXPECT_FALSE(FileExists(folder + "\\Ombrel1.xif"));
    EXPECT_FALSE(FileExists(folder + "\\Ombrel1.xfb"));
    EXPECT_EQ(Database().templates[0].apps.size(), 1u);
}

TEST_F(InstallPlugInTest, ZeroResourceIdOnAFreshDatabaseImportsAFileThatIsNotThere)
{
    Open();
    PlugInAction action = kOmbrel;
    // -1 acts like 0: no file is written and the installation goes on to the database, where the
    // import finds nothing. The template added for it stays behind without applications.
    action.xifResourceId = -1;
    EXPECT_FALSE(Install(action));
    const DWORD attributes = GetFileAttributesA(m_import.File("Tallix\\Ombrel").c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) << "made all the same";
    const lnsdb::Network network = Database();
    ASSERT_EQ(network.templates.size(), 1u) << "added before the import failed";
    EXPECT_EQ(network.templates[0].programId, "0000000000000000");
    EXPECT_TRUE(network.templates[0].apps.empty());
}

TEST_F(InstallPlugInTest, EmptyImportDirectoryUsesTheLonWorksDirectory)
{
    m_network.importDirectory = "";
    Open();

    ASSERT_TRUE(Install(kOmbrel));
    EXPECT_TRUE(FileExists(m_lonWorks->File("Tallix\\Ombrel\\Ombrel1.xif")));
    EXPECT_TRUE(FileExists(m_lonWorks->File("Tallix\\Ombrel\\Ombrel1.xfb")));
    EXPECT_EQ(Database().templates[0].programId, OMBREL1_PROGRAM_ID);
}

TEST_F(InstallPlugInTest, AFailedConversionFailsTheInstallationBeforeTheDatabase)
{
    Open("converter_exit1");
    // The interface file is written and converted before the database is touched, so the .xif
    // remains while no template appears.
    EXPECT_FALSE(Install(kOmbrel));
    EXPECT_TRUE(FileExists(m_import.File("Tallix\\Ombrel\\Ombrel1.xif")));
    EXPECT_TRUE(Database().templates.empty());
}

TEST_F(InstallPlugInTest, AFailedAddLeavesTheOldApplicationRemoved)
{
    lnsdb::DeviceTemplate& deviceTemplate = AddTemplate("Ombrel1", "Ombrel1.xif");
    AddApps(deviceTemplate, {App("Ombrel", 0), App("Other", 1, "Other.ProgId")});
    Open();
    lnsdb::Fault fault;
    // By the time Add fails, the old application has been removed and Other's default flag
    // cleared; neither is undone, so callers cannot take FALSE to mean nothing changed.
    fault.call = "LcaComponentApps::Add";
    lnsdb::AddFault(fault);

    EXPECT_FALSE(Install(kOmbrel));
    EXPECT_EQ(AppNames(Database().templates[0]), (std::vector<std::string>{"Other:Other.ProgId:0"}));
}

TEST_F(InstallPlugInTest, ANullSystemOrAFailedImportDirectoryReadRaises)
{
    Open();
    try
    {
        // A null system comes out as a _com_error with E_POINTER, not as a FALSE result, so a call
        // that returns at all fails the test.
        InstallPlugIn(nullptr, "Ombrel", "OmbrelPlugin.LNSPlugInAPI", &kOmbrel);
        ADD_FAILURE() << "no COM error";
    }
    catch (const _com_error& e)
    {
        EXPECT_EQ(e.Error(), E_POINTER);
    }

    lnsdb::Fault fault;
    fault.call = "LcaSystem::ImportDirectory";
    // Status and description travel unchanged through InstallPlugIn into the exception. The
    // directory is read before a template is added, so the database stays empty.
    fault.status = E_ACCESSDENIED;
    fault.description = "Import directory unreadable";
    lnsdb::AddFault(fault);
    try
    {
        Install(kOmbrel);
        ADD_FAILURE() << "no COM error";
    }
    catch (const _com_error& e)
    {
        EXPECT_EQ(e.Error(), E_ACCESSDENIED);
        EXPECT_EQ(AfxComErrorDescription(e), "Import directory unreadable");
    }
    EXPECT_TRUE(Database().templates.empty());
}

TEST(NewGuidString, GivesAFreshGuidInItsStandardText)
{
    const CString first = NewGuidString();
    const CString second = NewGuidString();
    EXPECT_TRUE(IsGuidText(first.GetString())) << first.GetString();
    // 32 hexadecimal digits, four hyphens and two braces make 38.
    EXPECT_EQ(first.GetLength(), 38);
    EXPECT_NE(first, second);
}

} // namespace
