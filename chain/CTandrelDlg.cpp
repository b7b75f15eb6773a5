/*
 * Edits a master/slave chain in a two-column list and hands the result to the plug-in actions. A
 * row carries its CNodeItem pointer as item data, so the list control itself is the working state:
 * adding, removing and moving change rows only, and OnApplyVerify reads the pointers back in row
 * order. The rows don't own the nodes, so ClearRows has to run before the node tree goes.
 * EndProgram closes the tool, directly after OK, or after Cancel when no plug-in object is held.
 */
#include "CTandrelDlg.h"

#include "afx/CMenu.h"
#include "afx/CWaitCursor.h"
#include "afx/CWinApp.h"

#include "CNodeSelectionDlg.h"
#include "CPluginActions.h"
#include "CTandrelAboutDlg.h"
#include "CTandrelApp.h"
#include "ListRowMark.h"
#include "TandrelDlg_rc.h"

BEGIN_MESSAGE_MAP(CTandrelDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_BTN_ADD_NODE, OnAddNode)
    ON_BN_CLICKED(IDC_BTN_REMOVE_NODE, OnRemoveNode)
    ON_BN_CLICKED(IDC_BTN_MOVE_UP, OnMoveUp)
    ON_BN_CLICKED(IDC_BTN_MOVE_DOWN, OnMoveDown)
    ON_BN_CLICKED(IDC_BTN_APPLY_VERIFY, OnApplyVerify)
END_MESSAGE_MAP()

CTandrelDlg::CTandrelDlg(CWnd* pParent)
    : CDialog(IDD_TANDREL_DIALOG, pParent)
{
    m_hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

CTandrelDlg::~CTandrelDlg()
{
    // The window goes while the list and image members still exist; the base destructor runs only
    // after they are gone.
    DestroyWindow();
}

void CTandrelDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BTN_ADD_NODE, m_btnAddNode);
    DDX_Control(pDX, IDC_BTN_APPLY_VERIFY, m_btnApplyVerify);
    DDX_Control(pDX, IDC_BTN_REMOVE_NODE, m_btnRemoveNode);
    DDX_Control(pDX, IDC_BTN_MOVE_DOWN, m_btnMoveDown);
    DDX_Control(pDX, IDC_BTN_MOVE_UP, m_btnMoveUp);
    DDX_Control(pDX, IDC_LIST_CHAIN, m_list);
}

BOOL CTandrelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CMenu systemMenu;
    if (systemMenu.Attach(::GetSystemMenu(m_hWnd, FALSE))) {
        CString strAbout;
        AfxLoadString(IDS_ABOUTBOX, strAbout);
        if (!strAbout.IsEmpty()) {
            systemMenu.AppendMenu(MF_SEPARATOR);
            systemMenu.AppendMenu(MF_STRING, IDM_ABOUTBOX, strAbout);
        }
        // The menu handle belongs to the window; without the detach, the local object's destructor
        // would destroy it.
        systemMenu.Detach();
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_imageList.Create(16, 15, ILC_COLOR4 | ILC_MASK, 4, 1);
    // The returned indexes are kept because InsertNodeRow picks a row's icon by them.
    m_nMasterImage = m_imageList.Add(::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDI_MASTER)));
    m_nSlaveImage = m_imageList.Add(::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDI_NODE)));

    m_list.SetImageList(&m_imageList, LVSIL_SMALL);
    m_list.InsertColumn(0, "Nodes", LVCFMT_LEFT, 120);
    m_list.InsertColumn(1, "Subsystem", LVCFMT_LEFT, 280);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_TRACKSELECT | LVS_EX_FULLROWSELECT |
                            LVS_EX_FLATSB);
    return TRUE;
}

void CTandrelDlg::ShowChain(const CNodeChain& nodes)
{
    for (CNodeItem* pNode : nodes)
        InsertNodeRow(pNode, -1);
}

void CTandrelDlg::ClearRows()
{
    // A running selection dialog works on the same tree, so it has to let go first.
    if (m_pSelectionDlg)
        m_pSelectionDlg->ForgetNodeTree();
    // The list has no window before OnInitDialog or after destruction.
    if (m_list.m_hWnd)
        m_list.DeleteAllItems();
}

void CTandrelDlg::InsertNodeRow(CNodeItem* pNode, int nPosition)
{
    // -1 means append: with three rows the new one gets index 3. In an empty list that is row 0,
    // the master.
    if (nPosition == -1)
        nPosition = m_list.GetItemCount();
    const int nRow = m_list.InsertItem(nPosition, pNode->m_strName, nPosition == 0 ? m_nMasterImage : m_nSlaveImage,
                                       LPARAM(pNode));
    // A node without an owner leaves the subsystem column empty.
    if (nRow >= 0 && pNode->m_pOwner)
        m_list.SetItemText(nRow, 1, pNode->m_pOwner->m_strName);
}

bool CTandrelDlg::IsNodeListed(CNodeItem* pNode)
{
    const int nRows = m_list.GetItemCount();
    for (int i = 0; i < nRows; ++i) {
        // Compares pointers, not names, so two nodes of the same name can both be listed.
        if (reinterpret_cast<CNodeItem*>(m_list.GetItemData(i)) == pNode)
            return true;
    }
    return false;
}

void CTandrelDlg::SwapRows(int nRowA, int nRowB)
{
    m_list.SetRedraw(FALSE);
    CNodeItem* pA = reinterpret_cast<CNodeItem*>(m_list.GetItemData(nRowA));
    CNodeItem* pB = reinterpret_cast<CNodeItem*>(m_list.GetItemData(nRowB));
    if (pA) {
        // Both rows are deleted and inserted anew so that their icons follow their new positions.
        // The higher row goes first to keep the lower index valid. Swapping 0 and 1 in A, B, C
        // leaves C, then B, C, then B, A, C, and B now has the master icon.
        const int nLow = nRowA < nRowB ? nRowA : nRowB;
        const int nHigh = nRowA < nRowB ? nRowB : nRowA;
        CNodeItem* pLow = nRowA < nRowB ? pA : pB;
        CNodeItem* pHigh = nRowA < nRowB ? pB : pA;
        m_list.DeleteItem(nHigh);
        m_list.DeleteItem(nLow);
        InsertNodeRow(pHigh, nLow);
        InsertNodeRow(pLow, nHigh);
    }
    m_list.SetRedraw(TRUE);
}

void CTandrelDlg::GetListedNodes(CNodeChain& nodes)
{
    nodes.clear();
    const int nRows = m_list.GetItemCount();
    for (int i = 0; i < nRows; ++i)
        nodes.push_back(reinterpret_cast<CNodeItem*>(m_list.GetItemData(i)));
}

void CTandrelDlg::OnAddNode()
{
    CNodeSelectionDlg dialog(nullptr);
    dialog.m_pNodeTree = m_pNodeTree;
    // Set only while the modal loop runs, so that ClearRows, called from a message in that loop,
    // can reach the dialog.
    m_pSelectionDlg = &dialog;
    const INT_PTR nResult = dialog.DoModal();
    m_pSelectionDlg = nullptr;
    if (nResult != IDOK)
        return;
    for (CNodeItem* pNode : dialog.m_selectedNodes) {
        // Nodes already in the chain keep their place; new ones go to the end.
        if (!IsNodeListed(pNode))
            InsertNodeRow(pNode, -1);
    }
}

void CTandrelDlg::OnRemoveNode()
{
    const int nMark = m_list.GetSelectionMark();
    if (nMark != -1)
        m_list.DeleteItem(nMark);
}

void CTandrelDlg::OnMoveUp()
{
    const int nMark = m_list.GetSelectionMark();
    if (nMark == -1 || nMark == 0)
        return;
    SwapRows(nMark, nMark - 1);
    // The swap deleted the marked row, so the mark is set again on the node's new row: from row 2
    // it moves to 1.
    MarkListRow(m_list, nMark - 1);
}

void CTandrelDlg::OnMoveDown()
{
    const int nMark = m_list.GetSelectionMark();
    // Nothing is marked, or the last row can't go lower: with four rows, mark 3 stops here.
    if (nMark == -1 || nMark == m_list.GetItemCount() - 1)
        return;
    SwapRows(nMark + 1, nMark);
    MarkListRow(m_list, nMark + 1);
}

void CTandrelDlg::OnApplyVerify()
{
    CWaitCursor wait;
    CNodeChain nodes;
    GetListedNodes(nodes);
    if (m_pPluginActions)
        m_pPluginActions->ApplyChain(nodes);
}

void CTandrelDlg::OnOK()
{
    // The base handler isn't called, and the list isn't applied: only OnApplyVerify does that.
    EndProgram();
}

// Escape or the close box: the dialog hides and nothing unapplied is written. The user gives up
// control, so a host that still holds the plug-in object ends the program by releasing it, and
// without such a host the program ends now, as after OK.
void CTandrelDlg::OnCancel()
{
    CDialog::OnCancel();
    AfxOleSetUserCtrl(FALSE);
    if (!theApp.IsPluginObjectHeld())
        EndProgram();
}

void CTandrelDlg::EndProgram()
{
    // Cleared first, because the class library answers the destruction of a thread's main window
    // with a quit of its own.
    if (CWinThread* pThread = AfxGetThread())
        pThread->m_pMainWnd = nullptr;
    DestroyWindow();
    ::PostQuitMessage(0);
}

void CTandrelDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself, so they are masked off; the about
    // id must have them zero to match.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CTandrelAboutDlg about;
        about.DoModal();
        return;
    }
    Default();
}

void CTandrelDlg::OnPaint()
{
    if (!IsIconic()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, WPARAM(dc.m_hDC), 0);
    CRect rect;
    GetClientRect(&rect);
    // Centres the icon, rounding up: a client width of 37 and an icon of 32 give x = 3.
    const int x = (rect.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (rect.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc.m_hDC, x, y, m_hIcon);
}

HCURSOR CTandrelDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}
