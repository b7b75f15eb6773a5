// The plug-in document out of process, called as an LNS host calls it: CoCreateInstance of the test
// server's class and IDispatch, against the LNS stand-in on a network database of the test's own.
#include "PlugInTestServer.h"
#include "TestSupport.h"

#include "FaultList.h"
#include "NetworkDescription.h"
#include "NetworkStore.h"

#include <comdef.h>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

// These define IDispatchPtr and ITypeInfoPtr, which release their interface when they are set to
// nullptr or go out of scope. The tests use the first of these to decide when the server loses its
// client.
_COM_SMARTPTR_TYPEDEF(IDispatch, __uuidof(IDispatch));
_COM_SMARTPTR_TYPEDEF(ITypeInfo, __uuidof(ITypeInfo));

namespace {

// Two classes in two programs: the usual server has a main window, the other has none. The second
// is used to check the window properties without a frame.
const CLSID kServer = TESTSERVER_CLSID;
const CLSID kServerNoFrame = TESTSERVER_NOFRAME_CLSID;
const char kServerExe[] = "plugin_test_server.exe";

// SetUp builds the test database from this text. The tests open it by the network name "Plant", so
// the two must stay in step.
const char kNetwork[] = R"({
  "network": "Plant", "system": "PlantSys", "importDirectory": "C:\\LonWorks\\import",
  "subsystems": [{"name": "Floor 1", "devices": [{"name": "FCU 11", "interface": "Ombrel1"}]}]
})";

// Runs a program to its end.
DWORD RunToEnd(const std::string& commandLine)
{
    return testsupport::RunProgram(commandLine, nullptr, 30000);
}

// Process ids of running test servers (either variant).
std::vector<DWORD> ServerProcesses()
{
    return testsupport::ProcessIdsNamed("plugin_test_server");
}

// Looks every 100 ms and returns as soon as no server is left, so the timeout is only an upper
// limit: 5000 means at most 50 waits. The last look after the loop still counts a server that
// ended during the final wait.
bool WaitForNoServer(DWORD timeoutMs)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += 100) {
        if (ServerProcesses().empty())
            return true;
        Sleep(100);
    }
    return ServerProcesses().empty();
}

// The server's top-level windows (its frame).
std::vector<HWND> ProcessWindows(DWORD pid)
{
    // EnumWindows takes a plain function pointer, so the lambda cannot capture anything; the
    // process id and the result list travel through the LPARAM instead.
    struct Search { DWORD pid; std::vector<HWND> found; } search = { pid, {} };
    EnumWindows([](HWND h, LPARAM l) -> BOOL {
        Search* s = reinterpret_cast<Search*>(l);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        // Hidden windows are left out, so a server whose frame is not shown gives an empty list.
        if (owner == s->pid && IsWindowVisible(h))
            s->found.push_back(h);
        // TRUE continues the enumeration; FALSE would stop it at the first window.
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// wCode and description are filled only when the server raised an exception (DISP_E_EXCEPTION).
// For other results they stay 0 and empty, so hr has to be looked at first.
struct CallResult
{
    HRESULT hr = S_OK;
    WORD wCode = 0;
    std::string description;
    _variant_t value;
};

// If the name is not found, the id is DISPID_UNKNOWN, and an Invoke with it fails rather than
// reaching some other member.
DISPID IdOf(IDispatch* p, const char* name)
{
    _bstr_t wide(name);
    LPOLESTR names[] = { static_cast<wchar_t*>(wide) };
    DISPID id = DISPID_UNKNOWN;
    p->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    return id;
}

// Late-bound call as a script host makes it: the name is looked up on each call and then invoked
// with the given flags. Get and Put below are this call with fixed flags.
CallResult Call(IDispatch* p, const char* name, WORD flags, std::vector<_variant_t> args = {})
{
    CallResult r;
    // Invoke expects the arguments last first: SendCommand(13, 7, "a//b") is passed as "a//b", 7,
    // 13. These are plain bitwise copies without destructors; args still owns the strings and must
    // outlive the call.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    // A property put must name its value argument DISPID_PROPERTYPUT, with one named argument
    // counted. Other calls pass no named arguments at all.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = { reversed.data(), flags == DISPATCH_PROPERTYPUT ? &put : nullptr, UINT(reversed.size()),
                          flags == DISPATCH_PROPERTYPUT ? 1u : 0u };
    EXCEPINFO info = {};
    r.hr = p->Invoke(IdOf(p, name), IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &r.value, &info, nullptr);
    // The caller owns the three strings of EXCEPINFO. _bstr_t copies the description here, so the
    // original still has to be freed, and SysFreeString accepts those that are null.
    if (r.hr == DISP_E_EXCEPTION) {
        r.wCode = info.wCode;
        r.description = info.bstrDescription ? static_cast<const char*>(_bstr_t(info.bstrDescription)) : "";
        SysFreeString(info.bstrDescription);
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrHelpFile);
    }
    return r;
}

CallResult Get(IDispatch* p, const char* name) { return Call(p, name, DISPATCH_PROPERTYGET); }
CallResult Put(IDispatch* p, const char* name, _variant_t value) { return Call(p, name, DISPATCH_PROPERTYPUT, { value }); }
// A failed read becomes a text that no test expects, so it cannot be mistaken for a property that
// is really empty.
std::string Text(const CallResult& r) { return r.hr == S_OK ? std::string(static_cast<const char*>(_bstr_t(r.value))) : "(failed)"; }
// The odd number serves the same end: a failed read must not look like the 0 that the server
// without a frame returns.
long Number(const CallResult& r) { return r.hr == S_OK ? long(r.value) : -12345; }

class PlugInServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A start without switches writes the COM registration.
        RunToEnd(testsupport::ModuleDir() + kServerExe);
        // Both programs must have been registered before a test can create their classes through
        // COM. This runs once per test suite, not before each test.
        RunToEnd(testsupport::ModuleDir() + "plugin_test_server_noframe.exe");
    }

    void SetUp() override
    {
        // A server left from an earlier test could answer this one with its old state. When this
        // assertion fails, the test body is skipped.
        ASSERT_TRUE(WaitForNoServer(5000));
        // The variable points to this test's own folder and has to be set before the network is
        // created. The calls-*.txt files are looked for in the same folder.
        SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.Path().c_str());
        lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(kNetwork, { testsupport::ModuleDir() + "devices" }), false);
        // The log has a fixed name shared by all the tests, so an old one could satisfy a search
        // for a message of this run.
        DeleteFileA(LogFile().c_str());
        CoInitialize(nullptr);
    }

    void TearDown() override
    {
        // The interface must be released while COM is still initialised. Releasing it also takes
        // away the server's last client, which the wait below depends on.
        m_plugin = nullptr;
        CoUninitialize();
        EXPECT_TRUE(WaitForNoServer(10000));
        SetEnvironmentVariableA("LNS_DATABASE_DIR", nullptr);
    }

    // m_plugin owns the reference. The returned pointer is only borrowed: callers must not release
    // it, nor use it after setting m_plugin to nullptr. If creation fails it is null, which the
    // callers check.
    IDispatch* Create(REFCLSID clsid = kServer)
    {
        HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch, reinterpret_cast<void**>(&m_plugin));
        EXPECT_EQ(hr, S_OK);
        return m_plugin;
    }

    static std::string LogFile() { return testsupport::ModuleDir() + "plugin_test_server.txt"; }

    // The counts of the server's calls on the object server, written as it closed.
    std::map<std::string, long> CallCounts() const
    {
        // The map is empty if no file exists yet. Reading a call that is not listed gives 0, so
        // "never called" and "not in the file" look the same to the tests. Wait until the server
        // has ended before calling this.
        std::map<std::string, long> counts;
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA(m_dir.File("calls-*.txt").c_str(), &found);
        // Only the first matching file is read, so the folder should hold the counts of a single
        // server run.
        if (h == INVALID_HANDLE_VALUE)
            return counts;
        FindClose(h);
        // One "call=count" line each.
        std::istringstream lines(testsupport::ReadFile(m_dir.File(found.cFileName)));
        for (std::string line; std::getline(lines, line);) {
            // A line such as "LcaSystem::Open=1" is split at its first equals sign, and lines
            // without one are passed over.
            size_t eq = line.find('=');
            if (eq != std::string::npos)
                counts[line.substr(0, eq)] = std::stol(line.substr(eq + 1));
        }
        return counts;
    }

    // Declared before m_plugin and so destroyed after it: the folder outlives the interface
    // pointer.
    testsupport::TempDir m_dir;
    IDispatchPtr m_plugin;
};

TEST_F(PlugInServerTest, DispatchEntriesHaveTheIdsNamesAndTypesOfTheInterface)
{
    IDispatch* p = Create();
    ASSERT_NE(p, nullptr);
    // VT_EMPTY marks SendCommand, a method, whose return type is not compared.
    struct { const char* name; DISPID id; VARTYPE vt; } entries[] = {
        { "Height", 1, VT_I4 }, { "LcaVersion", 2, VT_BSTR }, { "Left", 3, VT_I4 }, { "ManufacturerID", 4, VT_BSTR },
        { "Minimized", 5, VT_BOOL }, { "Name", 6, VT_BSTR }, { "NetworkInterfaceName", 7, VT_BSTR },
        { "NetworkName", 8, VT_BSTR }, { "Remote", 9, VT_BOOL }, { "Top", 10, VT_I4 }, { "Version", 11, VT_BSTR },
        { "Visible", 12, VT_BOOL }, { "Width", 13, VT_I4 }, { "SendCommand", 14, VT_EMPTY },
    };
    ITypeInfoPtr info;
    ASSERT_EQ(p->GetTypeInfo(0, LOCALE_USER_DEFAULT, &info), S_OK);
    // Keyed by member id. A property's get and put share one id, so puts are skipped below, and
    // the 14 entries are 13 properties and one method.
    std::map<DISPID, FUNCDESC> gets;
    std::map<DISPID, std::string> names;
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    for (WORD i = 0; i < attr->cFuncs; ++i) {
        FUNCDESC* f = nullptr;
        info->GetFuncDesc(i, &f);
        if (f->invkind != INVOKE_PROPERTYPUT) {
            gets[f->memid] = *f;
            // The copy is shallow, and its parameter array belongs to the type info and is gone
            // after ReleaseFuncDesc. Clearing the pointer keeps the map from holding a dangling
            // one; the return type is stored by value and stays usable.
            gets[f->memid].lprgelemdescParam = nullptr;
            if (f->memid == 14) {
                ASSERT_EQ(f->cParams, 3);
                // The parameters are long, short and string in declared order, which is the order
                // Call takes its arguments in before it reverses them.
                EXPECT_EQ(f->lprgelemdescParam[0].tdesc.vt, VT_I4);
                EXPECT_EQ(f->lprgelemdescParam[1].tdesc.vt, VT_I2);
                EXPECT_EQ(f->lprgelemdescParam[2].tdesc.vt, VT_BSTR);
            }
            BSTR name = nullptr;
            info->GetDocumentation(f->memid, &name, nullptr, nullptr, nullptr);
            // With false, _bstr_t takes the string over without copying it and frees it, so no
            // SysFreeString is needed, unlike in Call.
            names[f->memid] = static_cast<const char*>(_bstr_t(name, false));
        }
        info->ReleaseFuncDesc(f);
    }
    info->ReleaseTypeAttr(attr);
    EXPECT_EQ(gets.size(), 14u);
    for (const auto& e : entries) {
        // The ids come from GetIDsOfNames here, the names and types from the type info, so the two
        // sources are checked against each other.
        EXPECT_EQ(IdOf(p, e.name), e.id) << e.name;
        EXPECT_EQ(names[e.id], e.name);
        if (e.vt != VT_EMPTY) {
            EXPECT_EQ(gets[e.id].elemdescFunc.tdesc.vt, e.vt) << e.name;
        }
    }
}

TEST_F(PlugInServerTest, ReadOnlyPropertiesAndStoredTexts)
{
    IDispatch* p = Create();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Text(Get(p, "LcaVersion")), "");
    EXPECT_EQ(Text(Get(p, "ManufacturerID")), "");
    EXPECT_EQ(Text(Get(p, "Name")), "Change Me");
    EXPECT_EQ(Text(Get(p, "NetworkName")), "");
    EXPECT_EQ(Text(Get(p, "Version")), "3.1.4.15");
    // Read a second time on purpose: the first read must not change or use up the value.
    EXPECT_EQ(Text(Get(p, "Version")), "3.1.4.15");
    for (const char* name : { "LcaVersion", "ManufacturerID", "Name", "Version" }) {
        CallResult r = Put(p, name, _variant_t("x"));
        // The refusal arrives as a raised exception with its own number and text, not as a plain
        // failing HRESULT.
        EXPECT_EQ(r.hr, DISP_E_EXCEPTION) << name;
        EXPECT_EQ(r.wCode, 20006) << name;
        EXPECT_EQ(r.description, "This property is read only!") << name;
    }
    // A refused write must leave the old text in place.
    EXPECT_EQ(Text(Get(p, "Name")), "Change Me");

    // Both properties can be written here because no network is open yet; the next test shows them
    // locked after NetworkName is set.
    EXPECT_EQ(Put(p, "NetworkInterfaceName", _variant_t("LON2")).hr, S_OK);
    EXPECT_EQ(Text(Get(p, "NetworkInterfaceName")), "LON2");
    EXPECT_EQ(Put(p, "Remote", _variant_t(true)).hr, S_OK);
    EXPECT_EQ(Get(p, "Remote").value, _variant_t(true));
    // SendCommand does nothing in this class.
    EXPECT_EQ(Call(p, "SendCommand", DISPATCH_METHOD, { _variant_t(13L), _variant_t(short(7)), _variant_t("a//b") }).hr, S_OK);
}

TEST_F(PlugInServerTest, NetworkNameOpensAndLocksNetworkInterfaceAndRemote)
{
    IDispatch* p = Create();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Put(p, "NetworkInterfaceName", _variant_t("LON1")).hr, S_OK);
    // Setting the name is what opens the network, so the interface name has to be set before it.
    ASSERT_EQ(Put(p, "NetworkName", _variant_t("Plant")).hr, S_OK);
    EXPECT_EQ(Text(Get(p, "NetworkName")), "Plant");
    for (const char* name : { "NetworkInterfaceName", "Remote" }) {
        // Remote gets a boolean and the interface name a string, so each value suits its property
        // and the refusal can only come from the open network.
        CallResult r = Put(p, name, name[0] == 'R' ? _variant_t(true) : _variant_t("LON2"));
        EXPECT_EQ(r.hr, DISP_E_EXCEPTION) << name;
        EXPECT_EQ(r.wCode, 20006) << name;
        EXPECT_EQ(r.description, "This property can't be set if the network is open") << name;
    }
    EXPECT_EQ(Text(Get(p, "NetworkInterfaceName")), "LON1");
    EXPECT_EQ(Get(p, "Remote").value, _variant_t(false));

    // The server writes its counts as it closes, so the test gives up its interface and waits for
    // the process to end before reading them.
    m_plugin = nullptr;
    ASSERT_TRUE(WaitForNoServer(10000));
    // The sequence ran once, and the document closed all it opened.
    std::map<std::string, long> counts = CallCounts();
    for (const char* call : { "LcaObjectServer::Open", "LcaNetwork::Open", "LcaSystem::Open", "LcaSubsystems::get_Item",
                              "LcaNetworkServiceDevice::put_NetworkInterface", "LcaSystem::Close", "LcaNetwork::Close",
                              "LcaObjectServer::Close" })
        EXPECT_EQ(counts[call], 1) << call;
    // The server's closing lines in the log confirm that nothing was left over: no object server
    // objects and no windows.
    EXPECT_NE(testsupport::ReadFile(LogFile()).find("Live LNS objects: 0"), std::string::npos);
    EXPECT_NE(testsupport::ReadFile(LogFile()).find("Windows left: 0"), std::string::npos);
}

TEST_F(PlugInServerTest, AFailureAtEachStepIsLoggedRaisedAndStopsTheSequence)
{
    // The open sequence in its order, network interface attached.
    const char* steps[] = {
        "LcaObjectServer::SetOpenMode", "LcaObjectServer::put_Remote", "LcaObjectServer::SetOpenFlag",
        "LcaObjectServer::Open", "LcaObjectServer::get_Networks", "LcaNetworks::get_Item", "LcaNetwork::Open",
        "LcaNetwork::get_Systems", "LcaSystems::get_Item", "LcaObjectServer::get_NetworkInterfaces",
        "LcaNetworkInterfaces::get_Item", "LcaSystem::get_NetworkServiceDevice",
        "LcaNetworkServiceDevice::put_NetworkInterface", "LcaSystem::Open", "LcaSystem::get_Subsystems",
        "LcaSubsystems::get_Item",
    };
    // The checks below use positions in this list: 3 is the server's Open, 6 the network's and 13
    // the system's. Adding or moving a step means changing those numbers as well.
    const size_t count = sizeof(steps) / sizeof(steps[0]);
    for (size_t step = 0; step < count; ++step) {
        SCOPED_TRACE(steps[step]);
        DeleteFileA(LogFile().c_str());
        // The fault of the previous round has to go first. It sits earlier in the sequence and
        // would stop the open before the step under test.
        lnsdb::ClearFaults();
        lnsdb::Fault fault;
        fault.call = steps[step];
        fault.description = std::string("broken at ") + steps[step];
        lnsdb::AddFault(fault);

        IDispatch* p = Create();
        ASSERT_NE(p, nullptr);
        // Without an interface name the sequence would skip the four steps from
        // get_NetworkInterfaces to put_NetworkInterface, and their faults would never strike.
        ASSERT_EQ(Put(p, "NetworkInterfaceName", _variant_t("LON1")).hr, S_OK);
        CallResult r = Put(p, "NetworkName", _variant_t("Plant"));
        EXPECT_EQ(r.hr, DISP_E_EXCEPTION);
        // A failed open is raised as 20001 with the text of the underlying error, while a refused
        // property write uses 20006.
        EXPECT_EQ(r.wCode, 20001);
        EXPECT_EQ(r.description, fault.description);
        // A failed open keeps the new name.
        EXPECT_EQ(Text(Get(p, "NetworkName")), "Plant");
        m_plugin = nullptr;
        ASSERT_TRUE(WaitForNoServer(10000));

        EXPECT_NE(testsupport::ReadFile(LogFile()).find("CPlugInDoc::SetNetworkName - COM Error : " + fault.description),
                  std::string::npos);
        // Once the server was open, its counts show which steps ran and what stayed open to be closed.
        std::map<std::string, long> counts = CallCounts();
        // In rounds 0 to 3 the object server never opened, so the counts are not examined.
        if (step > 3) {
            for (size_t later = step + 1; later < count; ++later)
                EXPECT_EQ(counts[steps[later]], 0) << steps[later];
            // Network (step 6) and system (step 13) are closed later only when they were opened.
            EXPECT_EQ(counts["LcaNetwork::Close"], step > 6 ? 1 : 0);
            // The comparison is strict because a failing open leaves nothing to close: at step 13
            // the network is closed once and the system not at all, while at step 14 both are
            // closed.
            EXPECT_EQ(counts["LcaSystem::Close"], step > 13 ? 1 : 0);
        }
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA(m_dir.File("calls-*.txt").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            // CallCounts reads the first file it finds, so this round's file must be gone before
            // the next server writes its own.
            DeleteFileA(m_dir.File(found.cFileName).c_str());
            FindClose(h);
        }
    }
    lnsdb::ClearFaults();
}

TEST_F(PlugInServerTest, EmptyNetworkInterfaceSkipsTheAttachment)
{
    IDispatch* p = Create();
    ASSERT_NE(p, nullptr);
    // NetworkInterfaceName is left unset here, so the name alone starts the open sequence.
    ASSERT_EQ(Put(p, "NetworkName", _variant_t("Plant")).hr, S_OK);
    m_plugin = nullptr;
    ASSERT_TRUE(WaitForNoServer(10000));
    std::map<std::string, long> counts = CallCounts();
    // The system is still opened, which shows that only the attachment is left out and the
    // sequence is not cut short.
    EXPECT_EQ(counts["LcaSystem::Open"], 1);
    EXPECT_EQ(counts["LcaObjectServer::get_NetworkInterfaces"], 0);
    EXPECT_EQ(counts["LcaNetworkServiceDevice::put_NetworkInterface"], 0);
}

TEST_F(PlugInServerTest, WindowPropertiesMoveAndSizeTheMainWindow)
{
    IDispatch* p = Create();
    ASSERT_NE(p, nullptr);
    // A server started through COM keeps its main window hidden until a client sets Visible.
    EXPECT_EQ(Get(p, "Visible").value, _variant_t(false));
    ASSERT_EQ(Put(p, "Left", _variant_t(40L)).hr, S_OK);
    ASSERT_EQ(Put(p, "Top", _variant_t(30L)).hr, S_OK);
    ASSERT_EQ(Put(p, "Width", _variant_t(320L)).hr, S_OK);
    ASSERT_EQ(Put(p, "Height", _variant_t(240L)).hr, S_OK);
    // The four values are read back only after all four writes, so a write that disturbed an
    // earlier one would be noticed.
    EXPECT_EQ(Number(Get(p, "Left")), 40);
    EXPECT_EQ(Number(Get(p, "Top")), 30);
    EXPECT_EQ(Number(Get(p, "Width")), 320);
    EXPECT_EQ(Number(Get(p, "Height")), 240);
    // Moving keeps the size; sizing keeps the position.
    ASSERT_EQ(Put(p, "Left", _variant_t(60L)).hr, S_OK);
    // Left went from 40 to 60, while the top stays 30 and the width 320.
    EXPECT_EQ(Number(Get(p, "Top")), 30);
    EXPECT_EQ(Number(Get(p, "Width")), 320);
    ASSERT_EQ(Put(p, "Height", _variant_t(200L)).hr, S_OK);
    EXPECT_EQ(Number(Get(p, "Left")), 60);
    EXPECT_EQ(Number(Get(p, "Width")), 320);
    EXPECT_EQ(Get(p, "Minimized").value, _variant_t(false));
}

TEST_F(PlugInServerTest, WithoutAMainWindowWindowPropertiesReadZeroAndWritesDoNothing)
{
    IDispatch* p = Create(kServerNoFrame);
    ASSERT_NE(p, nullptr);
    for (const char* name : { "Height", "Left", "Top", "Width" }) {
        // Without a frame a write still reports success, so a client does not have to handle an
        // error.
        EXPECT_EQ(Put(p, name, _variant_t(50L)).hr, S_OK) << name;
        // The 50 just written must not be remembered. Number gives -12345 for a failed read, so 0
        // here means that the read itself succeeded.
        EXPECT_EQ(Number(Get(p, name)), 0) << name;
    }
    for (const char* name : { "Minimized", "Visible" }) {
        EXPECT_EQ(Put(p, name, _variant_t(true)).hr, S_OK) << name;
        EXPECT_EQ(Get(p, name).value, _variant_t(false)) << name;
    }
    // Visible did nothing, so the release ends the server.
}

TEST_F(PlugInServerTest, UserControlKeepsTheServerUntilTheWindowCloses)
{
    IDispatch* p = Create();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(Put(p, "NetworkName", _variant_t("Plant")).hr, S_OK);
    // Showing the window hands control to the user; from then on the release of the last interface
    // no longer ends the server.
    ASSERT_EQ(Put(p, "Visible", _variant_t(true)).hr, S_OK);
    EXPECT_EQ(Get(p, "Visible").value, _variant_t(true));
    m_plugin = nullptr;
    // The pause gives the server time to end if the release were to end it. Without it, the check
    // below could pass just because the process had not finished yet.
    Sleep(1000);
    std::vector<DWORD> servers = ServerProcesses();
    ASSERT_EQ(servers.size(), 1u);
    std::vector<HWND> windows = ProcessWindows(servers[0]);
    // Exactly one visible window is expected, so the close message below is sure to go to the
    // frame.
    ASSERT_EQ(windows.size(), 1u);
    // Posted rather than sent, so the test does not wait on the other process's message handling.
    PostMessageA(windows[0], WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForNoServer(10000));
    std::map<std::string, long> counts = CallCounts();
    // Closing the window has to close the network as well, though the client released its
    // interface long before.
    EXPECT_EQ(counts["LcaSystem::Close"], 1);
    EXPECT_EQ(counts["LcaObjectServer::Close"], 1);
}

TEST_F(PlugInServerTest, ReleaseWithoutUserControlEndsTheServer)
{
    IDispatch* p = Create();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(ServerProcesses().size(), 1u);
    // Showing and then hiding the window takes user control back, so this release ends the server,
    // unlike in the test above.
    ASSERT_EQ(Put(p, "Visible", _variant_t(true)).hr, S_OK);
    ASSERT_EQ(Put(p, "Visible", _variant_t(false)).hr, S_OK);
    m_plugin = nullptr;
    EXPECT_TRUE(WaitForNoServer(10000));
    EXPECT_NE(testsupport::ReadFile(LogFile()).find("Live LNS objects: 0"), std::string::npos);
    EXPECT_NE(testsupport::ReadFile(LogFile()).find("Windows left: 0"), std::string::npos);
}

} // namespace

namespace {

// Reads the default value of a key. A key that cannot be read gives "(none)", which keeps it apart
// from a key whose value is empty.
std::string ClassesValue(const std::string& key)
{
    char value[MAX_PATH] = {};
    LONG size = sizeof(value);
    return RegQueryValueA(HKEY_CLASSES_ROOT, key.c_str(), value, &size) == ERROR_SUCCESS ? value : "(none)";
}

TEST(ServerRegistrationTest, PlainStartWritesAndUnregserverRemovesTheClassRegistration)
{
    const std::string exe = testsupport::ModuleDir() + kServerExe;
    const std::string clsid = "{5C1E8A40-3B7D-4E52-9F0A-61D2B7C4E0F1}";
    // The class may be registered already, for instance by an earlier test suite, so it is removed
    // first; otherwise the checks after the plain start would prove nothing.
    ASSERT_EQ(RunToEnd(exe + " /unregserver"), 0u);
    EXPECT_EQ(ClassesValue("OmbrelTest.PlugIn\\CLSID"), "(none)");
    EXPECT_EQ(ClassesValue("CLSID\\" + clsid + "\\LocalServer32"), "(none)");

    // A file argument does not count as a switch, so this is still a plain start and writes the
    // registration. The class stays registered when the test ends.
    ASSERT_EQ(RunToEnd(exe + " C:\\ignored.txt"), 0u);
    EXPECT_EQ(ClassesValue("OmbrelTest.PlugIn\\CLSID"), clsid);
    EXPECT_EQ(ClassesValue("OmbrelTest.PlugIn"), "Ombrel test plug-in");
    EXPECT_EQ(ClassesValue("CLSID\\" + clsid + "\\ProgID"), "OmbrelTest.PlugIn");
    const std::string server = ClassesValue("CLSID\\" + clsid + "\\LocalServer32");
    // Windows paths do not distinguish case, so the registered path may differ from the test's own
    // in that respect.
    EXPECT_EQ(lstrcmpiA(server.c_str(), exe.c_str()), 0) << server;
    EXPECT_TRUE(WaitForNoServer(5000));
}

} // namespace

namespace {

// Runs a program to its end and gives its exit code and what it printed.
DWORD RunWithOutput(const std::string& commandLine, std::string& output)
{
    return testsupport::RunProgram(commandLine, &output, 30000);
}

// Takes over the database, the log handling and the waits of the base fixture, but the client is
// now lnshost.exe in a process of its own, so m_plugin stays null.
class LnsHostTest : public PlugInServerTest
{
protected:
    std::string Host(const std::string& arguments, DWORD& code)
    {
        std::string output;
        // The program path is quoted because it may contain spaces. The exit code comes back
        // through the parameter, the printed text as the result.
        code = RunWithOutput("\"" + testsupport::ModuleDir() + "lnshost.exe\" plugin OmbrelTest.PlugIn " + arguments, output);
        return output;
    }
};

TEST_F(LnsHostTest, TheHostOpensReadsAndIsRefusedAsThePartSays)
{
    DWORD code = 0;
    // The options mix reads that succeed with one write that is refused. The host still prints all
    // the values, but the refusal makes its exit code 1.
    std::string out = Host("--interface LON1 --network Plant --get Name --get Version --get NetworkName "
                           "--get NetworkInterfaceName --set Name Other --wait-close", code);
    EXPECT_NE(out.find("Name=Change Me"), std::string::npos) << out;
    EXPECT_NE(out.find("Version=3.1.4.15"), std::string::npos) << out;
    EXPECT_NE(out.find("NetworkName=Plant"), std::string::npos) << out;
    EXPECT_NE(out.find("NetworkInterfaceName=LON1"), std::string::npos) << out;
    EXPECT_NE(out.find("error 20006: This property is read only!"), std::string::npos) << out;
    EXPECT_EQ(code, 1u);
    ASSERT_TRUE(WaitForNoServer(10000));
    // The host closed the plug-in properly: the system opened through NetworkName was closed once
    // when the server ended.
    EXPECT_EQ(CallCounts()["LcaSystem::Close"], 1);
}

TEST_F(LnsHostTest, AFailedOpenReachesTheHostAs20001)
{
    // The fault is placed before the host starts the server, so the very first open meets it.
    lnsdb::Fault fault;
    fault.call = "LcaNetwork::Open";
    fault.description = "Network is locked";
    lnsdb::AddFault(fault);
    DWORD code = 0;
    std::string out = Host("--network Plant --wait-close", code);
    // Cleared as soon as the host has finished and before any check, so the fault does not reach
    // further.
    lnsdb::ClearFaults();
    // The fault's text passes unchanged from the object server through the plug-in's exception to
    // the host's output.
    EXPECT_NE(out.find("error 20001: Network is locked"), std::string::npos) << out;
    EXPECT_EQ(code, 1u);
    EXPECT_TRUE(WaitForNoServer(10000));
}

} // namespace
