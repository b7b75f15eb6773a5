// CWinApp: the one application object of the program, its main thread and its document templates.
#pragma once

#include "afx/AfxRes.h"
#include "afx/CString.h"
#include "afx/CWinThread.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CCommandLineInfo;

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication() { return TRUE; }
    int ExitInstance() override;

    void AddDocTemplate(CDocTemplate* pTemplate);
    CDocTemplate* GetFirstDocTemplate() const { return m_templates.empty() ? nullptr : m_templates.front().get(); }
    // Parses the program's own arguments.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // The standard commands: a new document through the first template (ID_FILE_NEW); the end of
    // the program through its main window (ID_APP_EXIT); ID_FILE_OPEN and ID_FILE_PRINT_SETUP have
    // no document files or printers to work on here and do nothing.
    void OnFileNew();
    void OnAppExit();
    void OnFileOpen() {}
    void OnFilePrintSetup() {}

    // Settings live under HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(LPCSTR lpszRegistryKey);
    HKEY GetAppRegistryKey() const;
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) const;
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr) const;
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);

    void Enable3dControls() {}
    HICON LoadIcon(UINT nIDResource) const { return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(nIDResource)); }
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const { return ::LoadCursorA(nullptr, lpszCursorName); }

    // Runs the application on the calling thread: InitInstance, then the message loop.
    int Main(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow);

    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCSTR m_pszAppName = nullptr;      // defaults to the program's file name without extension
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszRegistryKey = nullptr;
    LPCSTR m_pszProfileName = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CString m_strAppName, m_strExeName, m_strRegistryKey;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// Loads a string resource; FALSE when there is none.
BOOL AfxLoadString(UINT nID, CString& rString);

// Control hosting needs nothing more than COM here.
inline BOOL AfxEnableControlContainer() { return TRUE; }
// OLE for the calling thread (single-threaded apartment); released at exit.
BOOL AfxOleInit();

// "User control": while set, the server stays alive after its last client has gone.
void AfxOleSetUserCtrl(BOOL bUserCtrl);
BOOL AfxOleGetUserCtrl();
// Objects served to clients keep the server running; the last one's end ends it
// (unless the user has control). Only a program serving its class factories counts them.
void AfxOleLockApp();
void AfxOleUnlockApp();
void AfxOleSetServing(BOOL bServing);
// Called when the main window has been destroyed: the program ends.
void AfxOleOnMainWindowGone();
