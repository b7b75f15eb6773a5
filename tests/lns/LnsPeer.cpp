// A second process on a test network, through the registered object server:
//   lns_peer read DEVICE PROPERTY           prints the raw value as hex
//   lns_peer write DEVICE PROPERTY HEX      writes a raw value
//   lns_peer loop                           commits a counter into UCPT_Tandrel of every device, forever,
//                                           from the last device's value on
//   lns_peer puts                           the same without a transaction, one put after another
//   lns_peer fill PROPERTY TAG              puts TAG,index (hex byte, device index) into PROPERTY of every device
//   lns_peer cancelled                      cancels a write of FFFF into FCU index 1's UCPT_Xph, then commits
//                                           a counter there, forever
//   lns_peer register TEMPLATE XIF APP      adds a device template, imports an interface file into it and
//                                           adds a component application to it
// The network is "Test" in LNS_DATABASE_DIR. A COM error prints "error 0xCODE: DESCRIPTION", exit 1.
#include "LcaObjectServer.h"

#include <wrl/client.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// Drives the object server from a separate process, so that tests can watch changes cross process
// boundaries. main sets up COM and calls Run, which opens the network through Peer and carries out
// one command; properties are reached through Peer::Property, and values travel as VARIANTs built
// by Key, Index and Raw. Failed COM calls become a ComFailure in Check, which main prints as the
// error line, with exit code 1.
struct ComFailure : std::runtime_error
{
    ComFailure(HRESULT hr, const std::string& text) : std::runtime_error(text), status(hr) {}
    HRESULT status;
};

// Converts to the ANSI code page and frees the BSTR, so the caller must own it and not use it
// afterwards. Null gives an empty string.
std::string Narrow(BSTR text)
{
    if (!text)
        return {};
    int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length counts the terminating null: "FCU" gives 4, so the string gets 3 characters.
    std::string result(static_cast<std::size_t>(length - 1), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &result[0], length, nullptr, nullptr);
    SysFreeString(text);
    return result;
}

// Fetches the description from the thread's COM error object, so it has to run before another COM
// call replaces that object. Without one, the exception text is empty. Success codes other than
// S_OK pass as well.
void Check(HRESULT hr)
{
    if (SUCCEEDED(hr))
        return;
    IErrorInfo* info = nullptr;
    BSTR description = nullptr;
    if (GetErrorInfo(0, &info) == S_OK && info) {
        info->GetDescription(&description);
        info->Release();
    }
    throw ComFailure(hr, Narrow(description));
}

// The caller owns the returned string and releases it with VariantClear. Each char is widened on
// its own, without a code page, which suits plain ASCII names.
VARIANT Key(const char* name)
{
    VARIANT v;
    VariantInit(&v);
    std::wstring wide(name, name + strlen(name));
    V_VT(&v) = VT_BSTR;
    V_BSTR(&v) = SysAllocString(wide.c_str());
    return v;
}

VARIANT Index(long i)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_I4;
    V_I4(&v) = i;
    return v;
}

// Opens network "Test" down to its device collection in the constructor, so an existing Peer is
// ready for use. A step that fails throws, and no Peer comes into being.
class Peer
{
public:
    Peer()
    {
        Check(CoCreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER, IID_LcaObjectServer,
                               reinterpret_cast<void**>(m_server.GetAddressOf())));
        Check(m_server->Open());
        ComPtr<LcaNetworks> networks;
        ComPtr<LcaSystems> systems;
        ComPtr<LcaSubsystems> subsystems;
        Check(m_server->get_Networks(&networks));
        VARIANT name = Key("Test");
        Check(networks->get_Item(name, &m_network));
        VariantClear(&name);
        Check(m_network->Open());
        Check(m_network->get_Systems(&systems));
        Check(systems->get_Item(Index(1), &m_system));
        Check(m_system->Open());
        Check(m_system->get_Subsystems(&subsystems));
        // The device collection is taken from subsystem "All", and the index loops in Run count
        // over it.
        VARIANT all = Key("All");
        ComPtr<LcaSubsystem> allSubsystem;
        Check(subsystems->get_Item(all, &allSubsystem));
        VariantClear(&all);
        Check(allSubsystem->get_AppDevices(&m_devices));
    }

    // Walks from the device to its second functional block and looks the property up there. The
    // device VARIANT stays the caller's to clear.
    ComPtr<LcaConfigProperty> Property(VARIANT device, const char* type)
    {
        ComPtr<LcaAppDevice> d;
        ComPtr<LcaInterface> iface;
        ComPtr<LcaFunctionalBlocks> blocks;
        ComPtr<LcaFunctionalBlock> block;
        ComPtr<LcaConfigProperties> properties;
        ComPtr<LcaConfigProperty> property;
        Check(m_devices->get_Item(device, &d));
        Check(d->get_Interface(&iface));
        Check(iface->get_FunctionalBlocks(&blocks));
        Check(blocks->get_Item(Index(2), &block));
        Check(block->get_ConfigProperties(&properties));
        VARIANT key = Key(type);
        // The result is kept until the key is cleared, because Check may throw.
        HRESULT hr = properties->get_Item(key, &property);
        VariantClear(&key);
        Check(hr);
        return property;
    }

    long DeviceCount()
    {
        long count = 0;
        Check(m_devices->get_Count(&count));
        return count;
    }

    // Borrowed pointer without an added reference, valid while the Peer lives.
    LcaSystem* System() { return m_system.Get(); }

    // UCPT_Tandrel of the device at an index, as a number.
    unsigned Counter(long index)
    {
        VARIANT value;
        VariantInit(&value);
        Check(Property(Index(index), "UCPT_Tandrel")->get_RawValue(&value));
        unsigned char* data = nullptr;
        SafeArrayAccessData(V_ARRAY(&value), reinterpret_cast<void**>(&data));
        // High byte first: bytes 01 F4 give 0x01F4, which is 500.
        unsigned counter = static_cast<unsigned>(data[0] << 8 | data[1]);
        SafeArrayUnaccessData(V_ARRAY(&value));
        VariantClear(&value);
        return counter;
    }

private:
    ComPtr<LcaObjectServer> m_server;
    ComPtr<LcaNetwork> m_network;
    ComPtr<LcaSystem> m_system;
    ComPtr<LcaAppDevices> m_devices;
};

// Copies the bytes into a new one-dimensional byte array with lower bound 0; VariantClear on the
// result frees it.
VARIANT Raw(const std::vector<unsigned char>& bytes)
{
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_ARRAY | VT_UI1;
    V_ARRAY(&v) = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    void* data = nullptr;
    SafeArrayAccessData(V_ARRAY(&v), &data);
    memcpy(data, bytes.data(), bytes.size());
    SafeArrayUnaccessData(V_ARRAY(&v));
    return v;
}

int Run(int argc, char** argv)
{
    std::string command = argc > 1 ? argv[1] : "";
    // The network is opened before the command is looked at, so a failed open ends with exit code
    // 1 even when the arguments are wrong.
    Peer peer;
    if (command == "read" && argc == 4) {
        VARIANT device = Key(argv[2]);
        VARIANT value;
        VariantInit(&value);
        Check(peer.Property(device, argv[3])->get_RawValue(&value));
        VariantClear(&device);
        unsigned char* data = nullptr;
        SafeArrayAccessData(V_ARRAY(&value), reinterpret_cast<void**>(&data));
        for (ULONG i = 0; i < V_ARRAY(&value)->rgsabound[0].cElements; ++i)
            std::printf("%02X", data[i]);
        SafeArrayUnaccessData(V_ARRAY(&value));
        VariantClear(&value);
        std::printf("\n");
        return 0;
    }
    if (command == "write" && argc == 5) {
        std::string hex = argv[4];
        std::vector<unsigned char> bytes;
        // Takes two digits per byte: "0ABC" becomes 0A BC. A single digit left at the end is
        // ignored.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
        VARIANT device = Key(argv[2]);
        VARIANT raw = Raw(bytes);
        HRESULT hr = peer.Property(device, argv[3])->put_RawValue(raw);
        VariantClear(&device);
        VariantClear(&raw);
        Check(hr);
        return 0;
    }
    if (command == "loop") {
        long count = peer.DeviceCount();
        // Continues after the value of the last device. Only the low 16 bits are stored, so 65536
        // is written as 0000.
        for (unsigned n = peer.Counter(count) + 1;; ++n) {
            Check(peer.System()->StartTransaction());
            for (long i = 1; i <= count; ++i) {
                VARIANT raw = Raw({static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)});
                Check(peer.Property(Index(i), "UCPT_Tandrel")->put_RawValue(raw));
                VariantClear(&raw);
            }
            Check(peer.System()->CommitTransaction());
            std::printf("committed %u\n", n);
            // Flushed per commit, since output to a pipe is otherwise held back in the buffer.
            std::fflush(stdout);
        }
    }
    if (command == "puts") {
        long count = peer.DeviceCount();
        // The last device is written last in each round, so its value marks the last complete one:
        // stopped after putting 8 into the first of three devices, the third still holds 7 and the
        // next start resumes with 8.
        for (unsigned n = peer.Counter(count) + 1;; ++n)
            for (long i = 1; i <= count; ++i) {
                VARIANT raw = Raw({static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)});
                HRESULT hr = peer.Property(Index(i), "UCPT_Tandrel")->put_RawValue(raw);
                VariantClear(&raw);
                Check(hr);
            }
    }
    if (command == "fill" && argc == 4) {
        long count = peer.DeviceCount();
        unsigned char tag = static_cast<unsigned char>(std::stoul(argv[3], nullptr, 16));
        for (long i = 1; i <= count; ++i) {
            // With tag A5, device 3 gets A5 03, so a value shows both the run and the device it
            // was meant for.
            VARIANT raw = Raw({tag, static_cast<unsigned char>(i)});
            HRESULT hr = peer.Property(Index(i), argv[2])->put_RawValue(raw);
            VariantClear(&raw);
            Check(hr);
        }
        return 0;
    }
    if (command == "register" && argc == 5) {
        ComPtr<LcaTemplateLibrary> library;
        ComPtr<LcaDeviceTemplates> templates;
        ComPtr<LcaDeviceTemplate> added;
        ComPtr<LcaComponentApps> apps;
        ComPtr<LcaComponentApp> app;
        VARIANT name = Key(argv[2]), path = Key(argv[3]), appName = Key(argv[4]), progId = Key("Peer.Action");
        Check(peer.System()->get_TemplateLibrary(&library));
        Check(library->get_DeviceTemplates(&templates));
        // Add has to come first: the import and the component application both work on the
        // template it returns.
        Check(templates->Add(V_BSTR(&name), 1, &added));
        Check(added->Import(V_BSTR(&path)));
        Check(added->get_ComponentApps(&apps));
        Check(apps->Add(V_BSTR(&appName), V_BSTR(&progId), 7, &app));
        for (VARIANT* v : {&name, &path, &appName, &progId})
            VariantClear(v);
        return 0;
    }
    if (command == "cancelled") {
        // Fetched once and used across all transactions, cancelled and committed alike.
        ComPtr<LcaConfigProperty> xph = peer.Property(Index(1), "UCPT_Xph");
        for (unsigned n = 1;; ++n) {
            VARIANT never = Raw({0xFF, 0xFF});
            VARIANT raw = Raw({static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)});
            short status = 0;
            Check(peer.System()->StartTransaction());
            Check(xph->put_RawValue(never));
            // Holds the uncommitted FFFF for a moment, giving other processes time to read during
            // the open transaction.
            Sleep(1);
            Check(peer.System()->CancelTransaction(&status));
            Check(peer.System()->StartTransaction());
            Check(xph->put_RawValue(raw));
            Check(peer.System()->CommitTransaction());
            VariantClear(&never);
            VariantClear(&raw);
        }
    }
    std::fprintf(stderr, "usage: lns_peer read DEVICE PROPERTY | write DEVICE PROPERTY HEX | loop | puts | fill PROPERTY TAG"
                         " | cancelled | register TEMPLATE XIF APP\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int code = 1;
    try {
        // Peer is local to Run, so its interfaces are released on return or throw, before
        // CoUninitialize.
        code = Run(argc, argv);
    } catch (const ComFailure& e) {
        std::printf("error 0x%08lX: %s\n", static_cast<unsigned long>(e.status), e.what());
    }
    CoUninitialize();
    return code;
}
