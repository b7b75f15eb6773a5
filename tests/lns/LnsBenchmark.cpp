// Benchmark of the object server (a program, not a test). Prints, for networks of 3, 500 and 5,000
// devices: the cost of one ordinary call (a raw value read) with LNS_DATABASE_DIR, without it (the
// folder from the registry) and with 2,000 unrelated files in the folder; one put outside a
// transaction; and the first call after another process's change. Ratios are against the call cost
// of the 3-device network with LNS_DATABASE_DIR, measured in the same run.
#include "LnsTestSupport.h"

#include "FaultList.h"
#include "NetworkDescription.h"
#include "NetworkStore.h"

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

} // namespace

int main()
{
    for (int devices : {3, 500, 5000})
        Run(devices);
    return 0;
}
