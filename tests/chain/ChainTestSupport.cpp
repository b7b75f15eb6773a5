/*
 * Builds a network database in a temporary folder, opens it through the COM object server, and
 * reads the stored file back, so a test can compare what it did through COM with what landed on
 * disk. Setup runs in a fixed order: interface files, then database, then COM, then the server's
 * objects from network down to subsystem. Readers such as Connections and Record load the file
 * anew at each call instead of asking the server. The counters at the end look up functions
 * exported by the server DLL in this process and return a fallback when they find none.
 */
#include "ChainTestSupport.h"

#include "FaultList.h"
#include "NetworkDescription.h"
#include "NetworkJson.h"
#include "NetworkStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace chaintest {

namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence changes, and text without a match comes back as it was, with no
    // error.
    const size_t at = text.find(from);
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

void WriteVariants(const std::string& folder)
{
    const std::string ombrel = testsupport::ReadFile(testsupport::ModuleDir() + "devices\\Ombrel1.xif");
    // A failed ASSERT leaves only this function; the constructor that called it goes on.
    ASSERT_FALSE(ombrel.empty());
    const std::string program = "program 9F0A3C1200010401";
    testsupport::WriteFile(folder + "\\NoXsc.xif",
                           Replace(Replace(ombrel, program, "program 9F0A3C1200010402"), "nv nviXsc in SNVT_temp_p", "# no nviXsc"));
    testsupport::WriteFile(folder + "\\LowerCase.xif", Replace(ombrel, program, "program 9f0a3c1200010401"));
    testsupport::WriteFile(folder + "\\Renamed.xif",
                           Replace(Replace(ombrel, program, "program 9F0A3C1200010403"), "cp UCPT_Tandrel ", "cp UCPT_MsRole "));
    // Joins the text before the second block to the text from the first "nv " on, which drops
    // whatever stands between them.
    const size_t blockAt = ombrel.find("block RoomController");
    const size_t nvAt = ombrel.find("nv ");
    testsupport::WriteFile(folder + "\\OneBlock.xif",
                           Replace(ombrel.substr(0, blockAt), program, "program 9F0A3C1200010404") + ombrel.substr(nvAt));
}

_variant_t Name(const char* name)
{
    // A string variant makes get_Item look up by name; the 1L used for the system looks up by
    // number.
    return _variant_t(name);
}

std::string Link(lnsdb::Network& net, const lnsdb::NvLink& link)
{
    return net.GetDevice(link.output.device).name + "." + net.Variable(link.output).name + ">" +
           net.GetDevice(link.input.device).name + "." + net.Variable(link.input).name;
}

} // namespace

ChainNetwork::ChainNetwork(const std::string& description)
{
    // The variable holds for the whole process, so two networks alive at once would share it, and
    // the first one destroyed removes it for both.
    SetEnvironmentVariableA("LNS_DATABASE_DIR", m_dir.Path().c_str());
    // Must come before NetworkFromDescription, which searches this folder too for interfaces such
    // as LowerCase.
    WriteVariants(m_dir.Path());
    lnsdb::CreateNetwork(lnsdb::NetworkFromDescription(description, {testsupport::ModuleDir() + "devices", m_dir.Path()}), false);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    LcaNetworksPtr spNetworks;
    LcaSystemsPtr spSystems;
    const HRESULT hr = m_server.CreateInstance(CLSID_ObjectServer, nullptr, CLSCTX_INPROC_SERVER);
    // CreateInstance reports failure only by its return value, so it is turned into an exception
    // here, before m_server is used.
    if (FAILED(hr))
        AfxThrowComError(hr, nullptr, IID_NULL);
    ComCall(m_server, &LcaObjectServer::Open);
    ComCall(m_server, &LcaObjectServer::get_Networks, &spNetworks);
    ComCall(spNetworks, &LcaNetworks::get_Item, Name("Chain"), &m_network);
    ComCall(m_network, &LcaNetwork::Open);
    ComCall(m_network, &LcaNetwork::get_Systems, &spSystems);
    ComCall(spSystems, &LcaSystems::get_Item, _variant_t(1L), &m_system);
    ComCall(m_system, &LcaSystem::Open);
    ComCall(m_system, &LcaSystem::get_Subsystems, &m_subsystems);
    // Device() searches this subsystem, so devices that the description puts in no subsystem are
    // found by name as well.
    ComCall(m_subsystems, &LcaSubsystems::get_Item, Name("All"), &m_all);
}

ChainNetwork::~ChainNetwork()
{
    // Faults are kept outside this object and would carry over into the next test.
    lnsdb::ClearFaults();
    // Members are destroyed only after this body ends, so the COM pointers are released by hand
    // before CoUninitialize.
    m_all = nullptr;
    m_subsystems = nullptr;
    m_system = nullptr;
    m_network = nullptr;
    m_server = nullptr;
    CoUninitialize();
    SetEnvironmentVariableA("LNS_DATABASE_DIR", nullptr);
}

std::unique_ptr<CLnsNodeTree> ChainNetwork::NewTree(const char* launchingDevice)
{
    auto tree = std::make_unique<CLnsNodeTree>();
    tree->m_LcaAllSubsystem = m_all;
    ComCall(m_all, &LcaSubsystem::get_Subsystems, &tree->m_LcaAllSubsystems);
    tree->m_LcaSubsystems = m_subsystems;
    // The tree takes its program ID from this device, and that ID decides which devices count as
    // nodes.
    ComCall(Device(launchingDevice), &LcaAppDevice::get_ProgramId, tree->m_bstrProgramId.GetAddress());
    return tree;
}

LcaAppDevicePtr ChainNetwork::Device(const char* name)
{
    LcaAppDevicesPtr spDevices;
    LcaAppDevicePtr spDevice;
    ComCall(m_all, &LcaSubsystem::get_AppDevices, &spDevices);
    ComCall(spDevices, &LcaAppDevices::get_Item, Name(name), &spDevice);
    return spDevice;
}

LcaNetworkVariablePtr ChainNetwork::Variable(const char* device, const char* name)
{
    LcaInterfacePtr spInterface;
    LcaNetworkVariablesPtr spVariables;
    LcaNetworkVariablePtr spVariable;
    ComCall(Device(device), &LcaAppDevice::get_Interface, &spInterface);
    ComCall(spInterface, &LcaInterface::get_NetworkVariables, &spVariables);
    ComCall(spVariables, &LcaNetworkVariables::get_Item, Name(name), &spVariable);
    return spVariable;
}

LONG ChainNetwork::Handle(const char* device)
{
    LONG lHandle = 0;
    ComCall(Device(device), &LcaAppDevice::get_Handle, &lHandle);
    return lHandle;
}

lnsdb::Network ChainNetwork::Database() const
{
    // The result is a private copy: changing it leaves the file alone until it is passed to
    // CreateNetwork.
    lnsdb::Network net = lnsdb::LoadNetworkFile(m_dir.File("Chain.db"));
    net.Reindex();
    return net;
}

std::set<std::string> ChainNetwork::Connections() const
{
    lnsdb::Network net = Database();
    // A set ignores the stored order and merges equal links, so a duplicate connection does not
    // show here.
    std::set<std::string> links;
    for (const lnsdb::NvLink& link : net.connections)
        links.insert(Link(net, link));
    return links;
}

std::set<std::string> ChainNetwork::Targets() const
{
    lnsdb::Network net = Database();
    std::set<std::string> links;
    for (const lnsdb::NvLink& link : net.targets)
        links.insert(Link(net, link));
    return links;
}

std::string ChainNetwork::Record(const char* device) const
{
    lnsdb::Network net = Database();
    // The first extension of this name decides; a record with empty text gives "", which differs
    // from "(none)".
    for (const auto& [name, value] : net.GetDevice(net.FindDeviceByName(device)).extensions)
        if (name == "___TandrelChainData___")
            return value.kind == lnsdb::ExtensionValue::Kind::Text ? value.text : "(not text)";
    return "(none)";
}

std::string ChainNetwork::RoleHex(const char* device, const char* typeName) const
{
    lnsdb::Network net = Database();
    const lnsdb::AppDevice& found = net.GetDevice(net.FindDeviceByName(device));
    // Property i of the block describes value i of the device. Index 1 is the second block, so
    // at() throws for a device without one, such as OneBlock.
    const std::vector<devfile::ConfigPropertyDef>& properties = net.InterfaceOf(found).blocks.at(1).properties;
    for (size_t i = 0; i < properties.size(); ++i)
        if (properties[i].typeName == typeName)
            return devfile::ToHex(found.values.at(1).at(i));
    return "(no such property)";
}

void ChainNetwork::Fail(const char* call, const char* object, bool once)
{
    lnsdb::Fault fault;
    fault.call = call;
    fault.object = object;
    fault.status = E_FAIL;
    fault.description = "Injected";
    fault.once = once;
    lnsdb::AddFault(fault);
}

void ChainNetwork::ClearFaults()
{
    lnsdb::ClearFaults();
}

CNodeItem* ChainTest::Node(const char* name)
{
    // The record belongs to the tree, and the pointer is null when the tree can make none.
    return tree->GetNodeByHandle(net.Handle(name));
}

CNodeChain ChainTest::Nodes(std::initializer_list<const char*> names)
{
    CNodeChain nodes;
    for (const char* name : names)
        nodes.push_back(Node(name));
    return nodes;
}

std::string ChainTest::Text(std::initializer_list<const char*> names)
{
    std::string text;
    for (const char* name : names)
        text += (text.empty() ? "" : "|") + std::to_string(net.Handle(name));
    return text;
}

namespace {

HMODULE ServerDll()
{
    // This neither loads the DLL nor holds a reference to it.
    return GetModuleHandleA("LcaObjectServer.dll");
}

} // namespace

long CallCount(const char* call)
{
    using CountFn = long(WINAPI*)(const char*);
    auto pfn = reinterpret_cast<CountFn>(reinterpret_cast<void*>(GetProcAddress(ServerDll(), "LnsCallCount")));
    return pfn ? pfn(call) : -1;
}

void ResetCallCounts()
{
    using ResetFn = void(WINAPI*)();
    auto pfn = reinterpret_cast<ResetFn>(reinterpret_cast<void*>(GetProcAddress(ServerDll(), "LnsResetCallCounts")));
    if (pfn)
        pfn();
}

long LiveObjects()
{
    using LiveFn = long(WINAPI*)();
    auto pfn = reinterpret_cast<LiveFn>(reinterpret_cast<void*>(GetProcAddress(ServerDll(), "LnsLiveObjects")));
    return pfn ? pfn() : -1;
}

std::string CallCounts()
{
    using CountsFn = int(WINAPI*)(char*, int);
    auto pfn = reinterpret_cast<CountsFn>(reinterpret_cast<void*>(GetProcAddress(ServerDll(), "LnsCallCounts")));
    if (!pfn)
        return std::string();
    // The first call asks for the size, which includes the closing zero; the resize below drops
    // that zero again.
    std::string text(static_cast<size_t>(pfn(nullptr, 0)), '\0');
    pfn(&text[0], static_cast<int>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

long TotalCalls()
{
    long total = 0;
    const std::string text = CallCounts();
    // Each "=" is followed by a count, and strtol stops at the line end: "a=3" and "b=4" on two
    // lines give 7.
    for (size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1))
        total += std::strtol(text.c_str() + at + 1, nullptr, 10);
    return total;
}

} // namespace chaintest
