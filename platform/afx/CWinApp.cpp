/*
 * Runs the application object from start to end and holds the program-wide state behind the Afx
 * functions. Main fills in the instance data and names, calls InitApplication and InitInstance,
 * and then enters Run, or goes straight to ExitInstance if either fails. A count of served objects
 * and locks decides when a program working for COM clients may end. The profile functions keep
 * settings in the registry, below a key that SetRegistryKey must name first.
 */
#include "afx/CWinApp.h"

#include "afx/CCommandLineInfo.h"
#include "afx/CDocTemplate.h"
#include "afx/CWnd.h"

#include <objbase.h>
#include <ole2.h>

#include <cstdlib>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {
CWinApp* g_pApp = nullptr;
BOOL g_bUserCtrl = FALSE;
BOOL g_bServing = FALSE;
// Counts locks from AfxOleLockApp; it is changed with interlocked calls because they may come from
// several threads.
LONG g_nObjects = 0;
bool g_bOleInit = false;
}

CWinApp* AfxGetApp() { return g_pApp; }

CWnd* AfxGetMainWnd()
{
    // The main window belongs to the calling thread, so another thread does not get the
    // application's window here.
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->m_pMainWnd : nullptr;
}

LPCSTR AfxGetAppName()
{
    return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : "";
}

HINSTANCE AfxGetInstanceHandle()
{
    // Falls back to the module of the executable while Main has not yet stored the instance.
    return g_pApp && g_pApp->m_hInstance ? g_pApp->m_hInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    char buffer[1024];
    const int n = ::LoadStringA(AfxGetResourceHandle(), nID, buffer, int(sizeof(buffer)));
    // A missing string has length 0 and leaves rString empty. Texts over 1023 characters are cut
    // to fit the buffer.
    rString = CString(buffer, n);
    return n > 0;
}

BOOL AfxOleInit()
{
    if (FAILED(::OleInitialize(nullptr)))
        return FALSE;
    // Remembered so that ExitInstance balances this call with OleUninitialize.
    g_bOleInit = true;
    return TRUE;
}

void AfxOleSetUserCtrl(BOOL bUserCtrl) { g_bUserCtrl = bUserCtrl; }
BOOL AfxOleGetUserCtrl() { return g_bUserCtrl; }
void AfxOleSetServing(BOOL bServing) { g_bServing = bServing; }

void AfxOleLockApp()
{
    InterlockedIncrement(&g_nObjects);
}

void AfxOleUnlockApp()
{
    // The program goes on while objects remain, when it is not serving, or when the user has
    // control. With a count of 2, the first unlock returns here and the second may end the
    // program.
    if (InterlockedDecrement(&g_nObjects) != 0 || !g_bServing || g_bUserCtrl)
        return;
    // The last served object is gone: close the main window, or end at once without one.
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd && pMainWnd->m_hWnd)
        pMainWnd->DestroyWindow();
    else
        AfxPostQuitMessage(0);
}

void AfxOleOnMainWindowGone()
{
    // A main window closing on another thread must not end the application.
    if (g_pApp && AfxGetThread() == g_pApp)
        AfxPostQuitMessage(0);
}

CWinApp::CWinApp(LPCSTR lpszAppName)
{
    g_pApp = this;
    m_bAutoDelete = FALSE;
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // Points into m_strAppName, so changing that string later would require setting this
        // pointer again.
        m_pszAppName = m_strAppName;
    }
}

CWinApp::~CWinApp()
{
    // The templates go while AfxGetApp still returns this object, in case their cleanup asks for
    // it.
    m_templates.clear();
    if (g_pApp == this)
        g_pApp = nullptr;
}

namespace {

// For tests: what the program still holds as it ends (its thread's windows, the input-method
// windows aside, and the LNS stand-in's live objects when it is loaded), appended as one line to
// the file named by the environment variable AFX_EXIT_REPORT.
void ReportExitState()
{
    char path[MAX_PATH] = {};
    // An unset variable gives 0, so normal runs write no report.
    if (!::GetEnvironmentVariableA("AFX_EXIT_REPORT", path, MAX_PATH))
        return;
    int windows = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
        char className[16] = {};
        ::GetClassNameA(h, className, sizeof(className));
        // The system creates the IME window itself, so it says nothing about what the program left
        // open.
        if (lstrcmpiA(className, "IME") != 0)
            ++*reinterpret_cast<int*>(l);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&windows));
    typedef long(WINAPI * LiveObjectsFn)();
    // Looks the module up without loading it; the report must not change what it measures.
    HMODULE hLns = ::GetModuleHandleA("LcaObjectServer.dll");
    LiveObjectsFn pfnLive =
        hLns ? reinterpret_cast<LiveObjectsFn>(reinterpret_cast<void*>(::GetProcAddress(hLns, "LnsLiveObjects"))) : nullptr;
    char line[128];
    // -1 marks that there was no count to ask for, as opposed to 0 live objects.
    wsprintfA(line, "pid=%lu windows=%d lns_live=%ld\r\n", ::GetCurrentProcessId(), windows, pfnLive ? pfnLive() : -1L);
    // Append access with shared writing lets several processes add their lines to one file.
    HANDLE h = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(h, line, DWORD(lstrlenA(line)), &written, nullptr);
    ::CloseHandle(h);
}

} // namespace

int CWinApp::ExitInstance()
{
    // Comes before OleUninitialize, which could release objects and windows that the report should
    // count.
    ReportExitState();
    if (g_bOleInit) {
        ::OleUninitialize();
        g_bOleInit = false;
    }
    return m_nExitCode;
}

int CWinApp::Main(HINSTANCE hInstance, LPSTR lpCmdLine, int nCmdShow)
{
    AttachToCurrentThread();
    m_hInstance = hInstance;
    m_lpCmdLine = lpCmdLine;
    m_nCmdShow = nCmdShow;
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(hInstance, path, MAX_PATH);
    CString name(path);
    // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole name. A path ending in
    // "\Demo.exe" becomes "Demo.exe" here and "Demo" on the next line.
    name = name.Mid(name.ReverseFind('\\') + 1);
    m_strExeName = name.Left(name.ReverseFind('.') < 0 ? name.GetLength() : name.ReverseFind('.'));
    m_pszExeName = m_strExeName;
    // A name given to the constructor wins over the file name.
    if (!m_pszAppName) {
        m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
    if (!InitApplication() || !InitInstance())
        return ExitInstance();
    return Run();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    m_templates.emplace_back(pTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // Uses the arguments already split by the C runtime, not m_lpCmdLine.
    rCmdInfo.ParseArguments(__argc, __argv);
}

void CWinApp::OnFileNew()
{
    if (CDocTemplate* pTemplate = GetFirstDocTemplate())
        pTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
    else
        AfxPostQuitMessage(0);
}

void CWinApp::SetRegistryKey(LPCSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    // A non-null pointer here is what OpenSection takes as permission to use the registry. Before
    // this call, profile reads return their defaults and writes return FALSE.
    m_pszRegistryKey = m_strRegistryKey;
    m_pszProfileName = m_pszAppName;
}

HKEY CWinApp::GetAppRegistryKey() const
{
    // With the key "Acme" and the application "Demo" this is "Software\Acme\Demo". The key is
    // created if absent, and the caller must close it.
    CString path = CString("Software\\") + m_strRegistryKey + "\\" + AfxGetAppName();
    HKEY hKey = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &hKey, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

namespace {
// The section key below the application's key; NULL when there is no registry key.
HKEY OpenSection(const CWinApp& app, LPCSTR lpszSection)
{
    HKEY hApp = app.m_pszRegistryKey ? app.GetAppRegistryKey() : nullptr;
    if (!hApp)
        return nullptr;
    HKEY hSection = nullptr;
    ::RegCreateKeyExA(hApp, lpszSection, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &hSection, nullptr);
    ::RegCloseKey(hApp);
    // Still null if the section could not be opened. Otherwise the caller closes it; the
    // application's key is no longer needed once its subkey is open.
    return hSection;
}
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) const
{
    HKEY h = OpenSection(*this, lpszSection);
    DWORD value = DWORD(nDefault), size = sizeof(value), type = 0;
    // The type is checked as well, because a short text also fits into four bytes. The default is
    // set again since the failed or mistyped read may have overwritten value.
    if (h && (::RegQueryValueExA(h, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS || type != REG_DWORD))
        value = DWORD(nDefault);
    if (h)
        ::RegCloseKey(h);
    return UINT(value);
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    HKEY h = OpenSection(*this, lpszSection);
    if (!h)
        return FALSE;
    DWORD value = DWORD(nValue);
    LONG rc = ::RegSetValueExA(h, lpszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    ::RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) const
{
    HKEY h = OpenSection(*this, lpszSection);
    CString result(lpszDefault);
    DWORD size = 0, type = 0;
    // The first query fetches just type and size; anything but REG_SZ leaves the default in place.
    if (h && ::RegQueryValueExA(h, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        CString value;
        ::RegQueryValueExA(h, lpszEntry, nullptr, nullptr, reinterpret_cast<BYTE*>(value.GetBuffer(int(size) + 1)), &size);
        // Registry text need not end in a null, so the buffer has one zeroed byte more than the
        // data. For "abc" stored with its null, size is 4, the buffer 5, and the length becomes 3.
        value.ReleaseBuffer();
        result = value;
    }
    if (h)
        ::RegCloseKey(h);
    return result;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    HKEY h = OpenSection(*this, lpszSection);
    if (!h)
        return FALSE;
    // A null value deletes the entry; if there was none to delete, the result is FALSE.
    LONG rc = lpszValue ? ::RegSetValueExA(h, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpszValue), DWORD(lstrlenA(lpszValue) + 1))
                        : ::RegDeleteValueA(h, lpszEntry);
    ::RegCloseKey(h);
    return rc == ERROR_SUCCESS;
}
