// Device templates and component applications, walked as the plug-in registration walks them.
#include "LnsTestSupport.h"

#include <gtest/gtest.h>

using namespace lnstest;

namespace {

const char* const kOtherInterface =
    "program 9F00112233445566\n"
    "device Meter\n"
    "block Meter\n"
    "cp SCPT_1 2 0001 hex\n"
    "nv nvoEnergy out SNVT_elec_kwh\n";

// Reads the template collection once and keeps it for the whole test. The system must already be
// open, so OpenAll has to run before this is constructed. The library itself is needed only to
// reach the collection and is released again.
class Templates
{
public:
    explicit Templates(LnsFixture& lns)
    {
        ComPtr<LcaTemplateLibrary> library;
        EXPECT_EQ(S_OK, lns.system->get_TemplateLibrary(&library));
        EXPECT_EQ(S_OK, library->get_DeviceTemplates(&all));
    }
    // The expected status lets the same helper check for misses: with LNS_E_NOT_FOUND a missing
    // name passes and the result is null, so it must not be used then.
    ComPtr<LcaDeviceTemplate> Named(const char* name, HRESULT expected = S_OK)
    {
        ComPtr<LcaDeviceTemplate> t;
        EXPECT_EQ(expected, all->get_Item(MakeText(name), &t)) << name << ": " << LastError();
        return t;
    }
    ComPtr<LcaDeviceTemplates> all;
};

std::string ProgramId(LcaDeviceTemplate* t) { BSTR b = nullptr; EXPECT_EQ(S_OK, t->get_ProgramId(&b)); return Text(b); }
std::string Name(LcaDeviceTemplate* t) { BSTR b = nullptr; EXPECT_EQ(S_OK, t->get_Name(&b)); return Text(b); }
long Count(LcaComponentApps* c) { long n = -1; EXPECT_EQ(S_OK, c->get_Count(&n)); return n; }

} // namespace

TEST(Template, AddImportRenameRemove)
{
    LnsFixture lns;
    lns.OpenAll();
    std::string xif = testsupport::ModuleDir() + "meter-test.xif";
    testsupport::WriteFile(xif, kOtherInterface);
    Templates templates(lns);

    ComPtr<LcaDeviceTemplate> found;
    Var meterId = MakeText("9F00112233445566");
    // V_BSTR lends the string without giving it away; the Var still owns it and frees it at the
    // end of the test.
    EXPECT_EQ(LNS_E_NOT_FOUND, templates.all->ItemByProgramId(V_BSTR(&meterId.v), &found));
    EXPECT_EQ("There is no device template with the program ID 9F00112233445566", LastError());
    templates.Named("Meter", LNS_E_NOT_FOUND);

    Var name = MakeText("Meter");
    ComPtr<LcaDeviceTemplate> added;
    ASSERT_EQ(S_OK, templates.all->Add(V_BSTR(&name.v), 1, &added)) << LastError();
    EXPECT_EQ("0000000000000000", ProgramId(added.Get()));
    // Names are unique in the collection, so the same name cannot be added a second time.
    EXPECT_EQ(LNS_E_EXISTS, templates.all->Add(V_BSTR(&name.v), 1, &found));

    Var path = MakeText(xif.c_str());
    // Import gives the template the program ID from the file, and the collection can find it by
    // that ID at once, without being fetched again.
    ASSERT_EQ(S_OK, added->Import(V_BSTR(&path.v))) << LastError();
    EXPECT_EQ("9F00112233445566", ProgramId(added.Get()));
    ASSERT_EQ(S_OK, templates.all->ItemByProgramId(V_BSTR(&meterId.v), &found));
    EXPECT_EQ("Meter", Name(found.Get()));

    // A second template may not take a program ID that a template has already.
    Var copyName = MakeText("Meter copy");
    ComPtr<LcaDeviceTemplate> copy;
    ASSERT_EQ(S_OK, templates.all->Add(V_BSTR(&copyName.v), 1, &copy));
    // The refused import must leave the copy as it was. The database check at the end of the test
    // confirms that its program ID did not change.
    EXPECT_EQ(LNS_E_EXISTS, copy->Import(V_BSTR(&path.v)));
    Var missing = MakeText("C:\\nowhere\\none.xif");
    EXPECT_EQ(LNS_E_INVALID_VALUE, copy->Import(V_BSTR(&missing.v)));
    EXPECT_EQ("Cannot import cannot read the interface file C:\\nowhere\\none.xif", LastError());

    Var renamed = MakeText("Energy meter");
    // The template is renamed through the pointer from ItemByProgramId, not the one from Add. The
    // collection sees the new name immediately, and the old name no longer matches.
    ASSERT_EQ(S_OK, found->put_Name(V_BSTR(&renamed.v)));
    templates.Named("Meter", LNS_E_NOT_FOUND);
    EXPECT_EQ("9F00112233445566", ProgramId(templates.Named("energy METER").Get()));
    EXPECT_EQ(LNS_E_EXISTS, copy->put_Name(V_BSTR(&renamed.v)));

    ASSERT_EQ(S_OK, templates.all->Remove(MakeText("Energy meter"))) << LastError();
    templates.Named("Energy meter", LNS_E_NOT_FOUND);
    EXPECT_EQ(LNS_E_NOT_FOUND, templates.all->Remove(MakeText("Energy meter")));
    // Ombrel1 is the interface of FCU 11 and others, and a template that devices use cannot be
    // removed.
    EXPECT_EQ(LNS_E_IN_USE, templates.all->Remove(MakeText("Ombrel1")));
    EXPECT_EQ("The device template is used by app devices", LastError());

    // The file is read while the network is still open, so this also shows that the changes are
    // committed as they are made and not on Close.
    lnsdb::Network landed = lns.ReadDatabase();
    // The templates Ombrel1, PELL8 and PELL7 of the test network, plus "Meter copy". The energy
    // meter is gone, so the copy is last, at index 3.
    ASSERT_EQ(4u, landed.templates.size());
    EXPECT_EQ("Meter copy", landed.templates[3].name);
    EXPECT_EQ("0000000000000000", landed.templates[3].programId);
    DeleteFileA(xif.c_str());
}

TEST(Template, ComponentAppsAsTheRegistrationWalksThem)
{
    LnsFixture lns;
    lns.OpenAll();
    Templates templates(lns);
    Var ombrelId = MakeText("9F0A3C1200010401");
    ComPtr<LcaDeviceTemplate> ombrel;
    ASSERT_EQ(S_OK, templates.all->ItemByProgramId(V_BSTR(&ombrelId.v), &ombrel)) << LastError();
    EXPECT_EQ("Ombrel1", Name(ombrel.Get()));
    ComPtr<LcaComponentApps> apps;
    ASSERT_EQ(S_OK, ombrel->get_ComponentApps(&apps));
    EXPECT_EQ(0, Count(apps.Get()));

    Var appName = MakeText("Master - Slave"), progId = MakeText("Tandrel.LNSPluginAPI");
    Var description = MakeText("Configures the master slave bindings");
    // Two applications get the same name on purpose. They differ only in Default, 0 for the first
    // and 1 for the second, which later tells which of them was removed.
    for (int i = 0; i < 2; ++i) {
        ComPtr<LcaComponentApp> app;
        ASSERT_EQ(S_OK, apps->Add(V_BSTR(&appName.v), V_BSTR(&progId.v), 7, &app)) << LastError();
        // The program ID and object type repeat what Add was given, so the setters must accept a
        // value that is already in place.
        ASSERT_EQ(S_OK, app->put_ProgId(V_BSTR(&progId.v)));
        ASSERT_EQ(S_OK, app->put_ObjectType(7));
        ASSERT_EQ(S_OK, app->put_Default(static_cast<short>(i)));
        ASSERT_EQ(S_OK, app->put_Command(13));
        ASSERT_EQ(S_OK, app->put_Description(V_BSTR(&description.v)));
    }
    EXPECT_EQ(2, Count(apps.Get()));

    // Remove by name takes the first of that name only.
    ASSERT_EQ(S_OK, apps->Remove(MakeText("master - slave"))) << LastError();
    ASSERT_EQ(1, Count(apps.Get()));
    ComPtr<LcaComponentApp> left;
    ASSERT_EQ(S_OK, apps->get_Item(MakeIndex(1), &left));
    // The starting values differ from the expected ones, so a getter that returns S_OK without
    // writing its result is noticed.
    short isDefault = -1, objectType = 0;
    long command = 0;
    BSTR text = nullptr;
    ASSERT_EQ(S_OK, left->get_Default(&isDefault));
    ASSERT_EQ(S_OK, left->get_ObjectType(&objectType));
    ASSERT_EQ(S_OK, left->get_Command(&command));
    ASSERT_EQ(S_OK, left->get_Description(&text));
    // Default 1 marks the second application, so Remove took the first one.
    EXPECT_EQ(1, isDefault);
    EXPECT_EQ(7, objectType);
    EXPECT_EQ(13, command);
    EXPECT_EQ("Configures the master slave bindings", Text(text));
    EXPECT_EQ(LNS_E_NOT_FOUND, apps->Remove(MakeText("Ombrel")));
    // One application is left, so index 2 is just past the end; Remove takes an index as well as a
    // name.
    EXPECT_EQ(LNS_E_NOT_FOUND, apps->Remove(MakeIndex(2)));

    lnsdb::Network landed = lns.ReadDatabase();
    // Index 0 is Ombrel1, the first template of the test network. The one remaining application
    // must have reached the file with its Default value.
    ASSERT_EQ(1u, landed.templates[0].apps.size());
    EXPECT_EQ("Tandrel.LNSPluginAPI", landed.templates[0].apps[0].progId);
    EXPECT_EQ(1, landed.templates[0].apps[0].isDefault);
}

TEST(Template, ConflictingNameIsMovedAsideThenAddedAgain)
{
    LnsFixture lns;
    lns.OpenAll();
    Templates templates(lns);
    Var wanted = MakeText("PELL9");
    ComPtr<LcaDeviceTemplate> squatter;
    ASSERT_EQ(S_OK, templates.all->Add(V_BSTR(&wanted.v), 1, &squatter));
    Var guid = MakeText("{0F6C2D0A-1B2C-4D3E-8F90-A1B2C3D4E5F6}");
    // Renaming frees the wanted name without deleting the template that held it, so Add can
    // succeed below.
    ASSERT_EQ(S_OK, squatter->put_Name(V_BSTR(&guid.v)));
    EXPECT_EQ("0000000000000000", ProgramId(squatter.Get()));
    // Remove serves as a probe here: it has to miss, since no template carries the old name any
    // more.
    EXPECT_EQ(LNS_E_NOT_FOUND, templates.all->Remove(MakeText("PELL9"))) << "the old name is free now";
    ComPtr<LcaDeviceTemplate> fresh;
    ASSERT_EQ(S_OK, templates.all->Add(V_BSTR(&wanted.v), 1, &fresh)) << LastError();
    // The template that was moved aside must still exist under its new name after the other one
    // was added.
    EXPECT_EQ("{0F6C2D0A-1B2C-4D3E-8F90-A1B2C3D4E5F6}", Name(templates.Named("{0F6C2D0A-1B2C-4D3E-8F90-A1B2C3D4E5F6}").Get()));
}
