/*
 * Writes a small network database into a temporary folder and drives the object server over COM,
 * so that tests can begin with opened objects or with a plain status and text. The LnsFixture
 * constructor sets LNS_DATABASE_DIR and creates the database; OpenAll then fills the members from
 * which Device, Property and Variable start, so those three need a successful OpenAll. MakeText,
 * MakeIndex and MakeRaw build VARIANT arguments, while Text and Hex turn results into strings that
 * compare easily. LastError takes the thread's COM error object, and taking it clears it, so it
 * must be read once and right after the failing call.
 */
#include "LnsTestSupport.h"

#include "NetworkDescription.h"
#include "NetworkJson.h"
#include "NetworkStore.h"
#include "ProcessStamp.h"
#include "SqliteDatabase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lnstest {

// FCU 12 is listed twice but is one device: the entry under Floor 2 has no interface and refers to
// the one under Floor 1. That makes six devices, not seven. Tests rely on the listing order, so
// new entries shift the expected indexes.
const char* const kTestNetwork = R"({
  "network": "Test", "system": "TestSys", "importDirectory": "C:\\LonWorks\\import",
  "subsystems": [
    {"name": "Floor 1",
     "devices": [{"name": "FCU 11", "interface": "Ombrel1"}, {"name": "FCU 12", "interface": "Ombrel1"}],
     "subsystems": [{"name": "Zone A", "devices": [{"name": "FCU 13", "interface": "Ombrel1"}]}]},
    {"name": "Floor 2",
     "devices": [{"name": "PELL 21", "interface": "PELL8"}, {"name": "PELL 22", "interface": "PELL7"},
                 {"name": "FCU 12"}]}
  ],
  "devices": [{"name": "Loose", "interface": "Ombrel1"}]
})";

std::string DeviceFolder()
{
    return testsupport::ModuleDir() + "devices";
}

// A value of another type gives a readable text instead of a failure, so the mismatch shows up in
// the caller's comparison.
std::string Hex(const VARIANT& raw)
{
    if (V_VT(&raw) != (VT_ARRAY | VT_UI1))
        return "not a byte array";
    // The bounds are read because an array need not start at 0: bounds 1 and 3 mean three bytes.
    // The upper bound is inclusive, and starting it at -1 makes the loop run zero times if it
    // cannot be read.
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(V_ARRAY(&raw), 1, &lower);
    SafeArrayGetUBound(V_ARRAY(&raw), 1, &upper);
    std::string hex;
    for (LONG i = lower; i <= upper; ++i) {
        unsigned char b = 0;
        SafeArrayGetElement(V_ARRAY(&raw), &i, &b);
        char two[3];
        wsprintfA(two, "%02X", b);
        hex += two;
    }
    return hex;
}

std::string RawHex(LcaConfigProperty* property)
{
    Var raw;
    // Google Test evaluates the streamed LastError() only when the expectation fails, so a passing
    // call leaves the error object alone.
    EXPECT_EQ(S_OK, property->get_RawValue(&raw.v)) << LastError();
    return Hex(raw.v);
}

// Two hex digits make one element: "08FC" with lowerBound 1 gives two bytes, at indexes 1 and 2.
// An odd last digit is dropped by the division.
Var MakeRaw(const std::string& hex, LONG lowerBound)
{
    SAFEARRAYBOUND bound{static_cast<ULONG>(hex.size() / 2), lowerBound};
    Var result;
    VARIANT& v = result.v;
    V_VT(&v) = VT_ARRAY | VT_UI1;
    // The VARIANT owns the array from here on, and the destructor of Var frees it through
    // VariantClear.
    V_ARRAY(&v) = SafeArrayCreate(VT_UI1, 1, &bound);
    for (LONG i = 0; i < static_cast<LONG>(hex.size() / 2); ++i) {
        unsigned char b = static_cast<unsigned char>(std::stoul(hex.substr(static_cast<std::size_t>(i) * 2, 2), nullptr, 16));
        // i counts bytes in the text from 0, while the array is addressed from its own lower
        // bound.
        LONG at = i + lowerBound;
        SafeArrayPutElement(V_ARRAY(&v), &at, &b);
    }
    return result;
}

Var MakeText(const char* text)
{
    Var result;
    VARIANT& v = result.v;
    // Passing -1 makes the length include the terminator: "All" gives 4. SysAllocStringLen adds a
    // terminator itself, so it is asked for 3 characters, and the second conversion then fills
    // exactly 4.
    int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocStringLen(nullptr, static_cast<UINT>(length - 1));
    MultiByteToWideChar(CP_ACP, 0, text, -1, V_BSTR(&v), length);
    return result;
}

Var MakeIndex(long index)
{
    Var result;
    V_VT(&result.v) = VT_I4;
    V_I4(&result.v) = index;
    return result;
}

// A null BSTR gives an empty string, so callers cannot tell the two apart. The BSTR is freed here
// and must not be used again.
std::string Text(BSTR text)
{
    std::string result;
    if (text) {
        int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
        result.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
        WideCharToMultiByte(CP_ACP, 0, text, -1, &result[0], length, nullptr, nullptr);
        SysFreeString(text);
    }
    return result;
}

std::string LastError()
{
    IErrorInfo* info = nullptr;
    // GetErrorInfo hands over the error object and clears it for the thread, so a second call in a
    // row gives "(no error info)".
    if (GetErrorInfo(0, &info) != S_OK || !info)
        return "(no error info)";
    BSTR description = nullptr;
    info->GetDescription(&description);
    info->Release();
    return Text(description);
}

LnsFixture::LnsFixture()
{
    // This has to come before CreateNetwork and before a server is created, as neither is passed
    // the folder. The variable belongs to the whole process, so two fixtures alive at once would
    // share the later one's folder.
    SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.Path().c_str());
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(kTestNetwork, {DeviceFolder()}), false);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

LnsFixture::~LnsFixture()
{
    // Members are destroyed only after this body, which would be after CoUninitialize, so the COM
    // pointers are released by hand first. For the same reason a test declares its own COM
    // pointers after the fixture: they then go before it.
    all.Reset();
    subsystems.Reset();
    system.Reset();
    network.Reset();
    server.Reset();
    CoUninitialize();
    SetEnvironmentVariableA("LNS_DATABASE_DIR", nullptr);
}

lnsdb::Network LnsFixture::ReadDatabase() const
{
    return lnsdb::LoadNetworkFile(DatabaseFile());
}

std::string LnsFixture::Snapshot() const
{
    return lnsdb::NetworkToJson(ReadDatabase());
}

// A failed ASSERT returns from this function only. The calling test carries on, with the members
// not yet reached still null.
void LnsFixture::OpenAll()
{
    ASSERT_EQ(S_OK, CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_LcaObjectServer,
                                     reinterpret_cast<void**>(server.GetAddressOf())));
    ASSERT_EQ(S_OK, server->SetOpenMode(2));
    ASSERT_EQ(S_OK, server->put_Remote(VARIANT_FALSE));
    ASSERT_EQ(S_OK, server->SetOpenFlag(0));
    ASSERT_EQ(S_OK, server->Open());
    // The collections and the interface objects are locals, so they are released on return and
    // only the five members stay held. The live object count in OpenSequenceTest.cpp depends on
    // that.
    ComPtr<LcaNetworks> networks;
    ASSERT_EQ(S_OK, server->get_Networks(&networks));
    ASSERT_EQ(S_OK, networks->get_Item(MakeText("Test"), &network)) << LastError();
    ASSERT_EQ(S_OK, network->Open()) << LastError();
    ComPtr<LcaSystems> systems;
    ASSERT_EQ(S_OK, network->get_Systems(&systems));
    ASSERT_EQ(S_OK, systems->get_Item(MakeIndex(1), &system));
    ComPtr<LcaNetworkInterfaces> interfaces;
    ComPtr<LcaNetworkInterface> lon1;
    ComPtr<LcaNetworkServiceDevice> nsd;
    ASSERT_EQ(S_OK, server->get_NetworkInterfaces(&interfaces));
    ASSERT_EQ(S_OK, interfaces->get_Item(MakeText("LON1"), &lon1));
    ASSERT_EQ(S_OK, system->get_NetworkServiceDevice(&nsd));
    ASSERT_EQ(S_OK, nsd->putref_NetworkInterface(lon1.Get()));
    ASSERT_EQ(S_OK, system->Open()) << LastError();
    // Subsystems can be fetched only now: a system that is not open answers LNS_E_NOT_OPEN.
    ASSERT_EQ(S_OK, system->get_Subsystems(&subsystems));
    ASSERT_EQ(S_OK, subsystems->get_Item(MakeText("All"), &all)) << LastError();
}

// The search goes through "All", so it also finds devices in nested subsystems and those in none,
// such as Loose. An unknown name records a failure and gives a null pointer.
ComPtr<LcaAppDevice> LnsFixture::Device(const char* name)
{
    ComPtr<LcaAppDevices> devices;
    ComPtr<LcaAppDevice> device;
    EXPECT_EQ(S_OK, all->get_AppDevices(&devices));
    EXPECT_EQ(S_OK, devices->get_Item(MakeText(name), &device)) << LastError();
    return device;
}

ComPtr<LcaConfigProperty> LnsFixture::Property(const char* device, const char* typeName)
{
    ComPtr<LcaInterface> iface;
    ComPtr<LcaFunctionalBlocks> blocks;
    ComPtr<LcaFunctionalBlock> block;
    ComPtr<LcaConfigProperties> properties;
    ComPtr<LcaConfigProperty> property;
    EXPECT_EQ(S_OK, Device(device)->get_Interface(&iface));
    EXPECT_EQ(S_OK, iface->get_FunctionalBlocks(&blocks));
    // Indexes start at 1, so this is the interface's second functional block. A property that
    // belongs to another block is not found here.
    EXPECT_EQ(S_OK, blocks->get_Item(MakeIndex(2), &block));
    EXPECT_EQ(S_OK, block->get_ConfigProperties(&properties));
    EXPECT_EQ(S_OK, properties->get_Item(MakeText(typeName), &property)) << LastError();
    return property;
}

ComPtr<LcaNetworkVariable> LnsFixture::Variable(const char* device, const char* name)
{
    ComPtr<LcaInterface> iface;
    ComPtr<LcaNetworkVariables> variables;
    ComPtr<LcaNetworkVariable> variable;
    EXPECT_EQ(S_OK, Device(device)->get_Interface(&iface));
    EXPECT_EQ(S_OK, iface->get_NetworkVariables(&variables));
    EXPECT_EQ(S_OK, variables->get_Item(MakeText(name), &variable)) << LastError();
    return variable;
}

std::string ThisProgram()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

SuspendedProcess::SuspendedProcess(const std::string& program)
{
    STARTUPINFOA start{};
    start.cb = sizeof start;
    // The quotes keep a path with spaces in one piece. Because the process starts suspended, its
    // main thread never runs, so the test program can be started from within itself without
    // running the tests again.
    if (!m_program.Start("\"" + program + "\"", start, FALSE, CREATE_SUSPENDED)) {
        ADD_FAILURE() << "cannot start " << program;
        return;
    }
    // The stamp is taken while the process exists and kept as text, so it can still be read after
    // End(). If the start failed it stays empty.
    m_stamp = lnsdb::ProcessStamp(m_program.Handle());
}

std::string EndedProcessStamp()
{
    SuspendedProcess process(ThisProgram());
    process.End();
    return process.Stamp();
}

std::vector<std::string> FileNames(const std::string& folder, const char* pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    // A missing folder and a folder without matches both give an empty list.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already delivered the first match, so the name is stored before asking
    // for the next. Matching folders are included too.
    do
        names.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

int RunProgram(const std::string& commandLine, std::string& output, DWORD timeoutMs)
{
    return static_cast<int>(testsupport::RunProgram(commandLine, &output, timeoutMs));
}

std::string PeerProgram()
{
    // The quotes are part of the result, so arguments can be appended to form a command line.
    return "\"" + testsupport::ModuleDir() + "lns_peer.exe\"";
}

void EditDatabase(const std::string& path, const char* sql)
{
    try {
        // The database object is a temporary, destroyed at the end of this statement, so it is
        // gone before the caller looks at the file again.
        lnsdb::SqliteDatabase(path, false).Execute(sql);
    } catch (const lnsdb::LnsError& e) {
        ADD_FAILURE() << sql << ": " << e.what();
    }
}

// COM must already be initialised on this thread, which a live LnsFixture takes care of. Creating
// and opening the server are plain expectations; only the lookup and the opening of the network
// count towards the outcome.
OpenOutcome OpenNetwork(const std::string& name)
{
    OpenOutcome result;
    ComPtr<LcaObjectServer> server;
    ComPtr<LcaNetworks> networks;
    ComPtr<LcaNetwork> network;
    EXPECT_EQ(S_OK, CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_LcaObjectServer,
                                     reinterpret_cast<void**>(server.GetAddressOf())));
    EXPECT_EQ(S_OK, server->Open());
    EXPECT_EQ(S_OK, server->get_Networks(&networks));
    result.status = networks->get_Item(MakeText(name.c_str()), &network);
    // After a failed lookup there is no network to open, so the lookup's own status is what gets
    // returned.
    if (SUCCEEDED(result.status))
        result.status = network->Open();
    result.description = FAILED(result.status) ? LastError() : "";
    return result;
}

} // namespace lnstest
