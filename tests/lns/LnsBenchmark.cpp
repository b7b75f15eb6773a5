// Benchmark of the object server (a program, not a test): creates networks of 500 and 5,000 devices,
// and reports the time to open each, to read one device's 25 configuration properties, and of lookups
// by name and by handle, with the call counts of the read.
#include "LnsTestSupport.h"

#include "NetworkDescription.h"
#include "NetworkStore.h"

#include <chrono>
#include <cstdio>

using namespace lnstest;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

std::string Description(int devices)
{
    std::string text = R"({"network": "Test", "system": "TestSys", "subsystems": [)";
    for (int floor = 0; floor < devices / 100; ++floor) {
        text += std::string(floor ? "," : "") + R"({"name": "Floor )" + std::to_string(floor) + R"(", "devices": [)";
        for (int i = 0; i < 100; ++i)
            text += std::string(i ? "," : "") + R"({"name": "FCU )" + std::to_string(floor * 100 + i) + R"(", "interface": "Ombrel1"})";
        text += "]}";
    }
    return text + "]}";
}


void Run(int devices)
{
    LnsFixture lns;   // the small test network, replaced below
    Clock::time_point start = Clock::now();
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(Description(devices), {DeviceFolder()}), true);
    double create = Ms(start);
    std::string file = testsupport::ReadFile(lns.DatabaseFile());

    start = Clock::now();
    lns.OpenAll();
    double open = Ms(start);

    auto reset = reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("LcaObjectServer.dll"), "LnsResetCallCounts")));
    auto counts = reinterpret_cast<int(WINAPI*)(char*, int)>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("LcaObjectServer.dll"), "LnsCallCounts")));
    reset();
    std::string floor = "Floor " + std::to_string(devices / 100 - 1);
    std::string name = "FCU " + std::to_string(devices - 37);
    start = Clock::now();
    ComPtr<LcaSubsystem> subsystem;
    ComPtr<LcaAppDevices> appDevices;
    ComPtr<LcaAppDevice> device;
    ComPtr<LcaInterface> iface;
    ComPtr<LcaFunctionalBlocks> blocks;
    ComPtr<LcaFunctionalBlock> block;
    ComPtr<LcaConfigProperties> properties;
    lns.subsystems->get_Item(MakeText(floor.c_str()), &subsystem);
    subsystem->get_AppDevices(&appDevices);
    appDevices->get_Item(MakeText(name.c_str()), &device);
    device->get_Interface(&iface);
    iface->get_FunctionalBlocks(&blocks);
    blocks->get_Item(MakeIndex(2), &block);
    block->get_ConfigProperties(&properties);
    long count = 0;
    properties->get_Count(&count);
    int read = 0;
    for (long i = 1; i <= count; ++i) {
        ComPtr<LcaConfigProperty> property;
        Var raw;
        if (properties->get_Item(MakeIndex(i), &property) == S_OK && property->get_RawValue(&raw.v) == S_OK)
            ++read;
    }
    double readAll = Ms(start);
    std::string calls(static_cast<std::size_t>(counts(nullptr, 0)), '\0');
    counts(&calls[0], static_cast<int>(calls.size()));

    ComPtr<LcaAppDevices> every;
    lns.all->get_AppDevices(&every);
    const int lookups = 2000;
    start = Clock::now();
    for (int i = 0; i < lookups; ++i) {
        ComPtr<LcaAppDevice> d;
        std::string n = "FCU " + std::to_string((i * 7919) % devices);
        every->get_Item(MakeText(n.c_str()), &d);
    }
    double byName = Ms(start) * 1000.0 / lookups;
    long handle = 0;
    device->get_Handle(&handle);
    start = Clock::now();
    for (int i = 0; i < lookups; ++i) {
        ComPtr<LcaAppDevice> d;
        every->ItemByHandle(handle, &d);
    }
    double byHandle = Ms(start) * 1000.0 / lookups;

    std::printf("%d devices: database %u bytes, created in %.0f ms\n", devices, static_cast<unsigned>(file.size()), create);
    std::printf("  open (server, network, system, \"All\"): %.1f ms\n", open);
    std::printf("  read %d of %ld properties of %s in %s: %.2f ms\n", read, count, name.c_str(), floor.c_str(), readAll);
    std::printf("  lookup in \"All\" by name: %.1f us, by handle: %.1f us\n", byName, byHandle);
    std::printf("  calls of the read:\n%s", calls.c_str());
}

} // namespace

int main()
{
    Run(500);
    Run(5000);
    return 0;
}
