/*
 * Builds a top-level window from a resource id, creates its view while the window itself is being
 * created, and keeps title, size and commands tied to that view. LoadFrame loads the resources and
 * calls Create; the creation context rides along to OnCreate, which makes the view, and
 * InitialUpdateFrame later fills and shows it. m_pViewActive is the link to the document, needed
 * for the title, the commands and closing. The object deletes itself once its window is gone.
 */
#include "afx/CFrameWnd.h"

#include "afx/CDocTemplate.h"
#include "afx/CDocument.h"
#include "afx/CView.h"
#include "afx/CWinApp.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    // LoadFrame stores m_nIDResource before it creates the window, so the icon can be found here;
    // a frame made by Create alone has id 0 and no icon of its own.
    if (!cs.lpszClass) {
        HICON hIcon = m_nIDResource ? ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDResource)) : nullptr;
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), hIcon);
    }
    // Not a window style: the frame's own flag, as the creator and PreCreateWindow overrides left it.
    m_bAddToTitle = (cs.style & FWS_ADDTOTITLE) != 0;
    cs.style &= ~DWORD(FWS_ADDTOTITLE);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, HMENU hMenu, DWORD dwExStyle, CCreateContext* pContext)
{
    m_strTitle = lpszWindowName;
    int x = rect.left, y = rect.top, cx = rect.right - rect.left, cy = rect.bottom - rect.top;
    // rectDefault has no real size, so the width is replaced with CW_USEDEFAULT, for which the
    // system ignores the height.
    if (x == CW_USEDEFAULT) {
        cx = CW_USEDEFAULT;
        cy = 0;
    }
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, pContext)) {
        // Create takes over the menu even when it fails, so LoadFrame does not free it.
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    CString strings;
    AfxLoadString(nIDResource, strings);
    // The title is the first line of the string: "Editor\nText" gives "Editor", and a string
    // without a line break is used whole.
    const int end = strings.Find('\n');
    CString title = end < 0 ? strings : strings.Left(end);
    HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd, hMenu, 0, pContext))
        return FALSE;
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // -1 makes the window creation fail, so a frame whose view cannot be made does not open.
    return OnCreateClient(lpcs, pContext) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext)
{
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    CView* pView = pObject && pObject->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(pObject) : nullptr;
    if (!pView) {
        delete pObject;
        return nullptr;
    }
    // A view whose window fails during creation deletes itself as the window goes.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    // The first view made becomes the active one; later ones do not displace it.
    if (!m_pViewActive)
        m_pViewActive = pView;
    return pView;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // The views get their data, and the frame its title and layout, before the frame is shown.
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    OnUpdateFrameTitle(TRUE);
    RecalcLayout();
    if (bMakeVisible) {
        CWinApp* pApp = AfxGetApp();
        ShowWindow(pApp && pApp->m_pMainWnd == this ? pApp->m_nCmdShow : SW_SHOW);
        UpdateWindow();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!m_hWnd || !m_bAddToTitle)
        return;
    CDocument* pDoc = GetActiveDocument();
    CString title = m_strTitle;
    // With document title "Report" and m_strTitle "Editor" the caption is "Report - Editor";
    // m_strTitle stays unchanged, so repeated calls do not pile up titles.
    if (bAddToTitle && pDoc && !pDoc->GetTitle().IsEmpty())
        title = pDoc->GetTitle() + " - " + m_strTitle;
    SetWindowText(title);
}

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    CWnd* pView = GetDlgItem(AFX_IDW_PANE_FIRST);
    if (!pView)
        return;
    CRect r;
    GetClientRect(&r);
    pView->MoveWindow(&r);
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has an empty client area, which would shrink the view to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && pApp && pApp->m_pMainWnd == this) {
        // The user closes the program: the document goes, and with it this frame.
        AfxOleSetUserCtrl(FALSE);
        // This object may be deleted when the call returns, so no member is touched afterwards.
        pDoc->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || !m_hAccelTable)
        return FALSE;
    return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, AFX_MSG* pMsg)
{
    // The first handler wins: a command handled by the view does not reach the frame or the
    // application.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pMsg))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pMsg))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pMsg);
}

void CFrameWnd::PostNcDestroy()
{
    // A frame must therefore come from new, and its pointer is dead once the window is destroyed.
    delete this;
}
