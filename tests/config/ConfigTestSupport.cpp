/*
 * Prepares a network database with known property values, puts a document on it, with page views
 * on request, and drives that document through its dispatch interface as an automation client
 * would. DocumentFixture writes the database before it creates the document; a test then calls
 * Open, Configure and Apply in that order. Stored and StoredAll read the database afresh, so they
 * show what has been written and not what the document holds in memory. MessageBoxWatcher answers
 * message boxes from a thread of its own, because a modal box blocks the test's thread until it is
 * closed.
 */
#include "ConfigTestSupport.h"

#include "CAppStrings.h"
#include "CConfiguration.h"
#include "CControlTabsView.h"
#include "CFanControlSettings.h"
#include "CHeatCoolGraph.h"
#include "CLogFile.h"
#include "CMainTabView.h"
#include "COmbrelPlugInApp.h"
#include "COutsideTempInfluence.h"
#include "CSetpointCorrection.h"
#include "CSwitchDiffNightView.h"
#include "NetworkJson.h"
#include "NetworkStore.h"

#include <gtest/gtest.h>

// The program's application, log and text table, defined by the program itself.
COmbrelPlugInApp theApp;
CLogFile g_LogFile;
CAppStrings g_AppStrings;

namespace configtest {

_variant_t RawOf(std::initializer_list<BYTE> bytes, LONG lLowerBound)
{
    SAFEARRAYBOUND bound{ULONG(bytes.size()), lLowerBound};
    _variant_t raw;
    V_ARRAY(&raw) = SafeArrayCreate(VT_UI1, 1, &bound);
    // With the type set, the variant owns the array and destroys it with itself.
    V_VT(&raw) = VT_ARRAY | VT_UI1;
    // Element indices start at the lower bound, not at zero: three bytes with a lower bound of 1
    // go to indices 1, 2 and 3.
    LONG i = lLowerBound;
    for (BYTE b : bytes) {
        SafeArrayPutElement(V_ARRAY(&raw), &i, &b);
        ++i;
    }
    return raw;
}

// Any variant other than a byte array, or one with a null array, gives an empty vector, so callers
// can compare the result without checking the type first.
std::vector<BYTE> BytesOf(const VARIANT& raw)
{
    std::vector<BYTE> bytes;
    if (V_VT(&raw) != (VT_ARRAY | VT_UI1) || !V_ARRAY(&raw))
        return bytes;
    // These starting values describe an empty range, so the loop does not run if the bounds cannot
    // be read.
    LONG lLower = 0, lUpper = -1;
    SafeArrayGetLBound(V_ARRAY(&raw), 1, &lLower);
    SafeArrayGetUBound(V_ARRAY(&raw), 1, &lUpper);
    for (LONG i = lLower; i <= lUpper; ++i) {
        BYTE b = 0;
        SafeArrayGetElement(V_ARRAY(&raw), &i, &b);
        bytes.push_back(b);
    }
    return bytes;
}

// The thread starts during member initialisation, so the members that Run uses have to be declared
// ahead of m_thread.
MessageBoxWatcher::MessageBoxWatcher() : m_thread([this] { Run(); })
{
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    // The flag must be set before the join, because Run leaves its loops only when it sees it.
    m_bStop = true;
    m_thread.join();
}

std::vector<std::string> MessageBoxWatcher::Texts()
{
    // The copy is made under the lock, so the caller can go through it while the watcher adds
    // further texts.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_texts;
}

namespace {

// A visible message box "Plug-In" of this process. FindWindowEx reads the captions without sending
// messages, so the watcher never waits for the test's thread.
HWND FindOwnPlugInBox()
{
    HWND hBox = nullptr;
    // Each search continues behind the previous hit, so a box with the same caption in another
    // process, such as BoxProbe's, is passed over and does not end the search.
    while ((hBox = ::FindWindowExA(nullptr, hBox, "#32770", "Plug-In")) != nullptr) {
        DWORD dwProcess = 0;
        ::GetWindowThreadProcessId(hBox, &dwProcess);
        if (dwProcess == ::GetCurrentProcessId() && ::IsWindowVisible(hBox))
            return hBox;
    }
    return nullptr;
}

} // namespace

void MessageBoxWatcher::Run()
{
    while (!m_bStop) {
        HWND hBox = FindOwnPlugInBox();
        if (hBox) {
            // Text beyond 511 characters is cut off.
            char text[512] = "";
            GetDlgItemTextA(hBox, 0xFFFF, text, sizeof text);
            {
                // The text is recorded before the box is told to close, so a test that continues
                // after its box finds it in Texts().
                std::lock_guard<std::mutex> lock(m_mutex);
                m_texts.push_back(text);
            }
            // Waiting until the window has gone keeps the same box from being found and recorded
            // twice. The stop flag ends this wait as well, so the destructor's join is not held up
            // by a box that stays open.
            PostMessageA(hBox, WM_COMMAND, IDOK, 0);
            while (!m_bStop && IsWindow(hBox))
                Sleep(5);
        }
        Sleep(5);
    }
}

LogCapture::LogCapture() : m_log(new CLogFile)
{
    m_log->Start(m_dir.File("log.txt").c_str());
}

LogCapture::~LogCapture()
{
    // Ends the log while the other members, m_dir among them, still exist.
    m_log.reset();
}

std::string LogCapture::Text() const
{
    return testsupport::ReadFile(m_dir.File("log.txt"));
}

std::string PathOf(const char* network, const char* system, const char* subsystem, const char* device)
{
    // For example "LcaNetwork:Test//LcaSystem:TestSys//LcaSubsystem:Floor 1//LcaAppDevice:FCU 11".
    return std::string("LcaNetwork:") + network + "//LcaSystem:" + system + "//LcaSubsystem:" + subsystem +
           "//LcaAppDevice:" + device;
}

// Property type names with raw values in hex. No two entries share a value, so a value that ends
// up in the wrong property shows in a comparison. The scale differs by property: UCPT_XsdReheat
// 0096 is 150 hundredths, or 1.50 K, while the first byte of UCPT_VentSwPoint1 2D01 is 45 half
// percents, or 22.5 %.
const std::pair<const char*, const char*> kDistinctValues[25] = {
    {"SCPT_49", "0A0B"},
    {"SCPT_60", "092E09F60B220866079E0672"},
    {"SCPT_17", "0102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F"},
    {"SCPT_64", "002D"},
    {"SCPT_27", "01C2"},
    {"UCPT_VentStDelay", "0046"},
    {"UCPT_VentSwPoint0", "1601"},
    {"UCPT_VentSwPoint1", "2D01"},
    {"UCPT_VentSwPoint2", "4201"},
    {"UCPT_Tandrel", "0C0D"},
    {"UCPT_ApplCase", "9880"},
    {"UCPT_XshFrost", "0352"},
    {"UCPT_YminComfort", "03E8"},
    {"UCPT_XsRange", "0023"},
    {"UCPT_Xph", "00C8"},
    {"UCPT_Tnh", "0BB8"},
    {"UCPT_Xpc", "00FA"},
    {"UCPT_Tnc", "0960"},
    {"UCPT_TaFP", "0A28"},
    {"UCPT_TaF1", "0DAC"},
    {"UCPT_TadXs", "0064"},
    {"UCPT_Yfh", "4E20"},
    {"UCPT_Yfc", "4650"},
    {"UCPT_XsdReheat", "0096"},
    {"UCPT_HCDelay", "0258"},
};

namespace {

// The properties of a device's second block and their values.
struct BlockValues
{
    // Definitions and values run in step: values[i] belongs to defs[i]. Both are references, so
    // the network given to ValuesOf must outlive this object.
    const std::vector<devfile::ConfigPropertyDef>& defs;
    std::vector<devfile::Bytes>& values;
};

BlockValues ValuesOf(lnsdb::Network& network, const char* device)
{
    network.Reindex();
    lnsdb::AppDevice& d = network.GetDevice(network.FindDeviceByName(device));
    return {network.InterfaceOf(d).blocks[1].properties, d.values[1]};
}

} // namespace

DocumentFixture::DocumentFixture() : DocumentFixture(true)
{
}

DocumentFixture::DocumentFixture(bool bWithViews)
{
    lnsdb::Network network = ReadDatabase();
    for (const char* device : {"FCU 11", "PELL 21"}) {
        BlockValues block = ValuesOf(network, device);
        // Properties without an entry in kDistinctValues keep the value read from the database.
        for (std::size_t i = 0; i < block.defs.size(); ++i)
            for (const auto& value : kDistinctValues)
                if (block.defs[i].typeName == value.first)
                    block.values[i] = devfile::FromHex(value.second);
    }
    lnsdb::CreateNetwork(network, true);

    // The text table is shared by the whole program and loaded once; after a failed load the next
    // fixture tries again.
    static bool s_bLoaded = false;
    if (!s_bLoaded)
        s_bLoaded = g_AppStrings.Load((testsupport::ModuleDir() + "ombrel").c_str());
    doc = new COmbrelPluginDoc;
    // Without views of its own the fixture leaves m_views empty, and a test can join its own page
    // windows to the document.
    if (!bWithViews)
        return;
    m_views = {new CMainTabView, new CControlTabsView, heatCool = new CHeatCoolGraph,
               switchDiff = new CSwitchDiffNightView, setpointCorrection = new CSetpointCorrection,
               outsideTemp = new COutsideTempInfluence, fan = new CFanControlSettings,
               configuration = new CConfiguration};
    for (CView* pView : m_views)
        doc->AddView(pView);
}

DocumentFixture::~DocumentFixture()
{
    // The views go first, while the document they were added to still exists.
    for (CView* pView : m_views)
        delete pView;
    delete doc;
}

namespace {

DispatchError Invoke(CCmdTarget* pTarget, DISPID dispid, WORD wFlags, std::vector<_variant_t> args)
{
    // Arguments travel in reverse order.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    // Automation expects the new value of a property put as a named argument with this id; a
    // method call passes no named arguments.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), wFlags == DISPATCH_PROPERTYPUT ? &named : nullptr, UINT(reversed.size()),
                      wFlags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    EXCEPINFO info{};
    _variant_t result;
    const HRESULT hr = pTarget->GetIDispatch(FALSE)->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                                            &result, &info, nullptr);
    DispatchError e;
    if (hr == DISP_E_EXCEPTION) {
        e.wCode = info.wCode;
        // The _bstr_t takes over the description and frees it, so only the other two strings are
        // freed by hand.
        e.description = static_cast<const char*>(_bstr_t(info.bstrDescription, false));
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrHelpFile);
    } else if (FAILED(hr)) {
        // A failure without exception details also needs a nonzero code, because the tests take 0
        // as success.
        e.wCode = 0xFFFF;
        e.description = "Invoke failed";
    }
    return e;
}

} // namespace

DispatchError PutText(CCmdTarget* pTarget, DISPID dispid, const char* pszValue)
{
    return Invoke(pTarget, dispid, DISPATCH_PROPERTYPUT, {_variant_t(pszValue)});
}

DispatchError SendCommand(CCmdTarget* pTarget, long lCommand, short nObjectType, const std::string& path)
{
    // The arguments stand in the method's own order, as Invoke reverses them. The long and the
    // short become VT_I4 and VT_I2.
    return Invoke(pTarget, 14, DISPATCH_METHOD, {_variant_t(lCommand), _variant_t(nObjectType), _variant_t(path.c_str())});
}

void DocumentFixture::Open()
{
    ASSERT_TRUE(doc->OnNewDocument());
    // The name matches the network part of the path that Configure builds. A failed ASSERT leaves
    // only this function, and the calling test carries on.
    const DispatchError e = PutText(doc, 8, "Test");
    ASSERT_EQ(0, e.wCode) << e.description;
}

void DocumentFixture::Apply()
{
    AFX_MSG msg{WM_COMMAND, ID_APPLY_CHANGES, 0, 0};
    // The result tells only that a handler took the command; what was written is checked with
    // Stored.
    ASSERT_TRUE(doc->OnCmdMsg(ID_APPLY_CHANGES, CN_COMMAND, &msg));
}

DispatchError DocumentFixture::Configure(const char* subsystem, const char* device)
{
    return SendCommand(doc, 13, 7, PathOf("Test", "TestSys", subsystem, device));
}

namespace {

devfile::Bytes& Value(lnsdb::Network& network, const char* device, const char* typeName)
{
    BlockValues block = ValuesOf(network, device);
    for (std::size_t i = 0; i < block.defs.size(); ++i)
        if (block.defs[i].typeName == typeName)
            return block.values[i];
    // Throwing makes a mistyped property name fail the test at once.
    throw std::runtime_error(std::string("no property ") + typeName);
}

// The device gets a template of its own whose property has the given size, as a device whose
// interface file declares another size: the database holds only values of their interface's size.
void ResizeInInterface(lnsdb::Network& network, const char* device, const char* typeName, std::size_t size)
{
    lnsdb::AppDevice& d = network.GetDevice(network.FindDeviceByName(device));
    // Works on a copy, because other devices may use the same template and would otherwise change
    // size with this one.
    lnsdb::DeviceTemplate own = network.GetTemplate(d.templateHandle);
    own.handle = network.NewHandle();
    own.name += std::string(" of ") + device;
    own.apps.clear();
    for (devfile::ConfigPropertyDef& def : own.iface.blocks[1].properties)
        if (def.typeName == typeName)
            def.factory.resize(size);
    // The template is added and the device pointed at it before Reindex, so that later lookups
    // find the new handle.
    network.templates.push_back(own);
    d.templateHandle = own.handle;
    network.Reindex();
}

} // namespace

std::map<std::string, std::string> DocumentFixture::StoredAll(const char* device)
{
    lnsdb::Network network = ReadDatabase();
    BlockValues block = ValuesOf(network, device);
    std::map<std::string, std::string> values;
    // If a type name occurs twice in the block, the last value remains here, whereas Stored
    // returns the first.
    for (std::size_t i = 0; i < block.defs.size(); ++i)
        values[block.defs[i].typeName] = devfile::ToHex(block.values[i]);
    return values;
}

std::string DocumentFixture::Stored(const char* device, const char* typeName)
{
    lnsdb::Network network = ReadDatabase();
    return devfile::ToHex(Value(network, device, typeName));
}

void DocumentFixture::Store(const char* device, const char* typeName, const std::string& hex)
{
    lnsdb::Network network = ReadDatabase();
    devfile::Bytes raw = devfile::FromHex(hex);
    // A value of another length first needs an interface that declares that length: one byte for a
    // two-byte property takes this path, while "3C01" for a two-byte property does not.
    if (Value(network, device, typeName).size() != raw.size())
        ResizeInInterface(network, device, typeName, raw.size());
    // Looked up again, since the resize may have given the device another template. The whole
    // network is then written back, so a test stores its values before the document reads the
    // device.
    Value(network, device, typeName) = raw;
    lnsdb::CreateNetwork(network, true);
}

} // namespace configtest
