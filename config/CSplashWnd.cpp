/*
 * Shows a picture in a window without a frame, writes the version over it and closes on a timer or
 * on input. The picture is attached before the window is created, since its size and painting
 * depend on it. Destroying the window ends the thread it is the main window of, and then brings
 * the application's main window to the front.
 */
#include "CSplashWnd.h"

#include "CAppStrings.h"
#include "CVersionInfo.h"
#include "TextFormat.h"

#include "afx/CWinApp.h"

IMPLEMENT_DYNAMIC(CSplashWnd, CWnd)

namespace {

const UINT_PTR kTimerId = 1;
const UINT kRetryMs = 100;

// The application's main window when it exists (read without a lock: only its existence matters).
HWND MainWindow()
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pMain = pApp ? pApp->m_pMainWnd : nullptr;
    HWND hWnd = pMain ? pMain->m_hWnd : nullptr;
    return hWnd && ::IsWindow(hWnd) ? hWnd : nullptr;
}

} // namespace

CString VersionInfoText()
{
    CVersionInfo version;
    version.LoadModule(nullptr);
    CString strVersion;
    version.GetProductVersionString(strVersion);
    return FormatStrings(g_AppStrings.m_strVersionInfo, strVersion.GetString());
}

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSplashWnd::CSplashWnd()
{
    m_font.SetBold(FALSE);
    m_font.SetFontColor(RGB(0, 25, 210));
    m_font.SetFaceName("MS Sans Serif");
    m_font.SetWeight(150);
    m_font.SetHeight(17);
    m_font.SetWidth(17);
}

CSplashWnd::~CSplashWnd()
{
    // Done here, while the object is still a CSplashWnd, so that its own PostNcDestroy runs.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CSplashWnd::CreateFromBitmap(HBITMAP hBitmap, int nTimeout)
{
    if (!m_dib.Attach(hBitmap) && !m_dib.m_hObject)
        return FALSE;
    // Must be set before CreateEx, which calls OnCreate, where the timer is started from it.
    m_nTimeout = nTimeout;
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW)), "",
                    WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, m_dib.m_bm.bmWidth,
                    m_dib.m_bm.bmHeight, nullptr, nullptr);
}

BOOL CSplashWnd::CreateFromResource(UINT nResourceId, int nTimeout)
{
    HANDLE hBitmap = ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nResourceId), IMAGE_BITMAP, 0, 0,
                                  LR_CREATEDIBSECTION);
    if (!hBitmap)
        return FALSE;
    return CreateFromBitmap(static_cast<HBITMAP>(hBitmap), nTimeout);
}

int CSplashWnd::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CenterWindow();
    UpdateWindow();
    SetForegroundWindow();
    if (m_nTimeout != -1)
        SetTimer(kTimerId, UINT(m_nTimeout));
    return 0;
}

// The retry uses the timer number OnCreate used, so it replaces the display time: with 3000 ms the
// first check comes after 3 s and the next ones every 100 ms.
void CSplashWnd::CloseOnceMainWindowExists(CWnd& wnd)
{
    if (MainWindow())
        wnd.SendMessage(WM_CLOSE);
    else
        wnd.SetTimer(kTimerId, kRetryMs);
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent)
{
    CloseOnceMainWindowExists(*this);
}

BOOL CSplashWnd::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // Posted, not sent, so the window is not destroyed while its message is still being
        // handled; TRUE then stops the key or click from going further.
        PostMessage(WM_CLOSE);
        return TRUE;
    default:
        return CWnd::PreTranslateMessage(pMsg);
    }
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    // The palette is realized before the copy so that a palette display shows the picture's
    // colours. The text is drawn last and lies on top.
    dc.SelectPalette(&m_dib.m_pal, FALSE);
    dc.RealizePalette();
    CDC memDC;
    if (memDC.CreateCompatibleDC(&dc)) {
        memDC.SelectObject(&m_dib);
        dc.BitBlt(0, 0, m_dib.m_bm.bmWidth, m_dib.m_bm.bmHeight, &memDC, 0, 0, SRCCOPY);
    }
    const CString strText = VersionInfoText();
    dc.SelectObject(&m_font);
    dc.SetTextColor(m_font.GetFontColor());
    dc.TextOut(20, 20, strText);
}

void CSplashWnd::OnDestroy()
{
    CWnd::OnDestroy();
    // As its thread's main window, the splash ends the thread with it.
    CWinThread* pThread = AfxGetThread();
    if (pThread && pThread->m_pMainWnd == this)
        AfxPostQuitMessage(0);
}

// Runs after the window is gone. It does not delete the object, which belongs to its creator;
// CSplash deletes it in its destructor.
void CSplashWnd::PostNcDestroy()
{
    if (HWND hMain = MainWindow())
        ::SetForegroundWindow(hMain);
}
