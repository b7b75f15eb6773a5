// The plug-in document's helpers in process: object paths, command-line switches, path parts and
// the single-use factory.
#include "afx/afxwin.h"

#include "CLcaHostWnd.h"
#include "CPathParts.h"
#include "CPlugInCommandLineInfo.h"
#include "CPlugInDoc.h"
#include "CPlugInSingleOleTemplateServer.h"

#include <gtest/gtest.h>

namespace {

// ParseObjectPath works on its argument in place: it returns the number for the type word and
// leaves only the name in the string, so each case checks both results.
TEST(ParseObjectPathTest, TypeWordGivesTheObjectTypeAndTheNameRemains)
{
    // Only the first colon splits, so "LcaAppDevice:a:b" keeps "a:b". The type word is compared
    // with its case. An unknown word gives -1 but is still cut off, while a text without a colon
    // gives -1 and stays whole.
    struct { const char* element; int type; const char* after; } cases[] = {
        { "LcaAppDevice:Dev1", 7, "Dev1" },
        { "LcaSubsystem:Floor 1", 5, "Floor 1" },
        { "NoColonHere", -1, "NoColonHere" },
        { ":Leading", -1, "Leading" },
        { "LcaAppDevice:a:b", 7, "a:b" },
        { "lcaappdevice:Dev1", -1, "Dev1" },
        { "LcaNetwork:Net", -1, "Net" },
        { "LcaSubsystem:", 5, "" },
    };
    // One document serves all the cases, so a result carried over from an earlier element would
    // show up here.
    CPlugInDoc doc;
    for (const auto& c : cases) {
        CString element(c.element);
        EXPECT_EQ(doc.ParseObjectPath(element), c.type) << c.element;
        EXPECT_EQ(element, c.after) << c.element;
    }
}

TEST(CommandLineTest, SwitchesInAnyCaseAfterEitherPrefix)
{
    // Switches add up rather than replace each other, as the row with three of them shows. A word
    // without a prefix counts as a file, and a backslash is not accepted as a prefix.
    struct { std::vector<const char*> args; BOOL reg, unreg, debug, embedded, automated; } cases[] = {
        { { "/regserver" }, TRUE, FALSE, FALSE, FALSE, FALSE },
        { { "-REGSERVER" }, TRUE, FALSE, FALSE, FALSE, FALSE },
        { { "/RegServer" }, TRUE, FALSE, FALSE, FALSE, FALSE },
        { { "-unRegServer" }, FALSE, TRUE, FALSE, FALSE, FALSE },
        { { "/DebugPlugIn" }, FALSE, FALSE, TRUE, FALSE, FALSE },
        { { "-Embedding" }, FALSE, FALSE, FALSE, TRUE, FALSE },
        { { "/automation" }, FALSE, FALSE, FALSE, FALSE, TRUE },
        { { "/regserver", "-unregserver", "/debugplugin" }, TRUE, TRUE, TRUE, FALSE, FALSE },
        { { "regserver", "C:\\file.txt", "unregserver" }, FALSE, FALSE, FALSE, FALSE, FALSE },
        { { "/unknown", "\\regserver" }, FALSE, FALSE, FALSE, FALSE, FALSE },
    };
    for (const auto& c : cases) {
        // The program name takes argv[0], as in main. If the parser did not skip it, it would be
        // taken for a file and the m_strFileName check would fail.
        std::vector<const char*> argv = { "program.exe" };
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        CPlugInCommandLineInfo info;
        info.ParseArguments(int(argv.size()), argv.data());
        const std::string label = c.args.front();
        EXPECT_EQ(info.m_bRegister, c.reg) << label;
        EXPECT_EQ(info.m_bUnregister, c.unreg) << label;
        EXPECT_EQ(info.m_bDebugPlugIn, c.debug) << label;
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded) << label;
        EXPECT_EQ(info.m_bRunAutomated, c.automated) << label;
        // File arguments are ignored entirely.
        EXPECT_TRUE(info.m_strFileName.IsEmpty()) << label;
    }
}

TEST(PathPartsTest, SplitsAndJoins)
{
    CPathParts parts;
    // The parts are empty strings even before the first Split.
    EXPECT_STREQ(parts.m_szDriveDir, "");
    // The directory keeps its leading and trailing backslash and the extension keeps its dot, so
    // the joined parts are plain concatenations with no separator added.
    parts.Split("C:\\Program Files\\Ombrel\\OmbrelPlugIn.exe");
    EXPECT_STREQ(parts.m_szDrive, "C:");
    EXPECT_STREQ(parts.m_szDir, "\\Program Files\\Ombrel\\");
    EXPECT_STREQ(parts.m_szFileName, "OmbrelPlugIn");
    EXPECT_STREQ(parts.m_szExt, ".exe");
    EXPECT_STREQ(parts.m_szDriveDirFileName, "C:\\Program Files\\Ombrel\\OmbrelPlugIn");
    EXPECT_STREQ(parts.m_szDriveDir, "C:\\Program Files\\Ombrel\\");

    // A folder too long for its part leaves every part empty rather than cut.
    std::string longPath = "C:\\" + std::string(300, 'a') + "\\x.exe";
    // The drive alone would fit, yet it must come back empty too. The parts from the earlier
    // successful Split must not survive the failure either.
    parts.Split(longPath.c_str());
    EXPECT_STREQ(parts.m_szDrive, "");
    EXPECT_STREQ(parts.m_szDriveDirFileName, "");
}

// Live documents: the constructor of CCountedDoc counts up and its destructor counts down, which
// lets the factory test see both creation and destruction.
int g_documents = 0;

class CCountedDoc : public CDocument
{
    DECLARE_DYNCREATE(CCountedDoc)
public:
    CCountedDoc()
    {
        ++g_documents;
        // Automation gives the document the IDispatch that the test asks the factory for.
        EnableAutomation();
        // The document starts out modified so that the later IsModified check proves the factory
        // cleared the flag.
        SetModifiedFlag(TRUE);
    }
    ~CCountedDoc() override { --g_documents; }
};
IMPLEMENT_DYNCREATE(CCountedDoc, CDocument)

TEST(SingleFactoryTest, HandsOutOneDocument)
{
    CoInitialize(nullptr);
    {
        // The template has no frame or view class, so the document is created without a window.
        // The inner block ends the template and the server before CoUninitialize.
        CSingleDocTemplate tmpl(0, RUNTIME_CLASS(CCountedDoc), nullptr, nullptr);
        CPlugInSingleOleTemplateServer server;
        // A null class id is enough because the test calls CreateInstance directly and COM never
        // looks the class up.
        server.ConnectTemplate(CLSID_NULL, &tmpl, TRUE);

        IDispatch* pFirst = nullptr;
        IDispatch* pSecond = nullptr;
        ASSERT_EQ(server.CreateInstance(IID_IDispatch, reinterpret_cast<void**>(&pFirst)), S_OK);
        ASSERT_NE(server.m_pDocument, nullptr);
        EXPECT_FALSE(server.m_pDocument->IsModified());
        ASSERT_EQ(server.CreateInstance(IID_IDispatch, reinterpret_cast<void**>(&pSecond)), S_OK);
        // The second request returns the same interface pointer with a further reference, not a
        // second document; the count of 1 confirms it.
        EXPECT_EQ(pFirst, pSecond);
        EXPECT_EQ(g_documents, 1);

        // Each client holds its own reference: the document goes with the last.
        pFirst->Release();
        EXPECT_EQ(g_documents, 1);
        pSecond->Release();
        EXPECT_EQ(g_documents, 0);
    }
    CoUninitialize();
}

} // namespace

namespace {

// The object server's count of its live objects (it is loaded in this process).
long LiveLnsObjects()
{
    // The handle is only looked up, so this call does not keep the DLL loaded. If the DLL or its
    // export is absent the result is -1, which fails both the "greater than 0" and the "equal to
    // 0" checks instead of passing for an empty count.
    typedef long(WINAPI * LiveObjectsFn)();
    HMODULE hLns = GetModuleHandleA("LcaObjectServer.dll");
    FARPROC proc = hLns ? GetProcAddress(hLns, "LnsLiveObjects") : nullptr;
    return proc ? reinterpret_cast<LiveObjectsFn>(reinterpret_cast<void*>(proc))() : -1;
}

class HostWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
};

TEST_F(HostWindowTest, HostsTheObjectServerInAHiddenWindowAndReleasesItAll)
{
    {
        // The host lives in an inner block so that its destructor has run before the count below
        // is read, while COM is still initialised; TearDown ends COM only afterwards.
        CLcaHostWnd host;
        ASSERT_TRUE(host.Create());
        // A second Create on a host that already has its window is refused.
        EXPECT_FALSE(host.Create());
        EXPECT_FALSE(host.IsWindowVisible());
        EXPECT_EQ(::GetParent(host.m_hWnd), nullptr);
        char className[32] = {};
        GetClassNameA(host.m_hWnd, className, sizeof(className));
        EXPECT_STREQ(className, "Static");

        // The control is found by its child id, 123, and must be the same window the host holds as
        // m_wndObjectServer.
        HWND hControl = ::GetDlgItem(host.m_hWnd, 123);
        ASSERT_NE(hControl, nullptr);
        EXPECT_EQ(hControl, host.m_wndObjectServer.m_hWnd);
        char name[32] = {};
        GetWindowTextA(hControl, name, sizeof(name));
        EXPECT_STREQ(name, "LcaObjectServer");

        LcaObjectServerPtr server = host.GetObjectServer();
        ASSERT_TRUE(server);
        // The variable starts as true, so the check passes only if the call really wrote false.
        VARIANT_BOOL open = VARIANT_TRUE;
        ComCall(server, &LcaObjectServer::get_IsOpen, &open);
        EXPECT_EQ(open, VARIANT_FALSE);
        EXPECT_GT(LiveLnsObjects(), 0);
    }
    EXPECT_EQ(LiveLnsObjects(), 0);
}

TEST_F(HostWindowTest, FailingCallsRaiseTheServersError)
{
    CLcaHostWnd host;
    ASSERT_TRUE(host.Create());
    LcaObjectServerPtr server = host.GetObjectServer();
    ASSERT_TRUE(server);
    // Closing what is not open fails with the server's own description.
    try {
        // ComCall turns a failing HRESULT into a thrown _com_error, so the line after it is
        // reached only when the call wrongly succeeds.
        ComCall(server, &LcaObjectServer::Close);
        FAIL() << "no COM error";
    } catch (const _com_error& e) {
        EXPECT_TRUE(FAILED(e.Error()));
        EXPECT_FALSE(AfxComErrorDescription(e).IsEmpty());
    }
    // No interface at all is a COM error too.
    LcaNetworksPtr none;
    try {
        // The empty pointer is caught before any call is made, so the null output argument is
        // never used. With no server behind the error there is no description, only E_POINTER.
        ComCall(none, &LcaNetworks::get_Count, static_cast<long*>(nullptr));
        FAIL() << "no COM error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), E_POINTER);
        EXPECT_TRUE(AfxComErrorDescription(e).IsEmpty());
    }
}

} // namespace
