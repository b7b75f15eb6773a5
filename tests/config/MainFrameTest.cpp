// The main frame as the program's document template makes it: menu, caption and tab texts from the
// string file, the tabs' images, and the small icon from "omb_icon.ico" in the current folder.
#include "ConfigTestSupport.h"

#include "CAppStrings.h"
#include "CControlTabsView.h"
#include "CMainFrame.h"
#include "CMainTabView.h"
#include "MainFrame_rc.h"

#include "afx/CDocTemplate.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace configtest;

namespace {

// The frame, its document and its views, made and closed as the program makes them.
class ProgramFrame
{
public:
    // The template only records the resource ID and the three runtime classes here. Nothing is
    // created until OpenDocumentFile runs in the body, after OLE has been initialised.
    ProgramFrame()
        : m_template(IDR_MAINFRAME, RUNTIME_CLASS(COmbrelPluginDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CMainTabView))
    {
        // The document hosts the object server.
        OleInitialize(nullptr);
        // A null path makes a new, untitled document, and FALSE keeps its frame hidden, so the
        // tests work on windows that are never shown.
        m_pDoc = m_template.OpenDocumentFile(nullptr, FALSE);
        // On failure the pointers below keep their null defaults. The tests therefore assert on a
        // pointer before using it, and the destructor skips the close.
        if (!m_pDoc)
            return;
        // GetNextView advances pos, so the two calls depend on the order in which the views were
        // added to the document: main tabs first, chart tabs second. A view of another class gives
        // null through dynamic_cast.
        POSITION pos = m_pDoc->GetFirstViewPosition();
        m_pMainView = dynamic_cast<CMainTabView*>(m_pDoc->GetNextView(pos));
        m_pChartView = dynamic_cast<CControlTabsView*>(m_pDoc->GetNextView(pos));
        m_pFrame = m_pMainView ? m_pMainView->GetParentFrame() : nullptr;
    }
    // The order matters: the document hosts the object server, so it has to be closed while OLE is
    // still initialised.
    ~ProgramFrame()
    {
        // Closing the document takes its frame and deletes it.
        if (m_pDoc)
            m_pDoc->OnCloseDocument();
        OleUninitialize();
    }

    CSingleDocTemplate m_template;
    CDocument* m_pDoc = nullptr;
    // The frame and views are borrowed. They go with the document, so a test may use them only
    // while its ProgramFrame lives.
    CFrameWnd* m_pFrame = nullptr;
    CMainTabView* m_pMainView = nullptr;
    CControlTabsView* m_pChartView = nullptr;
};

// nFlags decides whether nItem is a position or a command ID. A lookup by command also searches
// the pop-ups, so the menu bar's handle is enough. If the lookup fails, the zeroed buffer yields
// an empty string; texts beyond 127 characters are cut.
std::string MenuText(HMENU hMenu, UINT nItem, UINT nFlags)
{
    char text[128] = {};
    GetMenuStringA(hMenu, nItem, text, sizeof(text), nFlags);
    return text;
}

// The labels come back in tab order, so comparing the whole vector checks the number and order of
// the tabs as well as their texts.
std::vector<std::string> Labels(CBCGTabWnd& tabs)
{
    std::vector<std::string> labels;
    for (int i = 0; i < tabs.GetTabsNum(); ++i) {
        CString label;
        tabs.GetTabLabel(i, label);
        labels.push_back(label.GetString());
    }
    return labels;
}

// The shipped string file again, after a test that loaded another.
struct ShippedStrings
{
    // g_AppStrings is shared by all tests of the process. Reloading in a destructor also covers a
    // test that returns early from a failed ASSERT.
    ~ShippedStrings() { g_AppStrings.Load((testsupport::ModuleDir() + "ombrel").c_str()); }
};

} // namespace

TEST(MainFrame, MenuCaptionAndTabTextsComeFromTheStringFileAndAMissingKeyShowsStringNotFound)
{
    // Declared first and so destroyed last: the frame is closed before the shipped texts return.
    ShippedStrings restore;
    testsupport::TempDir dir;
    // Some keys are left out on purpose. The second pop-up, the second main tab and the fourth
    // chart tab have no text here and must show the fallback.
    testsupport::WriteFile(dir.File("ombrel"), "title = Test Title\nactions = Do\nexit = Leave\nabout = Info\n"
                                               "apply_changes = Write All\ncontrol = Charts\nconfiguration = Bits\n"
                                               "main_graph = HC\nswitch_difference = SD\nsetpoint_correction = SC\n");
    // The strings have to be loaded before the frame is made, since the frame takes its texts from
    // them.
    ASSERT_TRUE(g_AppStrings.Load(dir.File("ombrel").c_str()));
    ProgramFrame f;
    ASSERT_NE(nullptr, f.m_pFrame);
    CString caption;
    f.m_pFrame->GetWindowText(caption);
    EXPECT_STREQ("Test Title", caption.GetString()) << "no document title appended";
    HMENU hMenu = ::GetMenu(f.m_pFrame->m_hWnd);
    EXPECT_EQ("Do", MenuText(hMenu, 0, MF_BYPOSITION));
    EXPECT_EQ("String not Found", MenuText(hMenu, 1, MF_BYPOSITION));
    EXPECT_EQ("Write All", MenuText(hMenu, ID_APPLY_CHANGES, MF_BYCOMMAND));
    EXPECT_EQ("Leave", MenuText(hMenu, ID_APP_EXIT, MF_BYCOMMAND));
    EXPECT_EQ("Info", MenuText(hMenu, ID_APP_ABOUT, MF_BYCOMMAND));
    EXPECT_EQ(2, GetMenuItemCount(GetSubMenu(hMenu, 0))) << "the pop-ups keep their items";
    EXPECT_EQ((std::vector<std::string>{"Charts", "String not Found", "Bits"}), Labels(f.m_pMainView->GetTabs()));
    EXPECT_EQ((std::vector<std::string>{"HC", "SD", "SC", "String not Found"}), Labels(f.m_pChartView->GetTabs()));
}

TEST(MainFrame, MainTabsHaveImagesAndTheChartTabsAreFlatAtTheBottom)
{
    ProgramFrame f;
    ASSERT_NE(nullptr, f.m_pMainView);
    CBCGTabWnd& main = f.m_pMainView->GetTabs();
    CBCGTabWnd& chart = f.m_pChartView->GetTabs();
    ASSERT_NE(nullptr, main.GetImageList());
    // The list holds one image more than the three main tabs use.
    EXPECT_EQ(4, ImageList_GetImageCount(main.GetImageList()));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), (std::vector<int>{main.GetTabImage(0), main.GetTabImage(1), main.GetTabImage(2)}));
    EXPECT_EQ(CBCGTabWnd::STYLE_3D, main.GetStyle3D());
    EXPECT_EQ(CBCGTabWnd::LOCATION_TOP, main.GetLocation());
    EXPECT_TRUE(main.IsFlatFrame());
    EXPECT_EQ(3, main.GetTabBorderSize());
    EXPECT_EQ(CBCGTabWnd::STYLE_FLAT, chart.GetStyle3D());
    EXPECT_EQ(CBCGTabWnd::LOCATION_BOTTOM, chart.GetLocation());
    EXPECT_TRUE(chart.IsFlatFrame());
    EXPECT_EQ(1, chart.GetTabBorderSize());
    // An index of -1 means that the tab has no image.
    EXPECT_EQ(-1, chart.GetTabImage(0));
    // The chart view is itself the window of the first main tab, so one tab control is nested in
    // the other.
    EXPECT_EQ(f.m_pChartView, main.GetTabWnd(0));
}

TEST(MainFrame, SmallIconComesFromOmbIconInTheCurrentFolderElseTheResourceIconStays)
{
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    testsupport::TempDir dir;
    // The new folder is still empty, so the first frame finds no icon file.
    SetCurrentDirectoryA(dir.Path().c_str());
    {
        ProgramFrame f;
        ASSERT_NE(nullptr, f.m_pFrame);
        // WM_GETICON reports only an icon set on the window itself. The icon of the window class
        // is read separately below.
        EXPECT_EQ(0, f.m_pFrame->SendMessage(WM_GETICON, ICON_SMALL)) << "no icon file";
        EXPECT_NE(0u, GetClassLongPtrA(f.m_pFrame->m_hWnd, GCLP_HICON)) << "the icon of resource 20001";
    }
    ASSERT_TRUE(CopyFileA((testsupport::ModuleDir() + "omb_icon_test.ico").c_str(), dir.File("omb_icon.ico").c_str(), FALSE));
    {
        ProgramFrame f;
        ASSERT_NE(nullptr, f.m_pFrame);
        HICON hSmall = reinterpret_cast<HICON>(f.m_pFrame->SendMessage(WM_GETICON, ICON_SMALL));
        ASSERT_NE(nullptr, hSmall);
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(hSmall, &info));
        BITMAP bm = {};
        // A monochrome icon has no colour bitmap. Its mask has the same width, so it can be
        // measured instead.
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
        EXPECT_EQ(16, bm.bmWidth);
        // GetIconInfo creates both bitmaps for the caller, who must delete them. The icon itself
        // still belongs to the frame.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // This comes before dir is destroyed, because Windows does not remove a folder that is a
    // process's current one.
    SetCurrentDirectoryA(previous);
}

TEST(MainFrame, AcceleratorsAreTheClassLibrarysStandardKeys)
{
    HACCEL hAccel = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hAccel);
    ACCEL keys[32] = {};
    const int n = CopyAcceleratorTableA(hAccel, keys, 32);
    std::vector<std::tuple<int, int, int>> found;
    // The mask drops flags such as FVIRTKEY, leaving only the modifier keys to compare.
    for (int i = 0; i < n; ++i)
        found.emplace_back(keys[i].key, keys[i].fVirt & (FCONTROL | FSHIFT | FALT), keys[i].cmd);
    // The comparison goes element by element, so the order of the table counts too. Some commands
    // have two keys: 57643 is reached by Ctrl+Z and Alt+Backspace.
    const std::vector<std::tuple<int, int, int>> expected = {
        {'N', FCONTROL, 57600},   {'O', FCONTROL, 57601},     {'S', FCONTROL, 57603},   {'P', FCONTROL, 57607},
        {'Z', FCONTROL, 57643},   {VK_BACK, FALT, 57643},     {'X', FCONTROL, 57635},   {VK_DELETE, FSHIFT, 57635},
        {'C', FCONTROL, 57634},   {VK_INSERT, FCONTROL, 57634}, {'V', FCONTROL, 57637}, {VK_INSERT, FSHIFT, 57637},
        {VK_F6, 0, 57680},        {VK_F6, FSHIFT, 57681},
    };
    EXPECT_EQ(expected, found);
}
