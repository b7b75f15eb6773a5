// Run-time classes and the single-document template: document, frame and view made by class.
#include "AfxTests.h"
#include "afx/afxwin.h"

#include <gtest/gtest.h>

namespace {

// Raised and lowered by constructor and destructor of CTestDoc, so 0 after a test means that no
// document was left behind.
int g_liveDocuments = 0;
int g_initialUpdates = 0;

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    CTestDoc() { ++g_liveDocuments; }
    ~CTestDoc() override { --g_liveDocuments; }
    // Static because the template creates the document itself: a test has no instance to prepare
    // beforehand.
    static bool failNew;
    BOOL OnNewDocument() override { return failNew ? FALSE : CDocument::OnNewDocument(); }
    int commands = 0;

protected:
    void OnDocCommand() { ++commands; }
    DECLARE_MESSAGE_MAP()
};
bool CTestDoc::failNew = false;
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(5000, OnDocCommand)
END_MESSAGE_MAP()

class CTestView : public CView
{
    // Lets the template make the view from its run-time class alone; document and frame need the
    // same.
    DECLARE_DYNCREATE(CTestView)
public:
    void OnInitialUpdate() override { ++g_initialUpdates; }
};
IMPLEMENT_DYNCREATE(CTestView, CView)

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

// The template's frame becomes the main window of the running thread.
class TemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_initialUpdates = 0;
        CTestDoc::failNew = false;
        // Makes this object the thread that the template finds as the running one, so the new
        // frame ends up in its m_pMainWnd.
        thread.AttachHere();
    }
    // Drops a frame pointer that a failed test may have left.
    void TearDown() override { thread.m_pMainWnd = nullptr; }
    struct CTestThread : CWinThread {
        // The thread object is a fixture member, so the framework must not delete it.
        void AttachHere() { AttachToCurrentThread(); m_bAutoDelete = FALSE; }
    } thread;
};

TEST(RuntimeClassTest, CreatesByClassAndKnowsItsBases)
{
    CObject* pObject = RUNTIME_CLASS(CTestDoc)->CreateObject();
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CTestDoc)));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    // CWnd is no base of a document: the two are separate branches under CCmdTarget.
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_STREQ(pObject->GetRuntimeClass()->m_lpszClassName, "CTestDoc");
    // CreateObject hands the new object to the caller.
    delete pObject;
    // Classes without DECLARE_DYNCREATE cannot be made by class.
    EXPECT_EQ(RUNTIME_CLASS(CDocument)->CreateObject(), nullptr);
}

TEST_F(TemplateTest, OpensDocumentFrameAndViewAndClosesThemTogether)
{
    // Takes the classes and not objects; instances are made when a document is opened.
    CSingleDocTemplate tmpl(IDR_TEST_FRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView));
    CString progId;
    EXPECT_TRUE(tmpl.GetDocString(progId, CDocTemplate::regFileTypeId));
    EXPECT_EQ(progId, "AfxTest.Document");
    EXPECT_FALSE(tmpl.GetDocString(progId, CDocTemplate::filterName));

    CDocument* pDoc = tmpl.OpenDocumentFile(nullptr, TRUE);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(g_liveDocuments, 1);
    EXPECT_TRUE(pDoc->IsKindOf(RUNTIME_CLASS(CTestDoc)));
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(thread.m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsKindOf(RUNTIME_CLASS(CTestFrame)));
    EXPECT_TRUE(pFrame->IsWindowVisible());
    ASSERT_NE(pFrame->GetActiveView(), nullptr);
    EXPECT_EQ(pFrame->GetActiveView()->GetDocument(), pDoc);
    // The visible opening has already sent the initial update once; the two further attempts below
    // must leave the count at 1.
    EXPECT_EQ(g_initialUpdates, 1);
    // A view has one initial update, however often the frame sends it.
    pFrame->InitialUpdateFrame(pDoc, FALSE);
    pFrame->GetActiveView()->SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(g_initialUpdates, 1);
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_EQ(title, "TestDoc - Test App");
    // A second document is refused while the first is open.
    EXPECT_EQ(tmpl.OpenDocumentFile(nullptr), nullptr);

    // Commands of the frame reach the document through the view.
    pFrame->SendMessage(WM_COMMAND, 5000);
    // The frame has no entry for 5000 in its own map, so the count shows that the command was
    // passed on.
    EXPECT_EQ(static_cast<CTestDoc*>(pDoc)->commands, 1);

    // Kept apart because the frame object must not be touched once the document is closed.
    HWND hFrame = pFrame->m_hWnd;
    // Closing the document takes its frame along: the window is destroyed, the thread loses its
    // main window and the template forgets the document.
    pDoc->OnCloseDocument();
    EXPECT_EQ(g_liveDocuments, 0);
    EXPECT_FALSE(IsWindow(hFrame));
    EXPECT_EQ(thread.m_pMainWnd, nullptr);
    EXPECT_EQ(tmpl.GetDocument(), nullptr);
    MSG msg;
    // The main window's end asks the thread to quit only for the application's thread.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(TemplateTest, AFailedNewDocumentLeavesNoDocumentAndNoFrame)
{
    CSingleDocTemplate tmpl(IDR_TEST_FRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView));
    // Makes OnNewDocument return FALSE, so the document has been constructed by the time opening
    // fails and has to be removed again.
    CTestDoc::failNew = true;
    EXPECT_EQ(tmpl.OpenDocumentFile(nullptr, FALSE), nullptr);
    EXPECT_EQ(g_liveDocuments, 0);
    EXPECT_EQ(tmpl.GetDocument(), nullptr);
    EXPECT_EQ(thread.m_pMainWnd, nullptr);
}

} // namespace

namespace {

TEST(AppCommandTest, ExitClosesTheDocumentWithItsMainFrameAndEndsTheLoop)
{
    struct CTestApp : CWinApp {
        // Exposes the protected attach, so that the application object stands for the test's
        // thread without running its loop.
        void AttachHere() { AttachToCurrentThread(); }
    } app;
    app.AttachHere();
    // This test has no fixture to reset the switch, and an earlier test may have left it on.
    CTestDoc::failNew = false;
    CSingleDocTemplate* pTemplate =
        new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView));
    app.AddDocTemplate(pTemplate);
    // The standard "new" command opens the template's document.
    app.OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr);
    ASSERT_EQ(g_liveDocuments, 1);
    ASSERT_NE(app.m_pMainWnd, nullptr);
    // The handle is saved now because the window object goes away with the exit command.
    HWND hFrame = app.m_pMainWnd->m_hWnd;

    // A menu command travels view, document, frame, application.
    ::SendMessageA(hFrame, WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_EQ(g_liveDocuments, 0);
    EXPECT_FALSE(IsWindow(hFrame));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg;
    // For the application's own thread the end of the main window must post a quit message.
    // PM_REMOVE also takes it off the queue, where it would end the next message loop on this
    // thread at once.
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

} // namespace
