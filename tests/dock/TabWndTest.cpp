// The kit's tab window with real input: pages switch by mouse and keyboard; both looks are drawn as
// tabs (the active one open toward its page, the others behind it).
#include "InjectedMouseOnly.h"
#include "PlugInWindow.h"

#include "dock/CBCGTabWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The message loop's pre-translation, as the class library's thread runs it.
void Pump(DWORD ms)
{
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            bool handled = false;
            for (HWND h = msg.hwnd; h && !handled; h = GetParent(h)) {
                if (CWnd* p = CWnd::FromHandlePermanent(h))
                    handled = p->PreTranslateMessage(&msg) != FALSE;
                if (!(GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD))
                    break;
            }
            if (!handled) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

void Key(WORD vk, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof(in));
}

void Press(std::vector<WORD> keys)
{
    for (WORD vk : keys)
        Key(vk, false);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        Key(*it, true);
    Pump(150);
}

void Click(POINT screen)
{
    testsupport::InjectedMouseOnly::Ensure();
    SetCursorPos(screen.x, screen.y);
    Pump(50);
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
    Pump(150);
}

COLORREF Behind()
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_3DSHADOW);
    return RGB((3 * GetRValue(face) + GetRValue(shadow)) / 4, (3 * GetGValue(face) + GetGValue(shadow)) / 4,
               (3 * GetBValue(face) + GetBValue(shadow)) / 4);
}

// A top-level window holding a tab window with three edit pages.
class TabWindow
{
public:
    TabWindow(CBCGTabWnd::Style style, CBCGTabWnd::Location location, int x)
    {
        m_frame.CreateEx(0, "Static", "tabs", WS_POPUP | WS_CAPTION | WS_VISIBLE | WS_CLIPCHILDREN, x, 40, 480, 260,
                         nullptr, nullptr);
        RECT client;
        m_frame.GetClientRect(&client);
        tabs.Create(style, client, &m_frame, 1, location);
        tabs.SetFlatFrame(TRUE);
        for (const char* label : {"First page", "Second", "Third one"}) {
            auto page = std::make_unique<CWnd>();
            page->CreateEx(WS_EX_CLIENTEDGE, "Edit", label, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_frame.m_hWnd, nullptr);
            tabs.AddTab(page.get(), label);
            pages.push_back(std::move(page));
        }
        SetForegroundWindow(m_frame.m_hWnd);
        Pump(300);
    }
    ~TabWindow() { m_frame.DestroyWindow(); }

    POINT TabCenter(int i) const
    {
        CRect r;
        tabs.GetTabRect(i, r);
        POINT pt = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(tabs.m_hWnd, &pt);
        return pt;
    }
    COLORREF Pixel(int x, int y) const
    {
        HDC hdc = GetDC(tabs.m_hWnd);
        const COLORREF c = GetPixel(hdc, x, y);
        ReleaseDC(tabs.m_hWnd, hdc);
        return c;
    }

    CBCGTabWnd tabs;
    std::vector<std::unique_ptr<CWnd>> pages;

private:
    CWnd m_frame;
};

} // namespace

TEST(TabWnd, PagesSwitchByMouseAndByKeyboard)
{
    TabWindow w(CBCGTabWnd::STYLE_FLAT, CBCGTabWnd::LOCATION_BOTTOM, 40);
    ASSERT_EQ(3, w.tabs.GetTabsNum());
    EXPECT_EQ(0, w.tabs.GetActiveTab());
    EXPECT_TRUE(IsWindowVisible(w.pages[0]->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(w.pages[1]->m_hWnd));

    Click(w.TabCenter(2));
    EXPECT_EQ(2, w.tabs.GetActiveTab());
    EXPECT_TRUE(IsWindowVisible(w.pages[2]->m_hWnd));
    EXPECT_FALSE(IsWindowVisible(w.pages[0]->m_hWnd));
    EXPECT_EQ(w.tabs.m_hWnd, GetFocus()) << "a click puts the focus on the strip";

    // The arrow keys on the strip.
    Press({VK_LEFT});
    EXPECT_EQ(1, w.tabs.GetActiveTab());
    Press({VK_HOME});
    EXPECT_EQ(0, w.tabs.GetActiveTab());
    Press({VK_END});
    EXPECT_EQ(2, w.tabs.GetActiveTab());

    // Ctrl+Tab and Ctrl+PageDown from inside a page, round the end.
    SetFocus(w.pages[2]->m_hWnd);
    Press({VK_CONTROL, VK_TAB});
    EXPECT_EQ(0, w.tabs.GetActiveTab());
    EXPECT_EQ(w.tabs.m_hWnd, GetFocus()) << "the focus leaves the hidden page";
    SetFocus(w.pages[0]->m_hWnd);
    Press({VK_CONTROL, VK_SHIFT, VK_TAB});
    EXPECT_EQ(2, w.tabs.GetActiveTab());
    SetFocus(w.pages[2]->m_hWnd);
    Press({VK_CONTROL, VK_NEXT});
    EXPECT_EQ(0, w.tabs.GetActiveTab());
    Press({VK_TAB});
    EXPECT_EQ(0, w.tabs.GetActiveTab()) << "Tab alone switches nothing";
}

TEST(TabWnd, BothLooksDrawTabsOpenTowardTheirPage)
{
    TabWindow flat(CBCGTabWnd::STYLE_FLAT, CBCGTabWnd::LOCATION_BOTTOM, 40);
    TabWindow raised(CBCGTabWnd::STYLE_3D, CBCGTabWnd::LOCATION_TOP, 560);
    raised.tabs.SetActiveTab(1);
    Pump(300);
    CreateDirectoryA("Z:\\work\\screens\\program", nullptr);
    plugwin::SaveWindowPicture(GetParent(flat.tabs.m_hWnd), "Z:\\work\\screens\\program\\dock-flat-tabs.bmp");
    plugwin::SaveWindowPicture(GetParent(raised.tabs.m_hWnd), "Z:\\work\\screens\\program\\dock-3d-tabs.bmp");

    // Flat, at the bottom: the active tab white, the others a shade darker, the strip's edge a dark
    // line that the active tab opens.
    CRect active, other;
    flat.tabs.GetTabRect(0, active);
    flat.tabs.GetTabRect(1, other);
    const int s = active.Height() / 2;
    const int yMid = (active.top + active.bottom) / 2;
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), flat.Pixel(active.left + s + 3, yMid));
    EXPECT_EQ(Behind(), flat.Pixel(other.right - s - 3, yMid));
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), flat.Pixel(other.right - s, active.top - 1));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), flat.Pixel(active.left + s + 3, active.top - 1));

    // 3-D, at the top: the active tab in the face colour, higher than the others and joined to the
    // frame, whose line runs under the tabs behind.
    raised.tabs.GetTabRect(1, active);
    raised.tabs.GetTabRect(0, other);
    EXPECT_LT(active.top, other.top);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), raised.Pixel(active.left + 4, active.top + 4));
    EXPECT_EQ(Behind(), raised.Pixel(other.left + 4, other.top + 4));
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), raised.Pixel(other.left + 6, other.bottom));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), raised.Pixel(active.left + 6, active.bottom));
}
