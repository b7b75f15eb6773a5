/*
 * Creates the test dialog from its template, ties the controls to members, and records what they
 * report to their parent. The fixture makes one dialog per test and puts window, focus and pointer
 * into a known state before the test body runs.
 */
#include "TestDialog.h"

#include "GuiTestSupport.h"

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    ON_BN_CLICKED(IDC_FLAT_CHECK, OnCheckClicked)
END_MESSAGE_MAP()

CTestDialog::CTestDialog()
{
    Create(IDD_TEST_CONTROLS);
}

CTestDialog::~CTestDialog()
{
    // Runs while the control members still exist; they are destroyed only after this body.
    DestroyWindow();
}

void CTestDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LABEL_LEFT, m_lblLeft);
    DDX_Control(pDX, IDC_LABEL_CENTER, m_lblCenter);
    DDX_Control(pDX, IDC_LABEL_RIGHT, m_lblRight);
    DDX_Control(pDX, IDC_LABEL_LINK, m_lblLink);
    DDX_Control(pDX, IDC_FLAT_BUTTON, m_btnFlat);
    DDX_Control(pDX, IDC_FLAT_CHECK, m_chkFlat);
    for (int i = 0; i < 3; ++i)
        DDX_Control(pDX, IDC_RADIO_1 + i, m_radio[i]);
    DDX_Control(pDX, IDC_SLIDER, m_slider);
    DDX_Control(pDX, IDC_SLIDER_VERT, m_sliderVert);
}

BOOL CTestDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL bHandled = CDialog::OnCommand(wParam, lParam);
    // lParam is the control's window handle. It is 0 for menu and accelerator commands, which are
    // not recorded.
    if (lParam)
        m_notifications.push_back({LOWORD(wParam), HIWORD(wParam)});
    return bHandled;
}

BOOL CTestDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    if (pHdr->idFrom == IDC_SLIDER && pHdr->code == UINT(NM_CUSTOMDRAW))
        ++m_nSliderCustomDraws;
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void TestDialogFixture::SetUp()
{
    m_dlg = std::make_unique<CTestDialog>();
    ASSERT_NE(m_dlg->m_hWnd, nullptr);
    ::SetWindowPos(m_dlg->m_hWnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetForegroundWindow(m_dlg->m_hWnd);
    ::SetFocus(::GetDlgItem(m_dlg->m_hWnd, IDC_AFTER_GROUP));
    guitest::MoveMouseTo(m_dlg->m_hWnd, 5, 5);
    guitest::Pump(50);
}

void TestDialogFixture::TearDown()
{
    // Releases the button in case a test stopped while holding it down.
    guitest::MouseButton(false);
    m_dlg.reset();
}
