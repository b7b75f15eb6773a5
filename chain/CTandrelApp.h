// CTandrelApp: the chain tool's application. Registers or unregisters the tool, or serves its
// automation object with the chain dialog as the (hidden) main window.
#pragma once

#include "afx/CWinApp.h"

class CPluginActions;
class CLcaHostWnd;
class CPluginFactory;
class CTandrelDlg;

class CTandrelApp : public CWinApp
{
public:
    CTandrelApp();
    ~CTandrelApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    void SetPluginObject(CPluginActions* pPluginObject) { m_pPluginObject = pPluginObject; }
    // Whether a host still holds a reference to the live plug-in object.
    bool IsPluginObjectHeld() const;

    CPluginActions* m_pPluginObject = nullptr;

protected:
    void OnHelp() {}
    DECLARE_MESSAGE_MAP()

private:
    // The three devices' resource files into the catalogue; false at the first that fails.
    static bool InstallDeviceResourceFiles();
};

// The process-wide objects, constructed in this order and destroyed in the reverse one.
extern CTandrelApp theApp;
extern CLcaHostWnd g_lcaHostWnd;
extern CPluginFactory g_pluginFactory;
// The chain dialog, null until start-up creates it.
extern CTandrelDlg* g_pMainDlg;
