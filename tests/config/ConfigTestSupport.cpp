#include "ConfigTestSupport.h"

#include "CAppStrings.h"
#include "CConfiguration.h"
#include "CControlTabsView.h"
#include "CFanControlSettings.h"
#include "CHeatCoolGraph.h"
#include "CMainTabView.h"
#include "COutsideTempInfluence.h"
#include "CSetpointCorrection.h"
#include "CSwitchDiffNightView.h"
#include "NetworkJson.h"
#include "NetworkStore.h"

#include <gtest/gtest.h>

namespace configtest {

_variant_t RawOf(std::initializer_list<BYTE> bytes, LONG lLowerBound)
{
    SAFEARRAYBOUND bound{ULONG(bytes.size()), lLowerBound};
    _variant_t raw;
    V_ARRAY(&raw) = SafeArrayCreate(VT_UI1, 1, &bound);
    V_VT(&raw) = VT_ARRAY | VT_UI1;
    LONG i = lLowerBound;
    for (BYTE b : bytes) {
        SafeArrayPutElement(V_ARRAY(&raw), &i, &b);
        ++i;
    }
    return raw;
}

std::vector<BYTE> BytesOf(const VARIANT& raw)
{
    std::vector<BYTE> bytes;
    if (V_VT(&raw) != (VT_ARRAY | VT_UI1) || !V_ARRAY(&raw))
        return bytes;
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

MessageBoxWatcher::MessageBoxWatcher() : m_thread([this] { Run(); })
{
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    m_bStop = true;
    m_thread.join();
}

std::vector<std::string> MessageBoxWatcher::Texts()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_texts;
}

namespace {

// A visible message box "Plug-In" of this process. FindWindowEx reads the captions without sending
// messages, so the watcher never waits for the test's thread.
HWND FindOwnPlugInBox()
{
    HWND hBox = nullptr;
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
            char text[512] = "";
            GetDlgItemTextA(hBox, 0xFFFF, text, sizeof text);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_texts.push_back(text);
            }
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
    m_log.reset();
}

std::string LogCapture::Text() const
{
    return testsupport::ReadFile(m_dir.File("log.txt"));
}

std::string PathOf(const char* network, const char* system, const char* subsystem, const char* device)
{
    return std::string("LcaNetwork:") + network + "//LcaSystem:" + system + "//LcaSubsystem:" + subsystem +
           "//LcaAppDevice:" + device;
}

DocumentFixture::DocumentFixture() : DocumentFixture(true)
{
}

DocumentFixture::DocumentFixture(bool bWithViews)
{
    static bool s_bLoaded = false;
    if (!s_bLoaded)
        s_bLoaded = g_AppStrings.Load((testsupport::ModuleDir() + "ombrel").c_str());
    doc = new COmbrelPluginDoc;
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
    for (CView* pView : m_views)
        delete pView;
    delete doc;
}

namespace {

DispatchError Invoke(CCmdTarget* pTarget, DISPID dispid, WORD wFlags, std::vector<_variant_t> args)
{
    // Arguments travel in reverse order.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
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
        e.description = static_cast<const char*>(_bstr_t(info.bstrDescription, false));
        SysFreeString(info.bstrSource);
        SysFreeString(info.bstrHelpFile);
    } else if (FAILED(hr)) {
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
    return Invoke(pTarget, 14, DISPATCH_METHOD, {_variant_t(lCommand), _variant_t(nObjectType), _variant_t(path.c_str())});
}

void DocumentFixture::Open()
{
    ASSERT_TRUE(doc->OnNewDocument());
    const DispatchError e = PutText(doc, 8, "Test");
    ASSERT_EQ(0, e.wCode) << e.description;
}

void DocumentFixture::Apply()
{
    AFX_MSG msg{WM_COMMAND, ID_APPLY_CHANGES, 0, 0};
    ASSERT_TRUE(doc->OnCmdMsg(ID_APPLY_CHANGES, CN_COMMAND, &msg));
}

DispatchError DocumentFixture::Configure(const char* subsystem, const char* device)
{
    return SendCommand(doc, 13, 7, PathOf("Test", "TestSys", subsystem, device));
}

namespace {

devfile::Bytes& Value(lnsdb::Network& network, const char* device, const char* typeName)
{
    network.Reindex();
    lnsdb::AppDevice& d = network.GetDevice(network.FindDeviceByName(device));
    const std::vector<devfile::ConfigPropertyDef>& defs = network.InterfaceOf(d).blocks[1].properties;
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].typeName == typeName)
            return d.values[1][i];
    throw std::runtime_error(std::string("no property ") + typeName);
}

} // namespace

std::string DocumentFixture::Stored(const char* device, const char* typeName)
{
    lnsdb::Network network = ReadDatabase();
    return devfile::ToHex(Value(network, device, typeName));
}

void DocumentFixture::Store(const char* device, const char* typeName, const std::string& hex)
{
    lnsdb::Network network = ReadDatabase();
    Value(network, device, typeName) = devfile::FromHex(hex);
    lnsdb::CreateNetwork(network, true);
}

} // namespace configtest
