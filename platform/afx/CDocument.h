// CDocument: the data of the application, shown by its views; as an automation object its
// last outside release closes it.
#pragma once

#include "afx/CCmdTarget.h"
#include "afx/CString.h"

#include <vector>

class CView;
class CDocTemplate;
class CFrameWnd;
typedef struct __POSITION* POSITION;

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    virtual BOOL OnNewDocument();
    // Destroys the document's frames and views, then the document itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    void OnFinalRelease() override;

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR lpszTitle);
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bAutoDelete = TRUE;

protected:
    CString m_strTitle;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_views;
};
