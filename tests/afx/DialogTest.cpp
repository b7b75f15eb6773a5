// Dialogs from templates: modal loop, DDX_Control binding and the default buttons.
#include "AfxTests.h"
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CTestDialog : public CDialog
{
public:
    CTestDialog() : CDialog(IDD_TEST_DIALOG) {}

    CButton m_button;
    CSliderCtrl m_slider;
    CStatic m_label;
    bool initialised = false;
    int pressed = 0;
    // What to do once the dialog runs: a message posted to it.
    UINT closeWith = IDOK;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_TEST_BUTTON, m_button);
        DDX_Control(pDX, IDC_TEST_SLIDER, m_slider);
        DDX_Control(pDX, IDC_TEST_LABEL, m_label);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        initialised = m_button.m_hWnd == ::GetDlgItem(m_hWnd, IDC_TEST_BUTTON);
        m_slider.SetRange(0, 50);
        m_slider.SetPos(20);
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_CLICKED), LPARAM(m_button.m_hWnd));
        PostMessage(WM_COMMAND, MAKEWPARAM(closeWith, BN_CLICKED), LPARAM(::GetDlgItem(m_hWnd, int(closeWith))));
        return TRUE;
    }
    void OnPress() { ++pressed; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_BN_CLICKED(IDC_TEST_BUTTON, OnPress)
END_MESSAGE_MAP()

class CTestForm : public CFormView
{
public:
    CTestForm() : CFormView(IDD_TEST_FORM) {}
    CButton m_check;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_FORM_CHECK, m_check); }
};

// Focuses the controls one after the other, each followed by Enter as the message loop gets it;
// ends with kNotEnded when no Enter ended it.
class CEnterDialog : public CTestDialog
{
public:
    static const int kNotEnded = 42;
    std::vector<int> focusOrder;
    LONG_PTR okType = -1, pressType = -1;   // the button types when OK ends the dialog

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_APP);
        return FALSE;
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != WM_APP)
            return CTestDialog::OnWndMsg(message, wParam, lParam, pResult);
        if (m_next == focusOrder.size()) {
            EndDialog(kNotEnded);
        } else {
            HWND hControl = ::GetDlgItem(m_hWnd, focusOrder[m_next++]);
            ::SetFocus(hControl);
            ::PostMessageA(hControl, WM_KEYDOWN, VK_RETURN, 1);
            PostMessage(WM_APP);
        }
        *pResult = 0;
        return TRUE;
    }
    void OnOK() override
    {
        okType = ::GetWindowLongPtrA(::GetDlgItem(m_hWnd, IDOK), GWL_STYLE) & BS_TYPEMASK;
        pressType = m_button.GetStyle() & BS_TYPEMASK;
        CTestDialog::OnOK();
    }

private:
    size_t m_next = 0;
};

TEST(DialogTest, ModalDialogBindsItsControlsAndEndsWithTheButtonPressed)
{
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_BAR_CLASSES };
    InitCommonControlsEx(&icc);
    CTestDialog ok;
    EXPECT_EQ(ok.DoModal(), IDOK);
    EXPECT_TRUE(ok.initialised);
    EXPECT_EQ(ok.pressed, 1);
    EXPECT_EQ(ok.m_hWnd, nullptr);
    // The controls leave with the dialog.
    EXPECT_EQ(ok.m_button.m_hWnd, nullptr);

    CTestDialog cancel;
    cancel.closeWith = IDCANCEL;
    EXPECT_EQ(cancel.DoModal(), IDCANCEL);
}

// Enter presses the push button that has the focus, however it got it (a click or a dialog closing
// gives the focus without moving the default); with the focus on another control, the default.
TEST(DialogTest, EnterPressesTheFocusedPushButtonElseTheDefault)
{
    struct Case { const char* name; std::vector<int> focusOrder; INT_PTR result; int pressed; };
    const Case cases[] = {
        {"Press, then the slider", {IDC_TEST_BUTTON, IDC_TEST_SLIDER}, IDOK, 1},
        {"Press twice", {IDC_TEST_BUTTON, IDC_TEST_BUTTON}, CEnterDialog::kNotEnded, 2},
        {"Cancel", {IDCANCEL}, IDCANCEL, 0},
        {"the slider", {IDC_TEST_SLIDER}, IDOK, 0},
    };
    for (const Case& c : cases) {
        CEnterDialog dlg;
        dlg.focusOrder = c.focusOrder;
        EXPECT_EQ(dlg.DoModal(), c.result) << c.name;
        EXPECT_EQ(dlg.pressed, c.pressed) << c.name;
        if (c.result == IDOK) {
            EXPECT_EQ(dlg.okType, BS_DEFPUSHBUTTON) << c.name << ": OK is the default again";
            EXPECT_EQ(dlg.pressType, BS_PUSHBUTTON) << c.name;
        }
    }
}

// Focuses a control and gives it one character as the message loop gets it after TranslateMessage
// (WM_SYSCHAR for Alt+letter); then notes the buttons pressed and where the focus went.
class CMnemonicDialog : public CDialog
{
public:
    CMnemonicDialog() : CDialog(IDD_MNEMONIC_DIALOG) {}
    int start = 0;
    UINT keyMessage = WM_SYSCHAR;
    char key = 0;
    std::vector<int> pressed;
    int focus = 0;
    // The push button drawn as the default one.
    int defaultButton = 0;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_APP);
        return FALSE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        if (HIWORD(wParam) == BN_CLICKED)
            pressed.push_back(LOWORD(wParam));
        return TRUE;
    }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message != WM_APP)
            return CDialog::OnWndMsg(message, wParam, lParam, pResult);
        if (!m_keyed) {
            HWND hStart = ::GetDlgItem(m_hWnd, start);
            ::SetFocus(hStart);
            ::PostMessageA(hStart, keyMessage, WPARAM(BYTE(key)), keyMessage == WM_SYSCHAR ? 0x20000001 : 1);
            PostMessage(WM_APP);
            m_keyed = true;
        } else {
            focus = ::GetDlgCtrlID(::GetFocus());
            for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
                if (::SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
                    defaultButton = ::GetDlgCtrlID(h);
            EndDialog(IDOK);
        }
        *pResult = 0;
        return TRUE;
    }

private:
    bool m_keyed = false;
};

// A mnemonic presses its button only when no other shown and enabled control has it; a shared one
// moves the focus to the next control with it after the focused one, wrapping, and presses nothing.
// A plain letter is a mnemonic only where the focused control takes no characters.
TEST(DialogTest, AMnemonicPressesItsButtonOnlyWhenNoOtherControlHasIt)
{
    INITCOMMONCONTROLSEX icc = { sizeof(icc), ICC_LISTVIEW_CLASSES };
    InitCommonControlsEx(&icc);
    // The default look goes with the focus to a push button, as after Tab; else it is OK's.
    struct Case { const char* name; int start; UINT message; char key; std::vector<int> pressed; int focus; int defaultButton; };
    const Case cases[] = {
        {"Alt+a from Remove: on to Apply", IDC_MN_REMOVE, WM_SYSCHAR, 'a', {}, IDC_MN_APPLY, IDC_MN_APPLY},
        {"Alt+A from Apply: round to Add", IDC_MN_APPLY, WM_SYSCHAR, 'A', {}, IDC_MN_ADD, IDC_MN_ADD},
        {"Alt+a from Add: on to Apply", IDC_MN_ADD, WM_SYSCHAR, 'a', {}, IDC_MN_APPLY, IDC_MN_APPLY},
        {"Alt+m from Move Up", IDC_MN_UP, WM_SYSCHAR, 'm', {}, IDC_MN_DOWN, IDC_MN_DOWN},
        {"Alt+m from Move Down", IDC_MN_DOWN, WM_SYSCHAR, 'm', {}, IDC_MN_UP, IDC_MN_UP},
        {"m on Move Down (a button takes no characters)", IDC_MN_DOWN, WM_CHAR, 'm', {}, IDC_MN_UP, IDC_MN_UP},
        {"Alt+r: Remove alone shown and enabled", IDC_MN_ADD, WM_SYSCHAR, 'r', {IDC_MN_REMOVE}, IDC_MN_REMOVE, IDOK},
        {"k on Apply: Kill, && is no mnemonic", IDC_MN_APPLY, WM_CHAR, 'k', {IDC_MN_KILL}, IDC_MN_KILL, IDOK},
        {"n in the edit box is typed", IDC_MN_NAME, WM_CHAR, 'n', {}, IDC_MN_NAME, IDOK},
        {"Alt+n from the edit box: on to New", IDC_MN_NAME, WM_SYSCHAR, 'n', {}, IDC_MN_NEW, IDC_MN_NEW},
        {"Alt+n from New: round to the label, the box after it", IDC_MN_NEW, WM_SYSCHAR, 'n', {}, IDC_MN_NAME, IDOK},
        {"Alt+v: the label alone, the box after it", IDC_MN_ADD, WM_SYSCHAR, 'v', {}, IDC_MN_VALUE, IDOK},
        {"a in the list view is its own", IDC_MN_LIST, WM_CHAR, 'a', {}, IDC_MN_LIST, IDOK},
        {"Alt+a from the list view: round to Add", IDC_MN_LIST, WM_SYSCHAR, 'a', {}, IDC_MN_ADD, IDC_MN_ADD},
    };
    for (const Case& c : cases) {
        CMnemonicDialog dlg;
        dlg.start = c.start;
        dlg.keyMessage = c.message;
        dlg.key = c.key;
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.name;
        EXPECT_EQ(dlg.pressed, c.pressed) << c.name;
        EXPECT_EQ(dlg.focus, c.focus) << c.name;
        EXPECT_EQ(dlg.defaultButton, c.defaultButton) << c.name;
    }
}

TEST(DialogTest, ModalDialogDisablesItsOwnerMeanwhile)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    struct CCheckingDialog : CTestDialog {
        HWND hOwner = nullptr;
        BOOL ownerEnabled = TRUE;
        BOOL OnInitDialog() override
        {
            ownerEnabled = ::IsWindowEnabled(hOwner);
            return CTestDialog::OnInitDialog();
        }
    } dlg;
    dlg.hOwner = owner.m_hWnd;
    dlg.m_pParentWnd = &owner;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.ownerEnabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST(DialogTest, FormViewIsAChildFromItsTemplate)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CTestForm* pForm = new CTestForm;  // a view deletes itself with its window
    ASSERT_TRUE(pForm->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, AFX_IDW_PANE_FIRST));
    EXPECT_EQ(::GetParent(pForm->m_hWnd), parent.m_hWnd);
    EXPECT_EQ(pForm->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
    pForm->OnInitialUpdate();
    EXPECT_EQ(pForm->m_check.m_hWnd, ::GetDlgItem(pForm->m_hWnd, IDC_FORM_CHECK));
    pForm->m_check.SendMessage(BM_CLICK);
    EXPECT_EQ(pForm->m_check.GetCheck(), BST_CHECKED);
    parent.DestroyWindow();
}

} // namespace
