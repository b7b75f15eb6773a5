// COmbrelPlugInApp: the application of OmbrelPlugIn: log, text table, splash screen, the document
// template whose document is the automation object, its single-use class factory, and the command
// line (self-registration, plug-in key and device resource files).
#pragma once

#include "CPlugInSingleOleTemplateServer.h"

#include "afx/CCriticalSection.h"
#include "afx/CWinApp.h"
#include "dock/CBCGWorkspace.h"

class CSplash;

// Class id of the automation class: {7E3A1F20-5B4C-4D8E-A1B2-0C9D8E7F6A51}
#define OMBRELPLUGIN_CLSID { 0x7e3a1f20, 0x5b4c, 0x4d8e, { 0xa1, 0xb2, 0x0c, 0x9d, 0x8e, 0x7f, 0x6a, 0x51 } }

class COmbrelPlugInApp : public CWinApp, public CBCGWorkspace
{
public:
    COmbrelPlugInApp() = default;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // TRUE writes the plug-in key below the LonWorks plug-ins key; FALSE removes it.
    void RegisterPlugIn(BOOL bRegister);
    void OnAppAbout();

    CPlugInSingleOleTemplateServer m_server;
    // The running splash screen, or NULL; guarded by m_csSplash (the splash thread clears it).
    CSplash* m_pSplash = nullptr;
    CCriticalSection m_csSplash;
    HBITMAP m_hSplashBitmap = nullptr;
    // The ProgID of the automation class, from the document template.
    CString m_strProgId;

protected:
    DECLARE_MESSAGE_MAP()

private:
    void StartSplash();
    BOOL RunFromCommandLine();
};

class CLogFile;

extern COmbrelPlugInApp theApp;
// The program's log, started by InitInstance next to the program.
extern CLogFile g_LogFile;
