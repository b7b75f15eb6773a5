/*
 * Builds a document with its frame and view from run-time classes and allows one open document at
 * a time. OpenDocumentFile makes the document, then the frame, whose creation context carries the
 * document and view class, and only then titles and initialises the document and runs the frame's
 * first update. The document keeps a pointer to its template and reports its destruction through
 * RemoveDocument, which frees the slot for the next one.
 */
#include "afx/CDocTemplate.h"

#include "afx/CDocument.h"
#include "afx/CFrameWnd.h"
#include "afx/CWinApp.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    int start = 0;
    // Each pass steps over one separator: for "A\nB\nC" and index 1, start becomes 2, the next
    // separator is at 3, and Mid(2, 1) gives "B".
    for (int i = 0; i < int(index); ++i) {
        start = m_strDocStrings.Find('\n', start);
        if (start < 0) {
            rString.Empty();
            return FALSE;
        }
        ++start;
    }
    int end = m_strDocStrings.Find('\n', start);
    rString = m_strDocStrings.Mid(start, (end < 0 ? m_strDocStrings.GetLength() : end) - start);
    // A part that exists but is empty also counts as not found.
    return !rString.IsEmpty();
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* pObject = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    CDocument* pDoc = pObject && pObject->IsKindOf(RUNTIME_CLASS(CDocument)) ? static_cast<CDocument*>(pObject) : nullptr;
    if (!pDoc) {
        // The class made something other than a document, or nothing at all; deleting null does no
        // harm.
        delete pObject;
        return nullptr;
    }
    pDoc->m_pDocTemplate = this;
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    CObject* pObject = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    CFrameWnd* pFrame = pObject && pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pObject) : nullptr;
    if (!pFrame) {
        delete pObject;
        return nullptr;
    }
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    context.m_pCurrentFrame = pFrame;
    // A failed frame deletes itself when its window goes.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document may outlive the template, and its destructor would otherwise call
    // RemoveDocument on a destroyed object.
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible)
{
    if (m_pOnlyDoc)
        return nullptr;
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc)
        return nullptr;
    // Set before the frame exists; if the frame fails, deleting the document clears it again
    // through RemoveDocument, so a later open can succeed.
    m_pOnlyDoc = pDoc;
    CFrameWnd* pFrame = nullptr;
    if (m_pFrameClass) {
        pFrame = CreateNewFrame(pDoc);
        if (!pFrame) {
            delete pDoc;
            return nullptr;
        }
        CWinThread* pThread = AfxGetThread();
        if (pThread && !pThread->m_pMainWnd)
            pThread->m_pMainWnd = pFrame;
    }
    CString title;
    GetDocString(title, fileNewName);
    pDoc->SetTitle(title);
    if (!pDoc->OnNewDocument()) {
        // The frame goes with the document (closing it takes the frames that hold its views).
        HWND hFrame = pFrame ? pFrame->m_hWnd : nullptr;
        // Makes OnCloseDocument delete the document, so pDoc is not to be used after that call.
        // The frame object may be gone as well, which is why its window is checked by handle.
        pDoc->m_bAutoDelete = TRUE;
        pDoc->OnCloseDocument();
        if (hFrame && ::IsWindow(hFrame))
            ::DestroyWindow(hFrame);
        return nullptr;
    }
    if (pFrame)
        InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}
