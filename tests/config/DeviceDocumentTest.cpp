// The device document: commands from LNS, opening the app device and filling the views.
#include "ConfigTestSupport.h"

#include "COmbrelPlugInApp.h"

#include "CAppStrings.h"
#include "CConfiguration.h"
#include "CFanControlSettings.h"
#include "CHeatCoolGraph.h"
#include "COutsideTempInfluence.h"
#include "CSetpointCorrection.h"
#include "CSwitchDiffNightView.h"
#include "DeviceProgramIds.h"
#include "FaultList.h"
#include "NetworkStore.h"

#include "afx/CWinThread.h"

#include <gtest/gtest.h>

using namespace configtest;

namespace {

const char kNotOpen[] = "The network must be openened first";
const char kInvalidPath[] = "Invalid Path passes";

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Counts matches that do not overlap, as the search goes on behind each one: "aa" is found twice
// in "aaaa". part must not be empty, since the search would then stay in place and never end.
int CountOf(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

std::string WindowText(HWND hWnd)
{
    char text[256] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// Rewrites the database with a device template changed by the caller.
void ChangeTemplate(DocumentFixture& f, const char* templateName, void (*change)(lnsdb::Network&, lnsdb::DeviceTemplate&))
{
    // Reads the whole network, lets the callback edit the matching template in that copy and
    // writes everything back. The callback also gets the network, since device values have to fit
    // the template; it must not add or remove templates, because the loop is still running over
    // them. Callers do this before Open, so the document meets the changed data.
    lnsdb::Network network = f.ReadDatabase();
    for (lnsdb::DeviceTemplate& t : network.templates)
        if (t.name == templateName)
            change(network, t);
    lnsdb::CreateNetwork(network, true);
}

// The thread object of the test, holding the main window.
struct MainThread : CWinThread
{
    MainThread() { AttachToCurrentThread(); }
};

} // namespace

// Configures a device whose 25 properties hold different values, so a property read from a wrong
// index or handed to a wrong view member gives a number that does not fit.
TEST(DeviceDocument, ExtendedDeviceFillsEveryViewFromItsProperties)
{
    LogCapture log;
    DocumentFixture f;
    f.Open();
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);

    EXPECT_TRUE(f.doc->m_bExtendedDevice);
    EXPECT_TRUE(f.heatCool->m_bShowDeadZone);
    // Every property holds a value of its own (kDistinctValues).
    EXPECT_DOUBLE_EQ(23.5, f.heatCool->m_dSPCoolComfort);
    EXPECT_DOUBLE_EQ(25.5, f.heatCool->m_dSPCoolStandby);
    EXPECT_DOUBLE_EQ(28.5, f.heatCool->m_dSPCoolReduced);
    EXPECT_DOUBLE_EQ(21.5, f.heatCool->m_dSPHeatComfort);
    EXPECT_DOUBLE_EQ(19.5, f.heatCool->m_dSPHeatStandBy);
    EXPECT_DOUBLE_EQ(16.5, f.heatCool->m_dSPHeatReduced);
    EXPECT_DOUBLE_EQ(8.5, f.heatCool->m_dSPHeatFrost);
    EXPECT_DOUBLE_EQ(5.0, f.heatCool->m_dSPMinHeat);
    EXPECT_DOUBLE_EQ(2.0, f.heatCool->m_dSPHeatSlope);
    EXPECT_DOUBLE_EQ(2.5, f.heatCool->m_dSPCoolSlope);
    EXPECT_DOUBLE_EQ(300.0, f.heatCool->m_dSPTnHeating);
    EXPECT_DOUBLE_EQ(240.0, f.heatCool->m_dSPTnCooling);
    EXPECT_DOUBLE_EQ(100.0, f.heatCool->m_dSPHeatOverride);
    EXPECT_DOUBLE_EQ(90.0, f.heatCool->m_dSPCoolOverride);
    EXPECT_DOUBLE_EQ(60.0, f.heatCool->m_dSPDeadZone);
    EXPECT_DOUBLE_EQ(11.0, f.fan->m_dStep1);
    EXPECT_DOUBLE_EQ(22.5, f.fan->m_dStep2);
    EXPECT_DOUBLE_EQ(33.0, f.fan->m_dStep3);
    EXPECT_DOUBLE_EQ(7.0, f.fan->m_dSwitchTime);
    EXPECT_TRUE(f.fan->m_bHeating);
    EXPECT_TRUE(f.fan->m_bCooling);
    EXPECT_DOUBLE_EQ(26.0, f.outsideTemp->m_dTaFP);
    EXPECT_DOUBLE_EQ(35.0, f.outsideTemp->m_dTaF1);
    EXPECT_DOUBLE_EQ(1.0, f.outsideTemp->m_dTadXs);
    EXPECT_DOUBLE_EQ(0.35, f.setpointCorrection->m_dXsRange);
    EXPECT_DOUBLE_EQ(1.5, f.switchDiff->m_dXsd);
    EXPECT_TRUE(f.configuration->m_bExtendedDevice);
    EXPECT_DOUBLE_EQ(0.45, f.configuration->m_dSendOnDeltaTemp);
    EXPECT_DOUBLE_EQ(2.25, f.configuration->m_dSendOnDeltaPercent);
    // Application case 98 80.
    EXPECT_TRUE(f.configuration->m_bDigitalInput2);
    EXPECT_FALSE(f.configuration->m_bDewPoint);
    EXPECT_FALSE(f.configuration->m_bChangeOver);
    EXPECT_FALSE(f.configuration->m_bReverseHeating);
    EXPECT_FALSE(f.configuration->m_bReverseCooling);
    EXPECT_TRUE(f.configuration->m_bApplicationBits[0]);
    for (int i = 1; i < 8; ++i)
        EXPECT_FALSE(f.configuration->m_bApplicationBits[i]) << "Bit " << 9 + i;

    const std::string text = log.Text();
    EXPECT_TRUE(Contains(text, "Received a Configure/AppDevice Command " + PathOf("Test", "TestSys", "Floor 1", "FCU 11")));
    EXPECT_TRUE(Contains(text, "Num configuration properties 25\r\n\r\n"));
    EXPECT_TRUE(Contains(text, "GetInitialValues Called"));
    EXPECT_NE(nullptr, f.doc->GetAppDevice().GetInterfacePtr());
}

TEST(DeviceDocument, OtherKindUsesTheShortLayoutAndLeavesExtendedValuesAlone)
{
    DocumentFixture f;
    // Hex 0064 is 100, which the fan page gets as 10.0, in tenths. The short layout keeps this
    // delay at index 4.
    f.Store("PELL 21", "UCPT_VentStDelay", "0064");
    f.Open();
    // Marker values that differ from those the extended device gives (60.0, 0.45 and 2.25). If
    // they are still there after Configure, the document did not touch members for which this kind
    // has no property.
    f.heatCool->m_dSPDeadZone = 7.0;
    f.configuration->m_dSendOnDeltaTemp = 3.0;
    f.configuration->m_dSendOnDeltaPercent = 4.0;
    ASSERT_EQ(0, f.Configure("Floor 2", "PELL 21").wCode);

    EXPECT_FALSE(f.doc->m_bExtendedDevice);
    EXPECT_FALSE(f.heatCool->m_bShowDeadZone);
    EXPECT_FALSE(f.configuration->m_bExtendedDevice);
    EXPECT_DOUBLE_EQ(10.0, f.fan->m_dSwitchTime) << "UCPT_VentStDelay is index 4";
    EXPECT_DOUBLE_EQ(11.0, f.fan->m_dStep1);
    EXPECT_DOUBLE_EQ(1.5, f.switchDiff->m_dXsd) << "UCPT_XsdReheat is index 22";
    EXPECT_DOUBLE_EQ(7.0, f.heatCool->m_dSPDeadZone);
    EXPECT_DOUBLE_EQ(3.0, f.configuration->m_dSendOnDeltaTemp);
    EXPECT_DOUBLE_EQ(4.0, f.configuration->m_dSendOnDeltaPercent);
    EXPECT_EQ(nullptr, f.doc->m_cpHCDelay.GetInterfacePtr());
    EXPECT_EQ(nullptr, f.doc->m_cpSendOnDeltaTemp.GetInterfacePtr());
    EXPECT_EQ(nullptr, f.doc->m_cpSendOnDeltaPercent.GetInterfacePtr());
    EXPECT_NE(nullptr, f.doc->m_cpXsdReheat.GetInterfacePtr());
}

TEST(DeviceDocument, ProgramIdInAnotherLetterCaseIsTheOtherKind)
{
    DocumentFixture f;
    ChangeTemplate(f, "Ombrel1", [](lnsdb::Network&, lnsdb::DeviceTemplate& t) {
        // The ID is the same but for lower-case letters, in the template and in its interface
        // alike, so that the two agree. The document compares it exactly and falls back to the
        // other kind without an error: Configure still gives code 0.
        t.programId = "9f0a3c1200010401";
        t.iface.programId = t.programId;
    });
    f.Open();
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
    EXPECT_FALSE(f.doc->m_bExtendedDevice);
    EXPECT_EQ(nullptr, f.doc->m_cpHCDelay.GetInterfacePtr());
}

TEST(DeviceDocument, WindowTitleNamesSubsystemAndDevice)
{
    DocumentFixture f;
    f.Open();
    MainThread thread;
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, "Static", "before", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    thread.m_pMainWnd = &frame;
    ASSERT_EQ(0, f.Configure("Floor 2", "FCU 12").wCode);
    CString strExpected;
    strExpected.Format(g_AppStrings.m_strFrameTitle, "Floor 2", "FCU 12");
    char title[256] = "";
    ::GetWindowTextA(frame.m_hWnd, title, sizeof title);
    EXPECT_EQ(std::string(strExpected), title);
    EXPECT_EQ("Ombrel Configuration - Floor 2 / FCU 12", std::string(title));

    // A text with other conversions than two strings is shown as it stands, never formatted.
    const CString strShipped = g_AppStrings.m_strFrameTitle;
    // Passed to a printf-style function, %n would write through an argument and %d would read a
    // string pointer as a number. The expected result shows a plain replacement: the first two %s
    // get subsystem and device, %% becomes %, and %n, %d and the third %s stay.
    g_AppStrings.m_strFrameTitle = "%n%d 100%% %s / %s / %s";
    f.Configure("Floor 1", "FCU 11");
    ::GetWindowTextA(frame.m_hWnd, title, sizeof title);
    EXPECT_EQ("%n%d 100% Floor 1 / FCU 11 / %s", std::string(title));
    // g_AppStrings is shared by the tests of the process, so the shipped text goes back. No ASSERT
    // stands between the change and this line, as it would leave the test early.
    g_AppStrings.m_strFrameTitle = strShipped;
    // The pointer is cleared while the frame still exists, so the thread object does not hold a
    // destroyed window.
    thread.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

TEST(DeviceDocument, CommandsBeforeTheNetworkIsOpenAreRefused)
{
    LogCapture log;
    DocumentFixture f;
    // Configure, register and an unknown command get the same answer, although 99 succeeds once
    // the network is open. The check for an open network therefore comes before the command and
    // the path are looked at.
    for (long lCommand : {13L, 50L, 99L}) {
        const DispatchError e = SendCommand(f.doc, lCommand, 7, "x//y//z//w");
        EXPECT_EQ(20000, e.wCode) << lCommand;
        EXPECT_EQ(kNotOpen, e.description) << lCommand;
    }
    EXPECT_TRUE(Contains(log.Text(), "Received a Sendcommand but the network is not open"));
}

TEST(DeviceDocument, PathsNotNamingTheOpenNetworkFailWithoutMessageBox)
{
    DocumentFixture f;
    f.Open();
    // In order: a path with no device part, a network name and a system name in another letter
    // case, and an empty path. The names are compared with case, and each of these is refused
    // without the message box that an unknown device brings up.
    const std::string paths[] = {
        "LcaNetwork:Test//LcaSystem:TestSys//LcaSubsystem:Floor 1",
        PathOf("test", "TestSys", "Floor 1", "FCU 11"),
        PathOf("Test", "TESTSYS", "Floor 1", "FCU 11"),
        "",
    };
    MessageBoxWatcher boxes;
    for (const std::string& path : paths) {
        const DispatchError e = SendCommand(f.doc, 13, 7, path);
        EXPECT_EQ(20000, e.wCode) << path;
        EXPECT_EQ(kInvalidPath, e.description) << path;
    }
    Sleep(100);
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(nullptr, f.doc->m_AppDevice.GetInterfacePtr());
}

TEST(DeviceDocument, UnknownSubsystemOrDeviceShowsTheFormatError)
{
    // An unknown subsystem, an unknown device, and a device that exists but belongs to Floor 1, so
    // the lookup has to stay inside the named subsystem.
    const char* const cases[][2] = {{"Floor 9", "FCU 11"}, {"Floor 1", "FCU 99"}, {"Floor 2", "FCU 11"}};
    for (const auto& c : cases) {
        LogCapture log;
        DocumentFixture f;
        f.Open();
        // The box is modal and would hold Configure until somebody answers it, so the watcher has
        // to be running before the call.
        MessageBoxWatcher boxes;
        const DispatchError e = f.Configure(c[0], c[1]);
        EXPECT_EQ(20000, e.wCode);
        EXPECT_EQ(kInvalidPath, e.description);
        EXPECT_EQ(std::vector<std::string>{g_AppStrings.m_strErrFormatFiles.GetString()}, boxes.Texts()) << c[0] << c[1];
        EXPECT_TRUE(Contains(log.Text(), "COmbrelPluginDoc::ConfigureAppDevice --> COM Error "));
        EXPECT_TRUE(Contains(log.Text(), ", Path " + PathOf("Test", "TestSys", c[0], c[1])));
    }
}

// Device A open and edited, then a failed open of device B of the other kind with a property
// missing: A stays the open device, title included, so that an apply writes A as edited and leaves
// B alone.
TEST(DeviceDocument, DeviceWithTooFewPropertiesFailsAndLeavesTheOpenDeviceWhole)
{
    LogCapture log;
    DocumentFixture f;
    // Cuts the second block of the other kind down to 20 properties, and with it the values of the
    // devices using that template, so that the database stays consistent.
    ChangeTemplate(f, "PELL8", [](lnsdb::Network& network, lnsdb::DeviceTemplate& t) {
        t.iface.blocks[1].properties.resize(20);
        for (lnsdb::AppDevice& d : network.devices)
            if (d.templateHandle == t.handle)
                d.values[1].resize(20);
    });
    f.Open();
    MainThread thread;
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, "Static", "before", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    thread.m_pMainWnd = &frame;
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
    const std::string title = WindowText(frame.m_hWnd);
    const std::map<std::string, std::string> deviceA = f.StoredAll("FCU 11");
    const std::map<std::string, std::string> deviceB = f.StoredAll("PELL 21");
    f.heatCool->m_dSPHeatComfort = 22.0;
    f.setpointCorrection->m_dXsRange = 1.0;

    MessageBoxWatcher boxes;
    const DispatchError e = f.Configure("Floor 2", "PELL 21");
    EXPECT_EQ(kInvalidPath, e.description);
    EXPECT_EQ(1u, boxes.Texts().size());
    EXPECT_TRUE(Contains(log.Text(), "Num configuration properties 20\r\n\r\n"));
    // One call for two Configure commands: the number of properties is checked before the views
    // are filled, which is why the edited 22.0 survives the failed open.
    EXPECT_EQ(1, CountOf(log.Text(), "GetInitialValues Called")) << "only for A";
    EXPECT_DOUBLE_EQ(22.0, f.heatCool->m_dSPHeatComfort) << "the views keep what they showed";
    EXPECT_DOUBLE_EQ(11.0, f.fan->m_dStep1);
    EXPECT_EQ(title, WindowText(frame.m_hWnd));
    EXPECT_TRUE(f.doc->m_bExtendedDevice);

    f.Apply();
    EXPECT_EQ(deviceB, f.StoredAll("PELL 21")) << "the device that failed to open is not written";
    std::map<std::string, std::string> edited = deviceA;
    // Characters 12 to 15 are bytes 6 and 7, the fourth 16-bit value of the property, and hex 0898
    // is 2200, or 22.00 in hundredths. The range is in hundredths too: 1.0 is 100, hex 0064.
    // Comparing the whole map shows that the properties nobody edited keep their bytes.
    edited["SCPT_60"].replace(12, 4, "0898");
    edited["UCPT_XsRange"] = "0064";
    const std::map<std::string, std::string> afterA = f.StoredAll("FCU 11");
    EXPECT_EQ(edited, afterA) << "the open device is written as edited";
    thread.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

// A read that fails while the views are being filled leaves them with values of two devices: the
// document then holds no device, and an apply refuses without writing anything.
TEST(DeviceDocument, FailedReadWhileFillingTheViewsLeavesNoDevice)
{
    DocumentFixture f;
    f.Open();
    ASSERT_EQ(0, f.Configure("Floor 1", "FCU 11").wCode);
    const std::map<std::string, std::string> deviceA = f.StoredAll("FCU 11");
    const std::map<std::string, std::string> deviceB = f.StoredAll("FCU 12");
    // Makes the read of one property of FCU 12 fail. It is added after FCU 11 has opened, so it is
    // the second Configure that breaks off.
    lnsdb::Fault fault;
    fault.call = "LcaConfigProperty::get_RawValue";
    fault.object = "FCU 12/UCPT_TaFP";
    fault.description = "Read failed";
    lnsdb::AddFault(fault);
    MessageBoxWatcher boxes;
    EXPECT_EQ(kInvalidPath, f.Configure("Floor 1", "FCU 12").description);
    EXPECT_EQ(nullptr, f.doc->m_AppDevice.GetInterfacePtr());
    EXPECT_EQ(nullptr, f.doc->m_cpApplCase.GetInterfacePtr());
    f.Apply();
    EXPECT_EQ(deviceA, f.StoredAll("FCU 11"));
    EXPECT_EQ(deviceB, f.StoredAll("FCU 12"));
    const std::vector<std::string> texts = boxes.Texts();
    // The first box comes from the failed Configure, the second from Apply. ASSERT stops here on
    // any other number, since the lines below index both entries.
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(g_AppStrings.m_strErrFormatFiles.GetString(), texts[0]);
    EXPECT_EQ(0u, texts[1].find("Com Error: ")) << "the apply refused";
    lnsdb::ClearFaults();
}

TEST(DeviceDocument, OtherCommandsAndObjectTypesSucceedWithoutEffect)
{
    LogCapture log;
    DocumentFixture f;
    f.Open();
    const std::string path = "LcaNetwork:Test//LcaSystem:TestSys//LcaSubsystem:Floor 1";
    // Three ways to do nothing and still return code 0: a subsystem (type 5), which is logged, an
    // unknown command, and configure for an object type that is neither 5 nor 7. No device is open
    // after them.
    EXPECT_EQ(0, SendCommand(f.doc, 13, 5, path).wCode);
    EXPECT_EQ(0, SendCommand(f.doc, 99, 7, PathOf("Test", "TestSys", "Floor 1", "FCU 11")).wCode);
    EXPECT_EQ(0, SendCommand(f.doc, 13, 9, PathOf("Test", "TestSys", "Floor 1", "FCU 11")).wCode);
    EXPECT_TRUE(Contains(log.Text(), "Received a Configure/Subsystem Command: " + path));
    EXPECT_FALSE(Contains(log.Text(), "Received a Configure/AppDevice"));
    EXPECT_EQ(nullptr, f.doc->m_AppDevice.GetInterfacePtr());
}

TEST(DeviceDocument, RegisterCommandImportsTheTemplateAndAddsTheDefaultAction)
{
    DocumentFixture f;
    testsupport::TempDir import;
    lnsdb::Network fresh = f.ReadDatabase();
    // Leaves a network with its subsystems but without templates and devices. The device lists of
    // the subsystems are emptied as well, or they would refer to devices that are gone.
    fresh.templates.clear();
    fresh.devices.clear();
    for (auto& entry : fresh.subsystems)
        entry.second.devices.clear();
    fresh.importDirectory = import.Path();
    lnsdb::CreateNetwork(fresh, true);
    f.Open();

    // The ProgID is the application's, as read from its document template.
    theApp.m_strProgId = "OmbrelPlugin.LNSPlugInAPI";
    const DispatchError e = SendCommand(f.doc, 50, 7, "");
    // Emptied before the ASSERT, which ends the test on failure and would otherwise leave the ID
    // in the global application object for later tests.
    theApp.m_strProgId.Empty();
    ASSERT_EQ(0, e.wCode) << e.description;
    const lnsdb::Network network = f.ReadDatabase();
    ASSERT_EQ(1u, network.templates.size());
    const lnsdb::DeviceTemplate& t = network.templates[0];
    EXPECT_EQ("Ombrel1", t.name);
    EXPECT_EQ(OMBREL1_PROGRAM_ID, t.programId);
    EXPECT_EQ(25u, t.iface.blocks.at(1).properties.size());
    ASSERT_EQ(1u, t.apps.size());
    EXPECT_EQ("Ombrel", t.apps[0].name);
    EXPECT_EQ("OmbrelPlugin.LNSPlugInAPI", t.apps[0].progId);
    EXPECT_EQ(1, t.apps[0].isDefault);
    EXPECT_EQ(13, t.apps[0].command);
    EXPECT_EQ(7, t.apps[0].objectType);
    EXPECT_EQ("Configures - Ombrel1", t.apps[0].description);
    EXPECT_TRUE(testsupport::FileExists(import.File("Tallix\\Ombrel\\Ombrel1.xif")));
}

TEST(DeviceDocument, FailedRegistrationRaisesEmptyDescription)
{
    DocumentFixture f;
    testsupport::TempDir import;
    lnsdb::Network network = f.ReadDatabase();
    network.importDirectory = import.Path();
    lnsdb::CreateNetwork(network, true);
    f.Open();
    lnsdb::Fault fault;
    // The fault hits the step that adds the action to the template. Its text, "No room", does not
    // reach the caller, who gets code 20000 and a fixed description.
    fault.call = "LcaComponentApps::Add";
    fault.description = "No room";
    lnsdb::AddFault(fault);
    const DispatchError e = SendCommand(f.doc, 50, 7, "");
    EXPECT_EQ(20000, e.wCode);
    EXPECT_EQ("Empty Description", e.description);
    lnsdb::ClearFaults();
}

TEST(DeviceDocument, PathSplitsAtEverySlashWithOrWithoutTypeWords)
{
    // Empty pieces between slashes are dropped and so is a word in front of a colon, whatever it
    // says. The third path splits into "", "", "x:Test", "", "y:TestSys" and so on, which leaves
    // Test, TestSys, Floor 1, FCU 11. The fifth part of the second path has no effect.
    const char* const paths[] = {
        "LcaNetwork:Test/LcaSystem:TestSys///LcaSubsystem:Floor 1//LcaAppDevice:FCU 11",
        "Test//TestSys//Floor 1//FCU 11//LcaExtra:ignored",
        "//x:Test//y:TestSys//z:Floor 1//w:FCU 11",
    };
    for (const char* path : paths) {
        DocumentFixture f;
        f.Open();
        const DispatchError e = SendCommand(f.doc, 13, 7, path);
        EXPECT_EQ(0, e.wCode) << path << ": " << e.description;
        EXPECT_NE(nullptr, f.doc->GetAppDevice().GetInterfacePtr()) << path;
    }
}
