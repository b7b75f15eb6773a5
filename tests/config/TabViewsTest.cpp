// The tab views create the six pages as real windows; the pages join the document in the order in
// which it fills and writes them.
#include "ConfigTestSupport.h"

#include "CConfiguration.h"
#include "CFanControlSettings.h"
#include "CHeatCoolGraph.h"
#include "CMainTabView.h"
#include "CSetpointCorrection.h"

#include "afx/CDocTemplate.h"
#include "afx/CRect.h"

#include <gtest/gtest.h>

using namespace configtest;

namespace {

// A top-level window holding the main tab view, as the frame holds it.
class MainTabWindow
{
public:
    // A constructor cannot use ASSERT, so the result of Create is kept for the test to check
    // through Created.
    explicit MainTabWindow(CDocument* pDoc)
    {
        m_frame.CreateEx(0, "Static", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CMainTabView);
        // The context passes the document down to the views, which is how they come to join it.
        context.m_pCurrentDoc = pDoc;
        m_pView = new CMainTabView;
        m_bCreated = m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &m_frame,
                                     59648, &context);
    }
    // Destroying the frame takes the child windows with it, and the views leave the document then.
    // The document must therefore outlive this object, which is why the tests keep the window in
    // an inner block.
    ~MainTabWindow() { m_frame.DestroyWindow(); }

    bool Created() const { return m_bCreated; }

private:
    CWnd m_frame;
    CMainTabView* m_pView = nullptr;    // deletes itself with its window
    bool m_bCreated = false;
};

// Lists the class names in the order in which the document holds its views; GetNextView moves pos
// on and sets it to null after the last one.
std::vector<std::string> ViewClasses(CDocument* pDoc)
{
    std::vector<std::string> names;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos)
        names.push_back(pDoc->GetNextView(pos)->GetRuntimeClass()->m_lpszClassName);
    return names;
}

// Gives the first view of type T, or null if there is none. The view still belongs to its window,
// so the pointer must not be used after that window is gone.
template <class T>
T* FindView(CDocument* pDoc)
{
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) {
        if (T* pView = dynamic_cast<T*>(pDoc->GetNextView(pos)))
            return pView;
    }
    return nullptr;
}

} // namespace

TEST(TabViews, PagesJoinTheDocumentInTheOrderItWritesThem)
{
    COmbrelPluginDoc* pDoc = new COmbrelPluginDoc;
    {
        MainTabWindow window(pDoc);
        ASSERT_TRUE(window.Created());
        // The two tab views come first, each ahead of the pages it creates, then the six pages. A
        // changed order here means that the document would fill and write its pages in another
        // order.
        const std::vector<std::string> expected = {
            "CMainTabView", "CControlTabsView", "CHeatCoolGraph", "CSwitchDiffNightView", "CSetpointCorrection",
            "COutsideTempInfluence", "CFanControlSettings", "CConfiguration",
        };
        EXPECT_EQ(expected, ViewClasses(pDoc));
        CHeatCoolGraph* pGraph = FindView<CHeatCoolGraph>(pDoc);
        ASSERT_NE(nullptr, pGraph);
        EXPECT_TRUE(::IsWindow(pGraph->m_hWnd));
        EXPECT_EQ(59648, ::GetDlgCtrlID(pGraph->m_hWnd));
        EXPECT_DOUBLE_EQ(21.0, pGraph->m_dSPHeatComfort) << "initial values before any device";
        EXPECT_DOUBLE_EQ(25.0, FindView<CFanControlSettings>(pDoc)->m_dStep1);
    }
    EXPECT_TRUE(ViewClasses(pDoc).empty()) << "the pages leave the document with their windows";
    // Deleted only after the inner block has destroyed the views that refer to it.
    delete pDoc;
}

TEST(TabViews, ConfiguringADeviceFillsThePageWindows)
{
    DocumentFixture f;
    // The stored text is hexadecimal: 0028 is 40, and the page is expected to hold 0.4, so one
    // step is 0.01.
    f.Store("FCU 11", "UCPT_XsRange", "0028");
    COmbrelPluginDoc* pDoc = new COmbrelPluginDoc;
    {
        MainTabWindow window(pDoc);
        ASSERT_TRUE(window.Created());
        ASSERT_TRUE(pDoc->OnNewDocument());
        ASSERT_EQ(0, PutText(pDoc, 8, "Test").wCode);
        // The last part of the path must name the device that was stored above, as its value is
        // the one checked on the page.
        const DispatchError e = SendCommand(pDoc, 13, 7, PathOf("Test", "TestSys", "Floor 1", "FCU 11"));
        ASSERT_EQ(0, e.wCode) << e.description;
        EXPECT_DOUBLE_EQ(0.4, FindView<CSetpointCorrection>(pDoc)->m_dXsRange);
        EXPECT_TRUE(FindView<CConfiguration>(pDoc)->m_bExtendedDevice);
    }
    delete pDoc;
}
