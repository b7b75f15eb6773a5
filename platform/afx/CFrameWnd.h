// CFrameWnd: a top-level window holding one view; it routes commands to the view, itself and
// the application, and closing the main frame closes its document.
#pragma once

#include "afx/AfxRes.h"
#include "afx/CWnd.h"

class CView;
class CDocument;
struct CCreateContext;

#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // Title, menu and icon come from the resource id (each when present).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, HMENU hMenu = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pView) { m_pViewActive = pView; }
    virtual CDocument* GetActiveDocument();
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    BOOL OnCmdMsg(UINT nID, int nCode, AFX_MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // Keys of the frame's accelerator table (loaded by LoadFrame) become commands.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A view of the context's class for the context's document, as a child with this id.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    static const CRect rectDefault;
    CString m_strTitle;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext);
    void PostNcDestroy() override;

    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CView* m_pViewActive = nullptr;
    UINT m_nIDResource = 0;
    HACCEL m_hAccelTable = nullptr;
    bool m_bAddToTitle = false;
};
