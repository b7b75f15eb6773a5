/*
 * Starts the plug-in, decides from the command line what the run is for, and cleans up at the end.
 * InitInstance opens the log, then loads the texts, then starts the splash screen and OLE, so that
 * a later failure can be logged and shown in words. As an automation server it returns TRUE and
 * waits for clients. Otherwise it updates the registry, carries out a register or unregister
 * switch and returns FALSE, which ends the run. ExitInstance takes down the splash screen and the
 * class factories.
 */
#include "COmbrelPlugInApp.h"

#include "CAppStrings.h"
#include "CLogFile.h"
#include "CMainFrame.h"
#include "CMainTabView.h"
#include "COmbrelPluginDoc.h"
#include "CPathParts.h"
#include "CPlugInCommandLineInfo.h"
#include "CPlugInRegistration.h"
#include "PictureFile.h"
#include "DeviceFiles.h"
#include "LogMessage.h"
#include "MainFrame_rc.h"

#include "afx/CDocTemplate.h"

#include "CAboutDlg.h"
#include "CSplash.h"

namespace {

const CLSID kClsid = OMBRELPLUGIN_CLSID;
const int kSplashTimeout = 5000;
const char kStringFileMissing[] = "Could not load the string file!";

} // namespace

BEGIN_MESSAGE_MAP(COmbrelPlugInApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

BOOL COmbrelPlugInApp::InitInstance()
{
    // One byte longer than the size passed below and filled with zeros, so even a path cut off at
    // MAX_PATH ends in a null character.
    char szModule[MAX_PATH + 1] = {};
    ::GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    CPathParts parts;
    parts.Split(szModule);

    // The log takes the program's path with .txt in place of its extension: C:\Tools\plug.exe logs
    // to C:\Tools\plug.txt and reads its texts from C:\Tools\ombrel.
    g_LogFile.Start((CString(parts.m_szDriveDirFileName) + ".txt").GetString());

    CLogMessage log;
    if (!g_AppStrings.Load((CString(parts.m_szDriveDir) + "ombrel").GetString())) {
        LogMessage(log, "%s", kStringFileMissing);
        ::MessageBoxA(nullptr, kStringFileMissing, "Plug-In", MB_OK | MB_ICONERROR);
        return FALSE;
    }

    StartSplash();

    if (!AfxOleInit()) {
        ::MessageBoxA(nullptr, g_AppStrings.m_strErrOleInit, "Plug-In", MB_OK | MB_ICONERROR);
        LogMessage(log, "Could not initialise the OLE libraries - FATAL");
        return FALSE;
    }

    AfxEnableControlContainer();
    Enable3dControls();
    SetRegistryKey("Ombrel Plug-In");
    SetRegistryBase("Settings");
    InitMouseManager();
    InitContextMenuManager();
    InitKeyboardManager();

    CSingleDocTemplate* pTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(COmbrelPluginDoc),
                                                           RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CMainTabView));
    AddDocTemplate(pTemplate);
    // Has to come before RegisterPlugIn, which passes m_strProgId on to the registration.
    pTemplate->GetDocString(m_strProgId, CDocTemplate::regFileTypeId);

    // Connected before RegisterAll makes the factories available, so that the first client request
    // finds a template to create its document from.
    m_server.ConnectTemplate(kClsid, pTemplate, TRUE);

    CPlugInCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) {
        LogMessage(log, "PlugIn running as automation server");
        COleObjectFactory::RegisterAll();
        return TRUE;
    }

    // Reached by any start that is not an automation start, even one without a switch, so a plain
    // run refreshes the registration and ends.
    m_server.UpdateRegistry();
    if (cmdInfo.m_bRegister) {
        LogMessage(log, "Received a command line switch to register the server");
        RegisterPlugIn(TRUE);
        // Paired by position: 176 goes with .enu, 177 with .fmt, 178 with .fpt and 179 with .typ.
        // The 4 passed below is the length of both arrays and has to change with them.
        const int ids[] = {176, 177, 178, 179};
        const char* const extensions[] = {".enu", ".fmt", ".fpt", ".typ"};
        if (!InstallResourceFiles("User\\Tallix\\Ombrel1", "Ombrel1", ids, extensions, 4))
            ::MessageBoxA(nullptr, "Could not add the catalogue files", m_pszAppName, MB_OK | MB_ICONERROR);
    } else if (cmdInfo.m_bUnregister) {
        RegisterPlugIn(FALSE);
    }
    return FALSE;
}

// A picture that can't be loaded is no error: no splash screen is made, m_pSplash stays NULL and
// the start goes on.
void COmbrelPlugInApp::StartSplash()
{
    m_hSplashBitmap = static_cast<HBITMAP>(
        LoadPictureFile("omb_splash.bmp", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // The splash shows a copy of the picture; it stores itself in m_pSplash under the lock.
    if (m_hSplashBitmap)
        new CSplash(m_hSplashBitmap, kSplashTimeout, &m_pSplash, &m_csSplash);
}

int COmbrelPlugInApp::ExitInstance()
{
    // Closed under the lock; its thread is waited for outside it, so it never takes a lock that is gone.
    CSplash::HideAndWait(&m_pSplash, &m_csSplash);
    // NULL if the run ended before StartSplash or the picture could not be loaded.
    if (m_hSplashBitmap) {
        ::DeleteObject(m_hSplashBitmap);
        m_hSplashBitmap = nullptr;
    }
    BCGCBCleanUp();
    COleObjectFactory::RevokeAll();
    return CWinApp::ExitInstance();
}

// Both directions use m_strRegKey, so FALSE removes the key that TRUE wrote.
void COmbrelPlugInApp::RegisterPlugIn(BOOL bRegister)
{
    if (bRegister) {
        CPlugInRegistration::Register(g_AppStrings.m_strRegKey, m_strProgId, g_AppStrings.m_strRegDescription, "2.02",
                                      g_AppStrings.m_strRegManufacturerName, g_AppStrings.m_strRegPluginName, "2");
    } else {
        CPlugInRegistration registration;
        registration.Unregister(g_AppStrings.m_strRegKey);
    }
}

void COmbrelPlugInApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
