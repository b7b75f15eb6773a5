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
