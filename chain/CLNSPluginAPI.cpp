/*
 * Serves an automation client: window properties act on the application's main window, and the
 * others describe the plug-in and its network. Setting NetworkName opens the network and fills the
 * LNS pointers that SendCommand then works with, so the interface name and the remote flag have to
 * be set before it. SendCommand either looks up an app device by its path and hands over to
 * OnOpenAppDevice, or registers the plug-in's actions. Errors meant for the client are raised
 * through the Throw methods. The user-control flag, switched by SetVisible, decides whether the
 * last client release destroys the object and ends the program.
 */
#include "CLNSPluginAPI.h"

#include "afx/COleDispatchException.h"
#include "afx/CWinApp.h"
#include "afx/CWnd.h"

#include "CLcaHostWnd.h"
#include "CPlugInDoc.h"
#include "CTandrelApp.h"
#include "CVersionInfo.h"
#include "InstallPlugIn.h"
#include "ObjectPath.h"
#include "OpenLcaNetwork.h"
#include "TandrelRegistration.h"

IMPLEMENT_DYNCREATE(CLNSPluginAPI, CCmdTarget)

BEGIN_DISPATCH_MAP(CLNSPluginAPI, CCmdTarget)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Height", 1, GetHeight, SetHeight, VT_I4)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "LcaVersion", 2, GetLcaVersion, SetLcaVersion, VT_BSTR)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Left", 3, GetLeft, SetLeft, VT_I4)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "ManufacturerID", 4, GetManufacturerID, SetManufacturerID, VT_BSTR)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Minimized", 5, GetMinimized, SetMinimized, VT_BOOL)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Name", 6, GetName, SetName, VT_BSTR)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "NetworkInterfaceName", 7, GetNetworkInterfaceName, SetNetworkInterfaceName, VT_BSTR)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "NetworkName", 8, GetNetworkName, SetNetworkName, VT_BSTR)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Remote", 9, GetRemote, SetRemote, VT_BOOL)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Top", 10, GetTop, SetTop, VT_I4)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Version", 11, GetVersion, SetVersion, VT_BSTR)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Visible", 12, GetVisible, SetVisible, VT_BOOL)
    DISP_PROPERTY_EX_ID(CLNSPluginAPI, "Width", 13, GetWidth, SetWidth, VT_I4)
    DISP_FUNCTION_ID(CLNSPluginAPI, "SendCommand", 14, SendCommand, VT_EMPTY, VTS_I4 VTS_I2 VTS_BSTR)
END_DISPATCH_MAP()

namespace {

// Detach gives up ownership of the BSTR, so the string outlives the temporary and the receiver has
// to free it.
BSTR AllocText(const CString& text)
{
    return _bstr_t(text.GetString()).Detach();
}

// The main window's rectangle in screen coordinates; empty without a main window.
CRect MainWindowRect()
{
    CRect r;
    if (CWnd* pWnd = AfxGetMainWnd())
        pWnd->GetWindowRect(&r);
    return r;
}

// Callers pass SWP_NOMOVE or SWP_NOSIZE, which makes SetWindowPos ignore the matching pair of
// numbers; the zeros they give for that pair have no effect.
void MoveMainWindow(long x, long y, long cx, long cy, UINT nFlags)
{
    if (CWnd* pWnd = AfxGetMainWnd())
        pWnd->SetWindowPos(nullptr, x, y, cx, cy, nFlags | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

} // namespace

CLNSPluginAPI::CLNSPluginAPI()
    : m_strLcaVersion(g_RegistrationInfo[kRegLcaVersion]), m_strName(g_RegistrationInfo[kRegPlugInName]),
      m_strErrInvalidPath("Invalid Path passes"), m_strErrReadOnly("This property is read only!"),
      m_strErrNetworkOpen("This property can't be set if the network is open"),
      m_strErrNetworkNotOpen("The network must be openened first")
{
    EnableAutomation();
    // Keeps the application from shutting down while this object exists; the destructor undoes it.
    AfxOleLockApp();
    // The server is the one LNS pointer available from the start. The network, system and
    // subsystems stay null until SetNetworkName.
    m_LcaObjectServer = g_lcaHostWnd.GetObjectServer();
}

CLNSPluginAPI::~CLNSPluginAPI()
{
    // Close needs the pointers to ask what is still open, so it runs before they are dropped. It
    // stops at the first COM error, and the assignments below then release whatever it left.
    Close();
    AfxOleUnlockApp();
    m_LcaAppDevice = nullptr;
    m_LcaAllSubsystem = nullptr;
    m_LcaSubsystems = nullptr;
    m_LcaSystem = nullptr;
    m_LcaSubsystem = nullptr;
    m_LcaNetwork = nullptr;
    m_LcaObjectServer = nullptr;
}

void CLNSPluginAPI::ThrowReadOnly() { AfxThrowOleDispatchException(20006, m_strErrReadOnly); }
void CLNSPluginAPI::ThrowInvalidPath() { AfxThrowOleDispatchException(20000, m_strErrInvalidPath); }
// The leading :: selects the global function; without it the method would call itself.
void CLNSPluginAPI::ThrowComError(LPCSTR lpszDescription) { ::ThrowComError(lpszDescription); }
void CLNSPluginAPI::ThrowNetworkNotOpen() { AfxThrowOleDispatchException(20000, m_strErrNetworkNotOpen); }
void CLNSPluginAPI::ThrowNetworkOpen() { AfxThrowOleDispatchException(20006, m_strErrNetworkOpen); }
void CLNSPluginAPI::ThrowPlugInError(LPCSTR lpszDescription) { ::ThrowPlugInError(lpszDescription); }

long CLNSPluginAPI::GetHeight() { return MainWindowRect().Height(); }
long CLNSPluginAPI::GetLeft() { return MainWindowRect().left; }
long CLNSPluginAPI::GetTop() { return MainWindowRect().top; }
long CLNSPluginAPI::GetWidth() { return MainWindowRect().Width(); }
// SetWindowPos takes both dimensions, so the current width is passed along: for a window of 800 by
// 600, SetHeight(400) gives 800 by 400.
void CLNSPluginAPI::SetHeight(long nNewValue) { MoveMainWindow(0, 0, GetWidth(), nNewValue, SWP_NOMOVE); }
void CLNSPluginAPI::SetLeft(long nNewValue) { MoveMainWindow(nNewValue, GetTop(), 0, 0, SWP_NOSIZE); }
void CLNSPluginAPI::SetTop(long nNewValue) { MoveMainWindow(GetLeft(), nNewValue, 0, 0, SWP_NOSIZE); }
void CLNSPluginAPI::SetWidth(long nNewValue) { MoveMainWindow(0, 0, nNewValue, GetHeight(), SWP_NOMOVE); }

BOOL CLNSPluginAPI::GetMinimized()
{
    CWnd* pWnd = AfxGetMainWnd();
    return pWnd && pWnd->IsIconic();
}

void CLNSPluginAPI::SetMinimized(BOOL bNewValue)
{
    if (CWnd* pWnd = AfxGetMainWnd())
        pWnd->ShowWindow(bNewValue ? SW_MINIMIZE : SW_RESTORE);
}

BOOL CLNSPluginAPI::GetVisible()
{
    CWnd* pWnd = AfxGetMainWnd();
    return pWnd && pWnd->IsWindowVisible();
}

void CLNSPluginAPI::SetVisible(BOOL bNewValue)
{
    CWnd* pWnd = AfxGetMainWnd();
    if (!pWnd)
        return;
    if (bNewValue) {
        pWnd->ShowWindow(SW_SHOWNORMAL);
        ::SetWindowPos(pWnd->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        // While the user has control, OnFinalRelease leaves the object and the program running
        // after the client has let go.
        AfxOleSetUserCtrl(TRUE);
    } else {
        // Without user control the last client release destroys the object and quits, so a hidden
        // program does not stay behind.
        AfxOleSetUserCtrl(FALSE);
        pWnd->ShowWindow(SW_HIDE);
    }
}

BSTR CLNSPluginAPI::GetLcaVersion() { return AllocText(m_strLcaVersion); }
BSTR CLNSPluginAPI::GetManufacturerID() { return AllocText(m_strManufacturerID); }
BSTR CLNSPluginAPI::GetName() { return AllocText(m_strName); }
BSTR CLNSPluginAPI::GetNetworkInterfaceName() { return AllocText(m_strNetworkInterfaceName); }
BSTR CLNSPluginAPI::GetNetworkName() { return AllocText(m_strNetworkName); }
BOOL CLNSPluginAPI::GetRemote() { return m_bRemote; }
// The dispatch map names a setter for these properties too; a client that assigns one gets a
// dispatch exception instead of a silent no-op.
void CLNSPluginAPI::SetLcaVersion(LPCSTR) { ThrowReadOnly(); }
void CLNSPluginAPI::SetManufacturerID(LPCSTR) { ThrowReadOnly(); }
void CLNSPluginAPI::SetName(LPCSTR) { ThrowReadOnly(); }
void CLNSPluginAPI::SetVersion(LPCSTR) { ThrowReadOnly(); }

BSTR CLNSPluginAPI::GetVersion()
{
    CVersionInfo info;
    // This text is what the client receives if LoadModule fails.
    CString version = "Could not get the version";
    if (info.LoadModule(nullptr))
        info.GetProductVersionString(version);
    return AllocText(version);
}

void CLNSPluginAPI::SetNetworkInterfaceName(LPCSTR lpszNewValue)
{
    // The value takes effect when SetNetworkName opens the network, so a change is refused once it
    // is open.
    if (IsNetworkOpen())
        ThrowNetworkOpen();
    m_strNetworkInterfaceName = lpszNewValue;
}

void CLNSPluginAPI::SetRemote(BOOL bNewValue)
{
    if (IsNetworkOpen())
        ThrowNetworkOpen();
    m_bRemote = bNewValue;
}

void CLNSPluginAPI::SetNetworkName(LPCSTR lpszNewValue)
{
    // ConfigureAppDevice later compares the network part of a path with this name.
    m_strNetworkName = lpszNewValue;
    try {
        // The last four arguments are the members that hold the opened network, its system and the
        // subsystem objects for later commands.
        OpenLcaNetwork(m_LcaObjectServer, lpszNewValue, m_bRemote, m_strNetworkInterfaceName, m_LcaNetwork, m_LcaSystem,
                       m_LcaSubsystems, m_LcaAllSubsystem);
    } catch (const _com_error& e) {
        // The COM error is turned into an error with a description for the automation client.
        ThrowComError(AfxComErrorDescription(e));
    }
}

void CLNSPluginAPI::SendCommand(long nCommand, short nObjectType, LPCSTR lpszObjectPath)
{
    if (!IsNetworkOpen())
        ThrowNetworkNotOpen();
    // Command 13 needs object type 7, while 50 is accepted for whatever type is given. Other
    // combinations are ignored without an error: 13 with type 5, for example, does nothing.
    if (nCommand == 13 && nObjectType == 7)
        ConfigureAppDevice(lpszObjectPath);
    else if (nCommand == 50)
        OnRegisterCommand(lpszObjectPath);
}

void CLNSPluginAPI::OnRegisterCommand(LPCSTR lpszObjectPath)
{
    RegisterActions(lpszObjectPath);
}

// Checks the network and system names in the path against what is open, then finds the subsystem
// and the device in it by name. A path that cannot be split, a name mismatch and a failed COM call
// all reach the client as the invalid path error.
void CLNSPluginAPI::ConfigureAppDevice(LPCSTR lpszObjectPath)
{
    CString strNetwork, strSystem, strSubsystem, strDevice;
    if (!SplitObjectPath(lpszObjectPath, strNetwork, strSystem, strSubsystem, strDevice))
        ThrowInvalidPath();
    try {
        _bstr_t bstrSystemName;
        ComCall(m_LcaSystem, &LcaSystem::get_Name, bstrSystemName.GetAddress());
        const char* pszSystemName = static_cast<const char*>(bstrSystemName);
        if (strNetwork != m_strNetworkName || strSystem != CString(pszSystemName ? pszSystemName : ""))
            ThrowInvalidPath();
        // The lookups fill local pointers first, so a member keeps its former object when the
        // lookup meant to replace it fails.
        LcaSubsystemPtr all;
        ComCall(m_LcaSubsystems, &LcaSubsystems::get_Item, _variant_t("ALL"), &all);
        m_LcaAllSubsystem = all;
        LcaSubsystemPtr subsystem;
        ComCall(m_LcaSubsystems, &LcaSubsystems::get_Item, _variant_t(strSubsystem.GetString()), &subsystem);
        m_LcaSubsystem = subsystem;
        LcaAppDevicesPtr devices;
        ComCall(m_LcaSubsystem, &LcaSubsystem::get_AppDevices, &devices);
        LcaAppDevicePtr device;
        ComCall(devices, &LcaAppDevices::get_Item, _variant_t(strDevice.GetString()), &device);
        m_LcaAppDevice = device;
        // Runs after m_LcaAppDevice is set, so an override can use it. It is inside the try block:
        // a _com_error that escapes the override is also reported as an invalid path.
        OnOpenAppDevice(lpszObjectPath);
    } catch (const _com_error&) {
        ThrowInvalidPath();
    }
}

void CLNSPluginAPI::RegisterActions(LPCSTR)
{
    // Installs the table's actions for object type 7 in the open system. The first failure throws
    // and ends the loop; actions installed before it are not removed here.
    for (int i = 0; i < g_nDeviceActions; ++i) {
        const PlugInAction& action = g_DeviceActions[i];
        if (action.objectType != 7)
            continue;
        if (!InstallPlugIn(m_LcaSystem, g_RegistrationInfo[kRegPlugInName], g_RegistrationInfo[kRegProgId], &action))
            ThrowPlugInError("Could not register");
    }
}

void CLNSPluginAPI::OnFinalRelease()
{
    // With user control on, the object survives its last client reference, and ReleaseFromApp is
    // the way to destroy it.
    if (AfxOleGetUserCtrl())
        return;
    CCmdTarget::OnFinalRelease();
    AfxPostQuitMessage(0);
}

void CLNSPluginAPI::ReleaseFromApp()
{
    AfxOleSetUserCtrl(FALSE);
    // Calling the base version directly skips the test and the quit message in the override above.
    CCmdTarget::OnFinalRelease();
}

// Releases the subsystem pointers first, then closes and releases the system, the network and the
// object server, going from the inner objects to the outer ones. Objects that report themselves as
// not open are released without a Close call.
void CLNSPluginAPI::Close()
{
    try {
        m_LcaAllSubsystem = nullptr;
        m_LcaSubsystem = nullptr;
        m_LcaSubsystems = nullptr;
        VARIANT_BOOL bOpen = VARIANT_FALSE;
        if (m_LcaSystem) {
            ComCall(m_LcaSystem, &LcaSystem::get_IsOpen, &bOpen);
            if (bOpen)
                ComCall(m_LcaSystem, &LcaSystem::Close);
            m_LcaSystem = nullptr;
        }
        if (m_LcaNetwork) {
            ComCall(m_LcaNetwork, &LcaNetwork::get_IsOpen, &bOpen);
            if (bOpen)
                ComCall(m_LcaNetwork, &LcaNetwork::Close);
            m_LcaNetwork = nullptr;
        }
        if (m_LcaObjectServer) {
            ComCall(m_LcaObjectServer, &LcaObjectServer::get_IsOpen, &bOpen);
            if (bOpen)
                ComCall(m_LcaObjectServer, &LcaObjectServer::Close);
            m_LcaObjectServer = nullptr;
        }
    } catch (const _com_error&) {
    }
}

BOOL CLNSPluginAPI::IsNetworkOpen()
{
    // A null server counts as not open, which is also the state after a complete Close.
    if (!m_LcaObjectServer)
        return FALSE;
    VARIANT_BOOL bOpen = VARIANT_FALSE;
    ComCall(m_LcaObjectServer, &LcaObjectServer::get_IsOpen, &bOpen);
    return bOpen != VARIANT_FALSE;
}

int CLNSPluginAPI::ParseObjectPath(CString& strElement)
{
    return StripObjectType(strElement);
}
