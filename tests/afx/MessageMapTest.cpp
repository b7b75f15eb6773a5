// Message maps, subclassing and reflection on real windows.
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Messages from WM_APP upwards are free for an application's own use, so this one cannot collide
// with a system message.
const UINT WM_TEST_PING = WM_APP + 1;
const UINT IDM_TEST_COMMAND = 4000;

// Handlers append a word to `log`, so the tests can check which ones ran, how often and in what
// order. Control handlers log with a "parent-" prefix to show that a notification got as far as
// this window.
class CTestWnd : public CWnd
{
public:
    std::vector<std::string> log;
    CPoint lastClick;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs)
    {
        log.push_back("create");
        // The result goes back to the system as the answer to WM_CREATE, where -1 would cancel the
        // creation of the window.
        return CWnd::OnCreate(lpcs);
    }
    void OnLButtonDown(UINT, CPoint point)
    {
        log.push_back("lbuttondown");
        lastClick = point;
    }
    LRESULT OnPing(WPARAM wParam, LPARAM lParam) { return LRESULT(wParam + lParam); }
    void OnTestCommand() { log.push_back("command"); }
    void OnButtonClicked() { log.push_back("parent-clicked"); }
    void OnSliderNotify(NMHDR* pHdr, LRESULT* pResult) { log.push_back("parent-notify"); }
    void OnDestroy()
    {
        log.push_back("destroy");
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// Ids 200 to 202 are those the tests give to their child controls. The parent has an entry for
// each of them, so a missing log line means that the control kept the notification, not that
// nobody was listening.
BEGIN_MESSAGE_MAP(CTestWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_TEST_PING, OnPing)
    ON_COMMAND(IDM_TEST_COMMAND, OnTestCommand)
    ON_BN_CLICKED(200, OnButtonClicked)
    ON_BN_CLICKED(201, OnButtonClicked)
    ON_NOTIFY(NM_CUSTOMDRAW, 202, OnSliderNotify)
END_MESSAGE_MAP()

// A button that handles its own click; with `passOn` the parent sees it too.
class CSelfClickButton : public CButton
{
public:
    int clicks = 0;
    bool passOn = false;

protected:
    BOOL OnClicked()
    {
        ++clicks;
        // TRUE means handled and ends the routing at the button; FALSE lets the notification go on
        // to the parent's map. That is why `passOn` is inverted.
        return !passOn;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfClickButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

// A slider that counts its own custom-draw stages.
class CCountingSlider : public CSliderCtrl
{
public:
    int prePaints = 0;

protected:
    void OnCustomDraw(NMHDR* pHdr, LRESULT* pResult)
    {
        NMCUSTOMDRAW* pDraw = reinterpret_cast<NMCUSTOMDRAW*>(pHdr);
        // One paint cycle can send several draw stages; counting just CDDS_PREPAINT leaves out the
        // later ones.
        if (pDraw->dwDrawStage == CDDS_PREPAINT)
            ++prePaints;
        *pResult = CDRF_DODEFAULT;
    }
    DECLARE_MESSAGE_MAP()
};

// The plain reflect macro takes a handler without a result, so the notification counts as handled
// and the parent's entry for 202 is not run.
BEGIN_MESSAGE_MAP(CCountingSlider, CSliderCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

// An owner-drawn button painting itself in one colour.
class CRedButton : public CButton
{
public:
    void DrawItem(LPDRAWITEMSTRUCT lpDraw) override
    {
        CDC dc;
        // The context in lpDraw belongs to the sender of the message. It is attached only to use
        // the drawing methods and must be detached again, or the wrapper's destructor would
        // dispose of it.
        dc.Attach(lpDraw->hDC);
        dc.FillSolidRect(&lpDraw->rcItem, RGB(255, 0, 0));
        dc.Detach();
    }
};

// A static whose background brush comes from its own CtlColor.
class CGreenLabel : public CStatic
{
public:
    CGreenLabel() : m_brush(RGB(0, 255, 0)) {}

protected:
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        pDC->SetBkColor(RGB(0, 255, 0));
        // The system paints with this brush after the handler has returned, so it has to be a
        // member that lives as long as the label, not a local object.
        return m_brush;
    }
    DECLARE_MESSAGE_MAP()
    CBrush m_brush;
};

BEGIN_MESSAGE_MAP(CGreenLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Records window procedure calls of a subclassed system control.
class CSpyWnd : public CWnd
{
public:
    int setTexts = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETTEXT)
            ++setTexts;
        // Every message is passed on after the count, so the control still does its normal work.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Empties the queue and returns, because PeekMessage does not wait as GetMessage does. Messages
// without a window filter include paints of child controls.
void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class MessageMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The slider's window class is registered through ICC_BAR_CLASSES, so this must come
        // before a test creates one.
        INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES };
        InitCommonControlsEx(&icc);
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr));
    }
    // Google Test builds a new fixture for each test, so `log` starts empty and holds just
    // "create" after SetUp.
    CTestWnd wnd;
};

TEST_F(MessageMapTest, HandlersRunFromTheMapAndTheRestFallsToTheDefault)
{
    EXPECT_EQ(wnd.log, std::vector<std::string>{ "create" });
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);

    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
    EXPECT_EQ(wnd.lastClick, CPoint(12, 34));
    // The handler adds both parameters, 40 + 2, which shows that they arrive unchanged and that
    // the result comes back to the sender.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_PING, 40, 2), 42);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDM_TEST_COMMAND, 0), 0);
    // An accelerator (code 1) is a command too.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(IDM_TEST_COMMAND, 1), 0);
    EXPECT_EQ(std::count(wnd.log.begin(), wnd.log.end(), "command"), 2);

    // Not in the map: the previous procedure (DefWindowProc) stores the text.
    wnd.SetWindowText("new title");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, "new title");

    // The handle is copied because m_hWnd is null after the window is destroyed.
    HWND h = wnd.m_hWnd;
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.log.back(), "destroy");
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(MessageMapTest, SubclassingKeepsThePreviousProcedure)
{
    // For a child window the menu argument carries the control id; SubclassDlgItem finds the edit
    // control by this 300.
    HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, wnd.m_hWnd, HMENU(UINT_PTR(300)),
                                 GetModuleHandleA(nullptr), nullptr);
    // Read before subclassing, so that the comparison after the block can prove that the very same
    // procedure was put back.
    WNDPROC original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hEdit, GWLP_WNDPROC));
    {
        CSpyWnd spy;
        ASSERT_TRUE(spy.SubclassDlgItem(300, &wnd));
        EXPECT_EQ(CWnd::FromHandle(hEdit), &spy);
        SetWindowTextA(hEdit, "typed");
        // The spy sees WM_SETTEXT, and the text read back next shows that the message also reached
        // the edit control's own procedure.
        EXPECT_EQ(spy.setTexts, 1);
        char buffer[32] = {};
        GetWindowTextA(hEdit, buffer, sizeof(buffer));
        EXPECT_STREQ(buffer, "typed");
        // Unsubclassing before `spy` goes out of scope separates the two lifetimes: the object
        // ends, the window stays.
        EXPECT_EQ(spy.UnsubclassWindow(), hEdit);
    }
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hEdit, GWLP_WNDPROC)), original);
    EXPECT_TRUE(IsWindow(hEdit));
    // A window no object owns gets a temporary wrapper.
    CWnd* pTemp = CWnd::FromHandle(hEdit);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hEdit);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    // This drops the temporary wrappers, so pTemp must not be used from here on; the window itself
    // is unaffected.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(hEdit));
}

TEST_F(MessageMapTest, ControlNotificationsAreReflectedToTheControlFirst)
{
    CSelfClickButton self, passing;
    passing.passOn = true;
    ASSERT_TRUE(self.Create("a", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 50, 20), &wnd, 200));
    ASSERT_TRUE(passing.Create("b", WS_VISIBLE | BS_PUSHBUTTON, CRect(60, 0, 110, 20), &wnd, 201));

    // BM_CLICK simulates a full press and release, and the button sends BN_CLICKED to its parent
    // before SendMessage returns.
    self.SendMessage(BM_CLICK);
    EXPECT_EQ(self.clicks, 1);
    EXPECT_EQ(std::count(wnd.log.begin(), wnd.log.end(), "parent-clicked"), 0);

    passing.SendMessage(BM_CLICK);
    EXPECT_EQ(passing.clicks, 1);
    // The first button left the count at 0, so this 1 comes from the button that passes its click
    // on.
    EXPECT_EQ(std::count(wnd.log.begin(), wnd.log.end(), "parent-clicked"), 1);
}

TEST_F(MessageMapTest, CustomDrawIsReflectedAndTheParentDoesNotSeeIt)
{
    CCountingSlider slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ, CRect(0, 40, 200, 70), &wnd, 202));
    slider.RedrawWindow();
    PumpMessages();
    EXPECT_GT(slider.prePaints, 0);
    EXPECT_EQ(std::count(wnd.log.begin(), wnd.log.end(), "parent-notify"), 0);
}

TEST_F(MessageMapTest, OwnerDrawAndControlColourAreReflectedToTheControl)
{
    CRedButton button;
    CGreenLabel label;
    ASSERT_TRUE(button.Create("", WS_VISIBLE | BS_OWNERDRAW, CRect(0, 100, 60, 130), &wnd, 203));
    ASSERT_TRUE(label.Create("", WS_VISIBLE | SS_LEFT, CRect(100, 100, 160, 130), &wnd, 204));
    button.RedrawWindow();
    label.RedrawWindow();
    PumpMessages();

    // Both controls are 60 by 30, so (30, 15) is the middle; with empty captions no text can cover
    // that pixel.
    CClientDC buttonDC(&button);
    EXPECT_EQ(buttonDC.GetPixel(30, 15), RGB(255, 0, 0));
    CClientDC labelDC(&label);
    EXPECT_EQ(labelDC.GetPixel(30, 15), RGB(0, 255, 0));
}

} // namespace
