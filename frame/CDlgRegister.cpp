/*
 * Lets the user write or remove the plug-in's registry key from a dialog and reports the result in
 * a message box and in the log. The caller has to fill the public text members first, because both
 * operations take their values from them. The button handler and the silent entry point share
 * Register, so they write the same values and log the same outcome.
 */
#include "CDlgRegister.h"

#include "CAppStrings.h"
#include "CPlugInRegistration.h"
#include "LogMessage.h"

namespace {

const char kCaption[] = "Plug-In";

} // namespace

// IDOK has no entry, so a click on the exit button goes to the handling in CDialog, which closes
// the dialog.
BEGIN_MESSAGE_MAP(CDlgRegister, CDialog)
    ON_BN_CLICKED(IDC_REGISTER, OnRegister)
    ON_BN_CLICKED(IDC_DEREGISTER, OnDeregister)
END_MESSAGE_MAP()

CDlgRegister::CDlgRegister(CWnd* pParent) : CDialog(IDD, pParent)
{
}

CDlgRegister::~CDlgRegister() = default;

BOOL CDlgRegister::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CDialog::PreCreateWindow(cs);
}

void CDlgRegister::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnExit);
    DDX_Control(pDX, IDC_REGISTER, m_btnRegister);
    DDX_Control(pDX, IDC_DEREGISTER, m_btnDeregister);
}

BOOL CDlgRegister::OnInitDialog()
{
    // The base call has to come first: it runs DoDataExchange, which ties the button objects to
    // their controls, and SetText below needs them tied.
    CDialog::OnInitDialog();
    // Removes the tool-window style and adds the application-window style, so that the dialog gets
    // its own taskbar button.
    ModifyStyleEx(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW);
    m_btnDeregister.SetText(g_AppStrings.m_strDeregister);
    m_btnRegister.SetText(g_AppStrings.m_strRegister);
    m_btnExit.SetText(g_AppStrings.m_strQuit);
    SetWindowText(g_AppStrings.m_strRegistrationTitle);
    SetForegroundWindow();
    return TRUE;
}

BOOL CDlgRegister::Register()
{
    CLogMessage msg;
    const BOOL bRegistered = CPlugInRegistration::Register(m_strKey, m_strProgId, m_strDescription, m_strLcaVersion,
                                                           m_strManufacturerName, m_strName, m_strScope);
    if (bRegistered)
        LogMessage(msg, "Plug-In registered as %s", m_strProgId.GetString());
    else
        LogMessage(msg, "Failed to register the plug-in");
    return bRegistered;
}

void CDlgRegister::OnRegister()
{
    CLogMessage msg;
    LogMessage(msg, "CDlgRegister::OnRegister() called");
    if (Register())
        ::MessageBoxA(nullptr, g_AppStrings.m_strSuccessPlugInReg, kCaption, MB_ICONINFORMATION);
    else
        ::MessageBoxA(nullptr, g_AppStrings.m_strErrRegPlugIn, kCaption, MB_ICONERROR);
}

void CDlgRegister::OnDeregister()
{
    CLogMessage msg;
    LogMessage(msg, "CDlgRegister::OnDeregister() called");
    CPlugInRegistration registration;
    // Only the key is needed to deregister; the other six texts matter to Register alone.
    if (registration.Unregister(m_strKey)) {
        LogMessage(msg, "Deregistered the plug-in");
        ::MessageBoxA(nullptr, g_AppStrings.m_strSuccessPlugInDereg, kCaption, MB_ICONINFORMATION);
    } else {
        LogMessage(msg, "Failed to deregister the plug-in");
        ::MessageBoxA(nullptr, g_AppStrings.m_strErrDeregPlugIn, kCaption, MB_ICONERROR);
    }
}

BOOL CDlgRegister::RegisterSilently()
{
    CLogMessage msg;
    LogMessage(msg, "Plug-in silent register called");
    return Register();
}
