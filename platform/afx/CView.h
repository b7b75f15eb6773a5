// CView: the child window of a frame that shows a document.
#pragma once

#include "afx/CWnd.h"

class CDocument;
class CFrameWnd;

// Sent to every child of a new frame once its document is ready.
#define WM_INITIALUPDATE 0x0364

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) { Invalidate(TRUE); }
    virtual void OnDraw(CDC* pDC) {}

    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    BOOL OnCmdMsg(UINT nID, int nCode, AFX_MSG* pMsg) override;

    CDocument* m_pDocument = nullptr;

protected:
    // Joins the document of the creation context.
    void JoinDocument(CCreateContext* pContext);
    void PostNcDestroy() override;
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // A view created and updated before its frame's initial update is not updated a second time.
    bool m_bInitialUpdateSent = false;
};
