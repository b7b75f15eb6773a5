/*
 * Resizes a real window and checks where the layout puts its four children. The fixture builds the
 * windows with plain Win32 calls and attaches only the parent to a CWnd. A test calls Init at the
 * starting size, adds the controls, changes the parent with GrowBy and then calls OnSize itself.
 * The results are read back in client coordinates of the parent, so the window's place on the
 * screen does not matter.
 */
#include "CControlLayout.h"

#include "afx/CWnd.h"

#include <gtest/gtest.h>

namespace {

// A top-level window of client size 300 x 200 with four children, one per flag case.
class ControlLayoutTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The wanted client area is enlarged by the frame and title bar, since CreateWindow takes
        // the outer size.
        RECT rc = {0, 0, 300, 200};
        ::AdjustWindowRect(&rc, WS_OVERLAPPEDWINDOW, FALSE);
        m_hParent = ::CreateWindowA("STATIC", "layout", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, rc.right - rc.left,
                                    rc.bottom - rc.top, nullptr, nullptr, nullptr, nullptr);
        // The children stand 70 pixels apart, at x = 10, 80, 150 and 220.
        for (int i = 0; i < 4; ++i)
            m_hChild[i] = ::CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 10 + 70 * i, 20, 40, 30, m_hParent,
                                          nullptr, nullptr, nullptr);
        m_parent.Attach(m_hParent);
    }
    void TearDown() override
    {
        // The handle is released first, so that m_parent no longer holds it when the window is
        // destroyed.
        m_parent.Detach();
        ::DestroyWindow(m_hParent);
    }
    // Changes the outer size; the frame keeps its thickness, so the client area grows by the same
    // amount.
    void GrowBy(int dx, int dy)
    {
        RECT rc;
        ::GetWindowRect(m_hParent, &rc);
        ::SetWindowPos(m_hParent, nullptr, 0, 0, rc.right - rc.left + dx, rc.bottom - rc.top + dy,
                       SWP_NOMOVE | SWP_NOZORDER);
    }
    // GetWindowRect gives screen coordinates; the rectangle is converted to the parent's client
    // area as two points.
    RECT ChildRect(int i)
    {
        RECT rc;
        ::GetWindowRect(m_hChild[i], &rc);
        ::MapWindowPoints(nullptr, m_hParent, reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }
    static RECT At(int x, int y, int cx, int cy) { return RECT{x, y, x + cx, y + cy}; }

    HWND m_hParent = nullptr;
    HWND m_hChild[4] = {};
    CWnd m_parent;
    CControlLayout m_layout;
};

void ExpectRect(const RECT& actual, const RECT& expected, const char* what)
{
    EXPECT_TRUE(::EqualRect(&actual, &expected)) << what << ": (" << actual.left << "," << actual.top << ","
                                                 << actual.right << "," << actual.bottom << ") expected ("
                                                 << expected.left << "," << expected.top << "," << expected.right
                                                 << "," << expected.bottom << ")";
}

TEST_F(ControlLayoutTest, EachFlagMovesOrStretchesByTheGrowthAndRestores)
{
    m_layout.Init(&m_parent);
    CWnd child[4];
    const UINT flags[4] = {LAYOUT_CENTER, LAYOUT_STRETCH, LAYOUT_FLAG4 | LAYOUT_MOVE_DOWN, LAYOUT_CENTER | LAYOUT_MOVE_DOWN};
    for (int i = 0; i < 4; ++i) {
        child[i].Attach(m_hChild[i]);
        m_layout.AddControl(&child[i], flags[i]);
        // The CWnd is needed only during AddControl; the later moves work without it.
        child[i].Detach();
    }

    // Odd amounts show the rounding: half of 101 is 50 and half of 51 is 25.
    GrowBy(101, 51);
    m_layout.OnSize();
    ExpectRect(ChildRect(0), At(10 + 50, 20 + 25, 40, 30), "centre");
    ExpectRect(ChildRect(1), RECT{80, 20, 120 + 101, 50 + 51}, "stretch");
    ExpectRect(ChildRect(2), At(150, 20 + 51, 40, 30), "move down (12)");
    ExpectRect(ChildRect(3), At(220 + 50, 20 + 25, 40, 30), "centre wins over move down");

    // From +101 and +51 this leads to -101 and -51 against the size at Init. The halves are cut
    // towards zero, to -50 and -25.
    GrowBy(-202, -102);
    m_layout.OnSize();
    ExpectRect(ChildRect(0), At(10 - 50, 20 - 25, 40, 30), "centre when shrunk");

    // The growth is now 0 again. Offsets are taken from the rectangles at Init and not from the
    // last size, so no rounding error is left behind.
    GrowBy(101, 51);
    m_layout.OnSize();
    for (int i = 0; i < 4; ++i)
        ExpectRect(ChildRect(i), At(10 + 70 * i, 20, 40, 30), "back at the initial size");
}

TEST_F(ControlLayoutTest, NothingMovesBeforeInitAndRemoveAllForgetsTheControls)
{
    m_layout.OnSize();
    GrowBy(50, 50);
    m_layout.OnSize();
    ExpectRect(ChildRect(0), At(10, 20, 40, 30), "before Init");

    m_layout.Init(&m_parent);
    // The children were created without an id, so id 0 finds one of them.
    m_layout.AddControlById(0, LAYOUT_MOVE_DOWN);
    // Without this check the last expectation would also hold if no control had ever been added.
    ASSERT_EQ(m_layout.m_entries.size(), size_t(1));
    m_layout.RemoveAll();
    GrowBy(20, 20);
    m_layout.OnSize();
    ExpectRect(ChildRect(0), At(10, 20, 40, 30), "after RemoveAll");
}

} // namespace
