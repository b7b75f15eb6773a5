/*
 * Starts the tool in one of three ways, chosen by the command line: register, unregister, or serve
 * the automation object. The first two do their work and return FALSE from InitInstance, so MFC
 * never enters the message loop. Serving sets up the host window, the class factories and the
 * hidden chain dialog, in that order. ExitInstance takes these down again, beginning with the
 * dialog.
 */
#include "CTandrelApp.h"

#include "CLcaHostWnd.h"
#include "CLNSPluginAPI.h"
#include "CPluginActions.h"
#include "CPluginFactory.h"
#include "CTandrelCommandLineInfo.h"
#include "CTandrelDlg.h"
#include "DeviceFiles.h"
#include "TandrelDlg_rc.h"
#include "Tandrel_rc.h"

#include <commctrl.h>

BEGIN_MESSAGE_MAP(CTandrelApp, CWinApp)
    ON_COMMAND(57670, OnHelp)
END_MESSAGE_MAP()

// In this order: the application, the host window, the class factory.
CTandrelApp theApp;
CLcaHostWnd g_lcaHostWnd;
CPluginFactory g_pluginFactory;
CTandrelDlg* g_pMainDlg = nullptr;

namespace {

struct DeviceResourceFiles
{
    const char* pszSubFolder;
    const char* pszBaseName;
    // Runs parallel to kResourceExtensions: index 0 is the .enu file and index 3 the .typ file. A
    // change to one order or length must be made in the other, and in the count of 4 passed to
    // InstallResourceFiles.
    int resourceIds[4];
};

const DeviceResourceFiles kDeviceResourceFiles[] = {
    { "User\\Zemra\\PELL8", "pell8", { IDR_PELL8_ENU, IDR_PELL8_FMT, IDR_PELL8_FPT, IDR_PELL8_TYP } },
    { "User\\Zemra\\PELL7", "pell7", { IDR_PELL7_ENU, IDR_PELL7_FMT, IDR_PELL7_FPT, IDR_PELL7_TYP } },
    { "User\\Tallix\\Ombrel1", "Ombrel1", { IDR_OMBREL1_ENU, IDR_OMBREL1_FMT, IDR_OMBREL1_FPT, IDR_OMBREL1_TYP } },
};

const char* const kResourceExtensions[] = { ".enu", ".fmt", ".fpt", ".typ" };

} // namespace

CTandrelApp::CTandrelApp()
    : CWinApp(nullptr)
{
}

CTandrelApp::~CTandrelApp() = default;

bool CTandrelApp::InstallDeviceResourceFiles()
{
    for (const DeviceResourceFiles& device : kDeviceResourceFiles) {
        if (!InstallResourceFiles(device.pszSubFolder, device.pszBaseName, device.resourceIds, kResourceExtensions, 4))
            return false;
    }
    return true;
}

BOOL CTandrelApp::InitInstance()
{
    if (!AfxOleInit()) {
        CString strText;
        AfxLoadString(IDP_OLE_INIT_FAILED, strText);
        ::MessageBoxA(nullptr, strText, AfxGetAppName(), MB_OK);
        return FALSE;
    }
    AfxEnableControlContainer();
    Enable3dControls();
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS };
    ::InitCommonControlsEx(&icc);

    // The user has control until a start by COM says otherwise.
    AfxOleSetUserCtrl(TRUE);
    CTandrelCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    // Tested before the unregister flag, so registration wins if both are set.
    if (cmdInfo.m_bRegister) {
        CPluginFactory::UpdateRegistryAll(TRUE);
        if (!InstallDeviceResourceFiles())
            ::MessageBoxA(nullptr, "Could not add the catalogue files", AfxGetAppName(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    if (cmdInfo.m_bUnregister) {
        CPluginFactory::UpdateRegistryAll(FALSE);
        return FALSE;
    }

    if (!g_lcaHostWnd.Create()) {
        ::MessageBoxA(nullptr, "Could not create the host window", AfxGetAppName(), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    COleObjectFactory::RegisterAll();
    g_pMainDlg = new CTandrelDlg(nullptr);
    g_pMainDlg->Create(IDD_TANDREL_DIALOG, nullptr);
    m_pMainWnd = g_pMainDlg;
    return TRUE;
}

bool CTandrelApp::IsPluginObjectHeld() const
{
    return m_pPluginObject && m_pPluginObject->m_dwRef > 0;
}

int CTandrelApp::ExitInstance()
{
    try {
        // The dialog goes while the plug-in object and its node tree still live. With g_pMainDlg
        // null afterwards, the plug-in object's destructor skips its calls into the dialog.
        delete g_pMainDlg;
        g_pMainDlg = nullptr;
    } catch (...) {
    }
    // A separate try block, so that an exception from the dialog does not keep the plug-in object
    // from being released.
    try {
        if (m_pPluginObject) {
            m_pPluginObject->ReleaseFromApp();
            m_pPluginObject = nullptr;
        }
    } catch (...) {
    }
    g_lcaHostWnd.Close();
    COleObjectFactory::RevokeAll();
    return CWinApp::ExitInstance();
}
