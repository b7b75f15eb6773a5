/*
 * Implements the document that automation clients drive as the plug-in object. A client sets
 * Remote and NetworkInterfaceName first and then NetworkName, which opens the network with those
 * values and fills the system and subsystem pointers. The position, size and visibility properties
 * act on the application's main window, not on data of the document. Failures reach the client as
 * dispatch exceptions with a code and a text. The object server comes from a hidden host window
 * that OnNewDocument creates and the destructor destroys.
 */
#include "CPlugInDoc.h"

#include "afx/COleDispatchException.h"
#include "afx/CWinApp.h"
#include "afx/CWnd.h"

#include "CLcaHostWnd.h"
#include "CVersionInfo.h"
#include "LogMessage.h"
#include "ObjectPath.h"
#include "OpenLcaNetwork.h"

// {5C1E8A40-3B7D-4E52-9F0A-61D2B7C4E001}
const IID IID_IPlugInDoc = { 0x5c1e8a40, 0x3b7d, 0x4e52, { 0x9f, 0x0a, 0x61, 0xd2, 0xb7, 0xc4, 0xe0, 0x01 } };

IMPLEMENT_DYNCREATE(CPlugInDoc, CDocument)

BEGIN_DISPATCH_MAP(CPlugInDoc, CDocument)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Height", 1, GetHeight, SetHeight, VT_I4)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "LcaVersion", 2, GetLcaVersion, SetLcaVersion, VT_BSTR)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Left", 3, GetLeft, SetLeft, VT_I4)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "ManufacturerID", 4, GetManufacturerID, SetManufacturerID, VT_BSTR)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Minimized", 5, GetMinimized, SetMinimized, VT_BOOL)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Name", 6, GetName, SetName, VT_BSTR)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "NetworkInterfaceName", 7, GetNetworkInterfaceName, SetNetworkInterfaceName, VT_BSTR)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "NetworkName", 8, GetNetworkName, SetNetworkName, VT_BSTR)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Remote", 9, GetRemote, SetRemote, VT_BOOL)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Top", 10, GetTop, SetTop, VT_I4)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Version", 11, GetVersion, SetVersion, VT_BSTR)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Visible", 12, GetVisible, SetVisible, VT_BOOL)
    DISP_PROPERTY_EX_ID(CPlugInDoc, "Width", 13, GetWidth, SetWidth, VT_I4)
    DISP_FUNCTION_ID(CPlugInDoc, "SendCommand", 14, SendCommand, VT_EMPTY, VTS_I4 VTS_I2 VTS_BSTR)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CPlugInDoc, CDocument)
    INTERFACE_PART(CPlugInDoc, IID_IPlugInDoc, Dispatch)
END_INTERFACE_MAP()

namespace {

CLogMessage g_docLog;

// Detach gives up ownership, so the returned string outlives the temporary _bstr_t and the
// receiver has to free it. Without Detach the getter would return memory that is already freed.
BSTR AllocText(const CString& text)
{
    return _bstr_t(text.GetString()).Detach();
}

// Null and "" both become "Empty Description", so a client does not get an error without a text.
LPCSTR OrEmptyDescription(LPCSTR lpszDescription)
{
    return lpszDescription && *lpszDescription ? lpszDescription : "Empty Description";
}

// The description as LogMessage prints it: a missing one as "(null)".
const char* LogText(const CString& description)
{
    return description.IsEmpty() ? nullptr : description.GetString();
}

} // namespace

void ThrowPlugInError(LPCSTR lpszDescription)
{
    AfxThrowOleDispatchException(20000, OrEmptyDescription(lpszDescription));
}

// Uses 20001 where ThrowPlugInError uses 20000, so a client can tell a COM failure from an error
// of the plug-in itself.
void ThrowComError(LPCSTR lpszDescription)
{
    AfxThrowOleDispatchException(20001, OrEmptyDescription(lpszDescription));
}

CPlugInDoc::CPlugInDoc()
    : m_strErrInvalidPath("Invalid Path passes"), m_strName("Change Me"), m_strErrReadOnly("This property is read only!"),
      m_strErrNetworkOpen("This property can't be set if the network is open"),
      m_strErrNetworkNotOpen("The network must be openened first")
{
    // Without this call the document offers no dispatch interface and the dispatch map can't be
    // reached.
    EnableAutomation();
}

// Close runs first, while the hosted control still exists and can be asked to close the network.
// The assignments at the end drop pointers that Close keeps or could not get to after a COM error.
CPlugInDoc::~CPlugInDoc()
{
    Close();
    DestroyHostWnd();
    m_LcaAllSubsystem = nullptr;
    m_LcaSubsystems = nullptr;
    m_LcaSystem = nullptr;
    m_LcaNetwork = nullptr;
    m_LcaObjectServer = nullptr;
}

void CPlugInDoc::DestroyHostWnd()
{
    if (!m_pHostWnd)
        return;
    m_pHostWnd->DestroyWindow();
    delete m_pHostWnd;
    m_pHostWnd = nullptr;
}

// May run again on the same document object, so the host window of an earlier call is destroyed
// first. Returns FALSE if the new host can't be created, and m_LcaObjectServer is then not
// reassigned.
BOOL CPlugInDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    DestroyHostWnd();
    m_pHostWnd = new CLcaHostWnd;
    const BOOL bCreated = m_pHostWnd->Create();
    if (bCreated)
        m_LcaObjectServer = m_pHostWnd->GetObjectServer();
    return bCreated;
}

// Runs when the last client lets go of the object. The base call ends the document, so it is made
// only while the user has no control; SetVisible decides that.
void CPlugInDoc::OnFinalRelease()
{
    // While the user has control, the user's closing of the window ends the document.
    if (AfxOleGetUserCtrl())
        return;
    CDocument::OnFinalRelease();
}

// Goes from the inside out: subsystems, system, network, object server. A COM error is logged and
// skips the remaining steps, but does not leave this method, which matters because the destructor
// calls it.
void CPlugInDoc::Close()
{
    try {
        m_LcaAllSubsystem = nullptr;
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
        // Closed but not released, unlike the system and the network, so that a later
        // SetNetworkName can use the same server again.
        if (m_LcaObjectServer) {
            ComCall(m_LcaObjectServer, &LcaObjectServer::get_IsOpen, &bOpen);
            if (bOpen)
                ComCall(m_LcaObjectServer, &LcaObjectServer::Close);
        }
    } catch (const _com_error& e) {
        LogMessage(g_docLog, "CPlugInDoc::Close - COM Error: %s", LogText(AfxComErrorDescription(e)));
    }
}

// Asks the object server, not the network. Without a server the answer is FALSE, so the setters
// that test it accept values.
BOOL CPlugInDoc::IsNetworkOpen()
{
    if (!m_LcaObjectServer)
        return FALSE;
    VARIANT_BOOL bOpen = VARIANT_FALSE;
    ComCall(m_LcaObjectServer, &LcaObjectServer::get_IsOpen, &bOpen);
    return bOpen != VARIANT_FALSE;
}

int CPlugInDoc::ParseObjectPath(CString& strElement)
{
    return StripObjectType(strElement);
}

CWnd* CPlugInDoc::GetMainWindow()
{
    return AfxGetMainWnd();
}

// These four helpers throw and do not return, so code after a call to them is not reached. Code
// 20006 marks a refused property change; 20000 marks the other two errors.
void CPlugInDoc::ThrowReadOnly() { AfxThrowOleDispatchException(20006, m_strErrReadOnly); }
void CPlugInDoc::ThrowNetworkOpen() { AfxThrowOleDispatchException(20006, m_strErrNetworkOpen); }
void CPlugInDoc::ThrowNetworkNotOpen() { AfxThrowOleDispatchException(20000, m_strErrNetworkNotOpen); }
void CPlugInDoc::ThrowInvalidPath() { AfxThrowOleDispatchException(20000, m_strErrInvalidPath); }

namespace {
// The main window's rectangle in screen coordinates; empty without a main window.
CRect MainWindowRect()
{
    CRect r;
    if (CWnd* pWnd = CPlugInDoc::GetMainWindow())
        pWnd->GetWindowRect(&r);
    return r;
}
}

// Does nothing without a main window. The flags passed in decide whether the position or the size
// is ignored; the window is not activated in either case.
void CPlugInDoc::MoveMainWindow(long x, long y, long cx, long cy, UINT nFlags)
{
    if (CWnd* pWnd = GetMainWindow())
        pWnd->SetWindowPos(nullptr, x, y, cx, cy, nFlags | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

long CPlugInDoc::GetHeight() { return MainWindowRect().Height(); }
long CPlugInDoc::GetLeft() { return MainWindowRect().left; }
long CPlugInDoc::GetTop() { return MainWindowRect().top; }
long CPlugInDoc::GetWidth() { return MainWindowRect().Width(); }
// Callers change one value at a time, so each of the four setters reads the value that belongs
// with it from the window and passes it back. For a window at left 100 and top 50, SetLeft(200)
// moves it to (200, 50) and SWP_NOSIZE makes the two zeros for the size harmless.
void CPlugInDoc::SetHeight(long nNewValue) { MoveMainWindow(0, 0, GetWidth(), nNewValue, SWP_NOMOVE); }
void CPlugInDoc::SetLeft(long nNewValue) { MoveMainWindow(nNewValue, GetTop(), 0, 0, SWP_NOSIZE); }
void CPlugInDoc::SetTop(long nNewValue) { MoveMainWindow(GetLeft(), nNewValue, 0, 0, SWP_NOSIZE); }
void CPlugInDoc::SetWidth(long nNewValue) { MoveMainWindow(0, 0, nNewValue, GetHeight(), SWP_NOMOVE); }

BOOL CPlugInDoc::GetMinimized()
{
    CWnd* pWnd = GetMainWindow();
    return pWnd && pWnd->IsIconic();
}

// SW_RESTORE also brings a maximized window back to its normal size, so FALSE can have an effect
// on a window that is not minimized.
void CPlugInDoc::SetMinimized(BOOL bNewValue)
{
    if (CWnd* pWnd = GetMainWindow())
        pWnd->ShowWindow(bNewValue ? SW_MINIMIZE : SW_RESTORE);
}

BOOL CPlugInDoc::GetVisible()
{
    CWnd* pWnd = GetMainWindow();
    return pWnd && pWnd->IsWindowVisible();
}

void CPlugInDoc::SetVisible(BOOL bNewValue)
{
    CWnd* pWnd = GetMainWindow();
    if (!pWnd)
        return;
    // Showing the window hands control to the user, so OnFinalRelease no longer ends the document
    // when the last client lets go. Hiding it gives the lifetime back to the clients.
    AfxOleSetUserCtrl(bNewValue);
    // The position and size arguments are ignored because of the first two flags. With neither
    // SWP_NOZORDER nor SWP_NOACTIVATE given, the window also comes to the top and is activated.
    if (bNewValue)
        pWnd->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    else
        pWnd->ShowWindow(SW_HIDE);
}

BSTR CPlugInDoc::GetLcaVersion() { return AllocText(m_strLcaVersion); }
BSTR CPlugInDoc::GetManufacturerID() { return AllocText(m_strManufacturerID); }
BSTR CPlugInDoc::GetName() { return AllocText(m_strName); }
BSTR CPlugInDoc::GetNetworkInterfaceName() { return AllocText(m_strNetworkInterfaceName); }
BSTR CPlugInDoc::GetNetworkName() { return AllocText(m_strNetworkName); }
BOOL CPlugInDoc::GetRemote() { return m_bRemote; }
// LcaVersion, ManufacturerID, Name and Version keep a setter in the dispatch map, so an attempt to
// write one gets a clear read-only error.
void CPlugInDoc::SetLcaVersion(LPCSTR) { ThrowReadOnly(); }
void CPlugInDoc::SetManufacturerID(LPCSTR) { ThrowReadOnly(); }
void CPlugInDoc::SetName(LPCSTR) { ThrowReadOnly(); }
void CPlugInDoc::SetVersion(LPCSTR) { ThrowReadOnly(); }

BSTR CPlugInDoc::GetVersion()
{
    CVersionInfo info;
    // Stays as the answer if the version resource can't be loaded, so the client gets a text
    // instead of an exception.
    CString version = "Could not get the version";
    if (info.LoadModule(nullptr))
        info.GetProductVersionString(version);
    return AllocText(version);
}

// Refused while the network is open, because the value is used only when SetNetworkName opens it.
// The exception leaves before the assignment, so the old name stays; SetRemote follows the same
// rule.
void CPlugInDoc::SetNetworkInterfaceName(LPCSTR lpszNewValue)
{
    if (IsNetworkOpen())
        ThrowNetworkOpen();
    m_strNetworkInterfaceName = lpszNewValue;
}

void CPlugInDoc::SetRemote(BOOL bNewValue)
{
    if (IsNetworkOpen())
        ThrowNetworkOpen();
    m_bRemote = bNewValue;
}

// Setting this property opens the network, so Remote and NetworkInterfaceName have to be set
// before it. OpenLcaNetwork receives the four pointer members for the objects it opens.
void CPlugInDoc::SetNetworkName(LPCSTR lpszNewValue)
{
    // Stored before the attempt, so GetNetworkName returns this name even if opening fails.
    m_strNetworkName = lpszNewValue;
    try {
        OpenLcaNetwork(m_LcaObjectServer, lpszNewValue, m_bRemote, m_strNetworkInterfaceName, m_LcaNetwork, m_LcaSystem,
                       m_LcaSubsystems, m_LcaAllSubsystem);
    } catch (const _com_error& e) {
        const CString description = AfxComErrorDescription(e);
        LogMessage(g_docLog, "CPlugInDoc::SetNetworkName - COM Error : %s", LogText(description));
        // Turns the COM error into a dispatch exception, the form in which an automation client
        // can receive it.
        ThrowComError(description);
    }
}

void CPlugInDoc::SendCommand(long, short, LPCSTR)
{
}
