// Benchmark of the object server (a program, not a test). Prints, for networks of 3, 500 and 5,000
// devices: the cost of one ordinary call (a raw value read) with LNS_DATABASE_DIR, without it (the
// folder from the registry) and with 2,000 unrelated files in the folder; one put outside a
// transaction; and the first call after another process's change. Ratios are against the call cost
// of the 3-device network with LNS_DATABASE_DIR, measured in the same run.
// Then how long refusals take, each the median of several runs with a ratio against the good case of
// the same run: the object server refusing bad databases, a bad name and a missing folder as a
// plug-in opens a network (against opening the good network), and lnshost refusing bad
// descriptions and a missing databases folder in "network create" (against "network list").
#include "LnsTestSupport.h"

#include "FaultList.h"
#include "NetworkDescription.h"
#include "NetworkStore.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

using namespace lnstest;

namespace {

using Clock = std::chrono::steady_clock;

double Us(Clock::time_point since)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - since).count();
}

std::string Description(int devices, const std::string& network)
{
    std::string text = R"({"network": ")" + network + R"(", "system": "TestSys", "subsystems": [)";
    for (int floor = 0; floor * 100 < devices; ++floor) {
        text += std::string(floor ? "," : "") + R"({"name": "Floor )" + std::to_string(floor) + R"(", "devices": [)";
        for (int i = floor * 100; i < devices && i < floor * 100 + 100; ++i)
            text += std::string(i % 100 ? "," : "") + R"({"name": "FCU )" + std::to_string(i) + R"(", "interface": "Ombrel1"})";
        text += "]}";
    }
    return text + "]}";
}

// The plug-in's open sequence on a network, and one configuration property of its last device.
struct Opened
{
    ComPtr<LcaObjectServer> server;
    ComPtr<LcaNetwork> network;
    ComPtr<LcaSystem> system;
    ComPtr<LcaConfigProperty> property;
};

Opened Open(const std::string& name, int devices)
{
    Opened o;
    ComPtr<LcaNetworks> networks;
    ComPtr<LcaSystems> systems;
    ComPtr<LcaSubsystems> subsystems;
    ComPtr<LcaSubsystem> all;
    ComPtr<LcaAppDevices> appDevices;
    ComPtr<LcaAppDevice> device;
    ComPtr<LcaInterface> iface;
    ComPtr<LcaFunctionalBlocks> blocks;
    ComPtr<LcaFunctionalBlock> block;
    ComPtr<LcaConfigProperties> properties;
    CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_LcaObjectServer,
                     reinterpret_cast<void**>(o.server.GetAddressOf()));
    o.server->Open();
    o.server->get_Networks(&networks);
    networks->get_Item(MakeText(name.c_str()), &o.network);
    if (o.network->Open() != S_OK)
        std::printf("cannot open %s: %s\n", name.c_str(), LastError().c_str());
    o.network->get_Systems(&systems);
    systems->get_Item(MakeIndex(1), &o.system);
    o.system->Open();
    o.system->get_Subsystems(&subsystems);
    subsystems->get_Item(MakeText("All"), &all);
    all->get_AppDevices(&appDevices);
    appDevices->get_Item(MakeText(("FCU " + std::to_string(devices - 1)).c_str()), &device);
    device->get_Interface(&iface);
    iface->get_FunctionalBlocks(&blocks);
    blocks->get_Item(MakeIndex(2), &block);
    block->get_ConfigProperties(&properties);
    properties->get_Item(MakeText("UCPT_Xph"), &o.property);
    return o;
}

double CallUs(LcaConfigProperty* property)
{
    const int calls = 20000;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < calls; ++i) {
        Var raw;
        property->get_RawValue(&raw.v);
    }
    return Us(start) / calls;
}

double PutUs(LcaConfigProperty* property)
{
    const int puts = 200;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < puts; ++i) {
        char hex[8];
        wsprintfA(hex, "%04X", i + 1);
        property->put_RawValue(MakeRaw(hex));
    }
    return Us(start) / puts;
}

std::string RegistryDatabases()
{
    HKEY key = nullptr;
    char value[MAX_PATH] = {};
    DWORD size = sizeof value - 1;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\LonWorks", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        RegQueryValueExA(key, "LonWorks Path", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
    }
    return std::string(value) + "\\Databases";
}

double g_floor = 0;

void Print(const char* what, int devices, double us)
{
    std::printf("  %-44s %5d devices: %9.2f us   ratio %6.1f\n", what, devices, us, g_floor > 0 ? us / g_floor : 1.0);
}

void Run(int devices)
{
    LnsFixture lns;
    Clock::time_point start = Clock::now();
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(Description(devices, "Test"), {DeviceFolder()}), true);
    double create = Us(start) / 1000;
    start = Clock::now();
    Opened o = Open("Test", devices);
    double open = Us(start) / 1000;
    std::printf("%d devices: created in %.0f ms, opened in %.0f ms, database %u bytes\n", devices, create, open,
                static_cast<unsigned>(testsupport::ReadFile(lns.DatabaseFile()).size()));

    double call = CallUs(o.property.Get());
    if (g_floor == 0)
        g_floor = call;
    Print("call, LNS_DATABASE_DIR set", devices, call);

    for (int i = 0; i < 2000; ++i)
        std::ofstream(lns.Folder() + "\\unrelated-" + std::to_string(i) + ".json") << "{}";
    Print("call, 2,000 unrelated files in the folder", devices, CallUs(o.property.Get()));
    lnsdb::ClearFaults();
    Print("call, an emptied fault list left behind", devices, CallUs(o.property.Get()));

    Print("put outside a transaction", devices, PutUs(o.property.Get()));

    // Another process's writes, each followed by the first call here.
    for (const char* value : {"0ABC", "0ABD", "0ABE"}) {
        std::string output;
        RunProgram(PeerProgram() + " write \"FCU " + std::to_string(devices / 2) + "\" UCPT_Xph " + value, output);
        start = Clock::now();
        RawHex(o.property.Get());
        Print((std::string("first call after another process's put ") + value).c_str(), devices, Us(start));
    }
    start = Clock::now();
    RawHex(o.property.Get());
    Print("the call after that", devices, Us(start));

    // Without LNS_DATABASE_DIR: the databases folder from the registry.
    std::string folder = RegistryDatabases();
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string name = "Bench" + std::to_string(GetCurrentProcessId());
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(Description(devices, name), {DeviceFolder()}), true);
    std::string file = lns.Folder() + "\\" + name + ".db";
    MoveFileA(file.c_str(), (folder + "\\" + name + ".db").c_str());
    SetEnvironmentVariableA("LNS_DATABASE_DIR", nullptr);
    {
        Opened r = Open(name, devices);
        Print("call, LNS_DATABASE_DIR not set (registry)", devices, CallUs(r.property.Get()));
    }
    DeleteFileA((folder + "\\" + name + ".db").c_str());
    SetEnvironmentVariableA("LNS_DATABASE_DIR", lns.Folder().c_str());
}

const int kRuns = 7;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void PrintMs(const std::string& what, double ms, double floor)
{
    std::printf("  %-62s %8.2f ms   ratio %6.2f\n", what.c_str(), ms, ms / floor);
}

// Milliseconds of a plug-in's open of network NAME up to its end, the median of kRuns; says so when
// it ends other than expected.
double OpenMs(const std::string& name, HRESULT expected)
{
    std::vector<double> ms;
    OpenOutcome outcome;
    for (int i = 0; i < kRuns; ++i) {
        Clock::time_point start = Clock::now();
        outcome = OpenNetwork(name);
        ms.push_back(Us(start) / 1000);
    }
    if (outcome.status != expected)
        std::printf("  (the open of %.40s ended with 0x%08lX: %s)\n", name.c_str(),
                    static_cast<unsigned long>(outcome.status), outcome.description.c_str());
    return Median(ms);
}

// Milliseconds of an lnshost run, the median of kRuns; says so when it ends with another exit code.
double LnshostMs(const std::string& args, int expected)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        std::string output;
        Clock::time_point start = Clock::now();
        int code = RunProgram("\"" + testsupport::ModuleDir() + "lnshost.exe\" " + args, output, 60000);
        ms.push_back(Us(start) / 1000);
        if (code != expected && i == 0)
            std::printf("  (lnshost %.60s ended with %d: %.200s)\n", args.c_str(), code, output.c_str());
    }
    return Median(ms);
}

void ObjectServerRefusals()
{
    std::printf("Refusals by the object server as a plug-in opens a network (median of %d runs):\n", kRuns);
    double floor = 0;
    {
        LnsFixture lns;
        floor = OpenMs("Test", S_OK);
        PrintMs("the good network \"Test\" opened (the floor)", floor, floor);
        PrintMs("a reserved name (CON)", OpenMs("CON", LNS_E_NOT_FOUND), floor);
        SetEnvironmentVariableA("LNS_DATABASE_DIR", (lns.Folder() + "\\missing").c_str());
        PrintMs("a missing databases folder", OpenMs("Test", LNS_E_DATABASE), floor);
    }
    const struct
    {
        const char* what;
        const char* sql;    // run on Test.db, or null
        const char* file;   // written instead
    } bad[] = {
        {"values missing", "DELETE FROM property_values WHERE idx = 24 AND device = (SELECT handle FROM devices WHERE name = 'FCU 11')",
         nullptr},
        {"subsystems in a loop", "UPDATE subsystems SET parent = (SELECT handle FROM subsystems WHERE name = 'Zone A') WHERE name = 'Floor 1'",
         nullptr},
        {"another schema version", "PRAGMA user_version = 7", nullptr},
        {"not a database", nullptr, "SQLite format 2, or rather not"},
    };
    for (const auto& b : bad) {
        LnsFixture lns;
        if (b.sql)
            EditDatabase(lns.DatabaseFile(), b.sql);
        else
            testsupport::WriteFile(lns.DatabaseFile(), b.file);
        PrintMs(std::string("a bad database: ") + b.what, OpenMs("Test", LNS_E_DATABASE), floor);
    }

    LnsFixture lns;
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(Description(5000, "Big"), {DeviceFolder()}), true);
    const double big = OpenMs("Big", S_OK);
    PrintMs("a good network of 5,000 devices opened (its floor)", big, big);
    EditDatabase(lns.Folder() + "\\Big.db",
                 "DELETE FROM property_values WHERE idx = 24 AND device = (SELECT handle FROM devices WHERE name = 'FCU 4999')");
    PrintMs("a bad database of 5,000 devices: values missing in the last", OpenMs("Big", LNS_E_DATABASE), big);
}

void LnshostRefusals()
{
    std::printf("Refusals by lnshost network create (median of %d runs):\n", kRuns);
    LnsFixture lns;
    testsupport::TempDir descriptions;
    auto create = [&descriptions](const char* name, const std::string& text) {
        testsupport::WriteFile(descriptions.File(name), text);
        return "network create \"" + descriptions.File(name) + "\" --force";
    };
    std::string deep = R"({"network": "Test", "subsystems": [)";
    for (int i = 0; i < 20000; ++i)
        deep += R"({"name": "S)" + std::to_string(i) + R"(", "subsystems": [)";
    deep += R"({"name": "Deepest"})";
    for (int i = 0; i <= 20000; ++i)
        deep += "]}";

    LnshostMs("network list", 0);   // the first start loads the program and its DLLs
    const double floor = LnshostMs("network list", 0);
    PrintMs("network list (the floor)", floor, floor);
    PrintMs("a good description created", LnshostMs(create("good.json", kTestNetwork), 0), floor);
    PrintMs("a device name holding \"/\"",
            LnshostMs(create("slash.json", R"({"network": "Test", "devices": [{"name": "Floor 1/FCU 11", "interface": "Ombrel1"}]})"), 1),
            floor);
    PrintMs("subsystems nested 20,000 deep", LnshostMs(create("deep.json", deep), 1), floor);
    PrintMs("a reserved network name (CON)", LnshostMs(create("con.json", R"({"network": "CON"})"), 1), floor);
    SetEnvironmentVariableA("LNS_DATABASE_DIR", (lns.Folder() + "\\missing\\deeper").c_str());
    PrintMs("a missing databases folder", LnshostMs(create("good.json", kTestNetwork), 1), floor);
}

} // namespace

int main()
{
    for (int devices : {3, 500, 5000})
        Run(devices);
    ObjectServerRefusals();
    LnshostRefusals();
    return 0;
}
