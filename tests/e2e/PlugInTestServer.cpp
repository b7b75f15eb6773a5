// A plug-in automation server built only for the tests: its document is CPlugInDoc, its frame a
// plain window with an empty view (or none at all in the variant without a frame). Started without
// switches it writes its COM registration; with "unregserver" it removes it.
#include "afx/afxwin.h"

#include "CLogFile.h"
#include "CPathParts.h"
#include "CPlugInCommandLineInfo.h"
#include "CPlugInDoc.h"
#include "CPlugInSingleOleTemplateServer.h"
#include "LogMessage.h"
#include "PlugInTestServer.h"

namespace {

#ifdef TESTSERVER_NOFRAME
const CLSID kClsid = TESTSERVER_NOFRAME_CLSID;
#else
const CLSID kClsid = TESTSERVER_CLSID;
#endif

class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
};
IMPLEMENT_DYNCREATE(CTestView, CView)

class CTestServerApp : public CWinApp
{
public:
    BOOL InitInstance() override
    {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, MAX_PATH);
        CPathParts parts;
        parts.Split(path);
        m_log.Start((CString(parts.m_szDriveDirFileName) + ".txt").GetString());
        if (!AfxOleInit())
            return FALSE;
#ifdef TESTSERVER_NOFRAME
        const CRuntimeClass* pFrameClass = nullptr;
        const CRuntimeClass* pViewClass = nullptr;
#else
        const CRuntimeClass* pFrameClass = RUNTIME_CLASS(CFrameWnd);
        const CRuntimeClass* pViewClass = RUNTIME_CLASS(CTestView);
#endif
        CSingleDocTemplate* pTemplate = new CSingleDocTemplate(IDR_TESTSERVER, RUNTIME_CLASS(CPlugInDoc), pFrameClass, pViewClass);
        AddDocTemplate(pTemplate);
        m_server.ConnectTemplate(kClsid, pTemplate, TRUE);

        CPlugInCommandLineInfo cmdInfo;
        ParseCommandLine(cmdInfo);
        if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) {
            COleObjectFactory::RegisterAll();
            return TRUE;
        }
        m_server.UpdateRegistry();
        if (cmdInfo.m_bUnregister)
            m_server.Unregister();
        return FALSE;
    }

    int ExitInstance() override
    {
        COleObjectFactory::RevokeAll();
        // What the object server still holds, for the tests' leak checks.
        typedef long(WINAPI * LiveObjectsFn)();
        HMODULE hLns = GetModuleHandleA("LcaObjectServer.dll");
        LiveObjectsFn pfnLive = hLns ? reinterpret_cast<LiveObjectsFn>(reinterpret_cast<void*>(GetProcAddress(hLns, "LnsLiveObjects"))) : nullptr;
        CLogMessage message;
        if (pfnLive)
            LogMessage(message, "Live LNS objects: %ld", pfnLive());
        // And the windows of this thread still there (the system's input-method windows aside).
        int windows = 0;
        EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM l) -> BOOL {
            char className[16] = {};
            GetClassNameA(h, className, sizeof(className));
            if (lstrcmpiA(className, "IME") != 0)
                ++*reinterpret_cast<int*>(l);
            return TRUE;
        }, reinterpret_cast<LPARAM>(&windows));
        LogMessage(message, "Windows left: %d", windows);
        return CWinApp::ExitInstance();
    }

private:
    CPlugInSingleOleTemplateServer m_server;
    CLogFile m_log;
};

CTestServerApp theApp;

} // namespace
