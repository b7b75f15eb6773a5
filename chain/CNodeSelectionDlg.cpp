/*
 * Lets the user pick nodes from a subsystem tree into a list, by double-click or by dragging. The
 * tree is filled lazily: the top level when the dialog opens, deeper levels when an item is first
 * expanded. Tree items and list rows carry pointers to records of m_pNodeTree as their data, so
 * that tree has to be set before the dialog opens, and ForgetNodeTree has to be called before it
 * goes away. Both ways of picking end in AddNodeToSelection, and OnOK copies the rows to
 * m_selectedNodes.
 */
#include "CNodeSelectionDlg.h"

#include "afx/CWaitCursor.h"
#include "afx/CWinApp.h"

#include "ListRowMark.h"
#include "NodeSelectionDlg_rc.h"

BEGIN_MESSAGE_MAP(CNodeSelectionDlg, CDialog)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_TREE_SUBSYSTEMS, OnSelChangedTree)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_TREE_SUBSYSTEMS, OnSelChangedTree)
    ON_NOTIFY(TVN_ITEMEXPANDINGA, IDC_TREE_SUBSYSTEMS, OnItemExpandingTree)
    ON_NOTIFY(TVN_ITEMEXPANDINGW, IDC_TREE_SUBSYSTEMS, OnItemExpandingTree)
    ON_NOTIFY(NM_DBLCLK, IDC_TREE_SUBSYSTEMS, OnDblClkTree)
    ON_NOTIFY(NM_RCLICK, IDC_LIST_SELECTED, OnRClickList)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_SELECTED, OnDblClkList)
    ON_COMMAND(ID_DELETEITEM, OnDeleteItem)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

// Both records start with the kind; item data of either is told apart by it.
int KindOf(const void* pRecord)
{
    return static_cast<const CNodeItem*>(pRecord)->m_nKind;
}

} // namespace

CNodeSelectionDlg::CNodeSelectionDlg(CWnd* pParent)
    : CDialog(IDD_NODE_SELECTION, pParent)
{
}

CNodeSelectionDlg::~CNodeSelectionDlg()
{
    delete m_pContextMenu;
    // Drops the pointers alone; the records belong to the node tree.
    m_selectedNodes.clear();
}

void CNodeSelectionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE_SUBSYSTEMS, m_tree);
    DDX_Control(pDX, IDC_LIST_SELECTED, m_list);
}

BOOL CNodeSelectionDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_tree and m_list to their windows, so it
    // has to come before any use of them.
    CDialog::OnInitDialog();
    m_imageList.Create(16, 15, ILC_COLOR4 | ILC_MASK, 4, 1);
    CWinApp* pApp = AfxGetApp();
    // Without an application object the icons are loaded straight from the module's resources.
    auto icon = [pApp](UINT nId) { return pApp ? pApp->LoadIcon(nId) : ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(nId)); };
    m_nSubsystemImage = m_imageList.Add(icon(IDI_SUBSYSTEM));
    m_nSubsystemSelImage = m_imageList.Add(icon(IDI_SUBSYSTEM_SEL));
    m_nNodeImage = m_imageList.Add(icon(IDI_NODE));
    m_nNodeSelImage = m_imageList.Add(icon(IDI_NODE_SEL));

    // Needs the image indices from above, because inserted items refer to them.
    FillTopLevel();

    m_list.SetRedraw(FALSE);
    m_list.SetImageList(&m_imageList, LVSIL_SMALL);
    CString strNode, strPath;
    AfxLoadString(IDS_COLUMN_NODE, strNode);
    AfxLoadString(IDS_COLUMN_SUBSYSTEM_PATH, strPath);
    m_list.InsertColumn(0, strNode, LVCFMT_LEFT, 90);
    m_list.InsertColumn(1, strPath, LVCFMT_LEFT, 200);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_TRACKSELECT | LVS_EX_FULLROWSELECT |
                            LVS_EX_FLATSB);
    m_list.SetRedraw(TRUE);

    // A drop on the list comes back to this dialog through OnDrop.
    m_tree.SetDropTarget(&m_list);
    m_tree.AddDropListener(this);
    return TRUE;
}

bool CNodeSelectionDlg::HasChildren(CSubsystemItem* pSubsystem)
{
    // The devices are counted only if there are no child subsystems, which saves reading them one
    // by one.
    return m_pNodeTree->GetSubsystemCount(pSubsystem->m_lHandle) > 0 || m_pNodeTree->GetNodeCount(pSubsystem->m_lHandle) > 0;
}

// Inserts the item without its children and sets cChildren by hand, so that the expand button
// appears before they are loaded. With bDataOnlyWithChildren set, an empty subsystem gets 0 as its
// data, which the other handlers take as no record.
void CNodeSelectionDlg::InsertSubsystem(HTREEITEM hParent, CSubsystemItem* pSubsystem, bool bDataOnlyWithChildren)
{
    HTREEITEM hItem = m_tree.InsertItem(pSubsystem->m_strName, m_nSubsystemImage, m_nSubsystemSelImage, hParent);
    const bool bChildren = HasChildren(pSubsystem);
    TVITEMA item = {};
    item.mask = TVIF_CHILDREN | TVIF_PARAM;
    item.hItem = hItem;
    item.cChildren = bChildren ? 1 : 0;
    item.lParam = bChildren || !bDataOnlyWithChildren ? LPARAM(pSubsystem) : 0;
    m_tree.SetItem(&item);
}

void CNodeSelectionDlg::FillTopLevel()
{
    m_tree.SetRedraw(FALSE);
    m_tree.SetImageList(&m_imageList, TVSIL_NORMAL);
    // Without a node tree the control just stays empty.
    if (m_pNodeTree) {
        const long nCount = m_pNodeTree->GetSubsystemCount(-1);
        for (long i = 0; i < nCount; ++i) {
            if (CSubsystemItem* pSubsystem = m_pNodeTree->GetSubsystem(-1, i))
                InsertSubsystem(TVI_ROOT, pSubsystem, true);
        }
    }
    m_tree.SetRedraw(TRUE);
}

void CNodeSelectionDlg::OnItemExpandingTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMTREEVIEWA* pTree = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
    HTREEITEM hItem = pTree->itemNew.hItem;
    // TVIS_EXPANDEDONCE is set once an item has been expanded with children, so the children are
    // not inserted a second time when it is collapsed and opened again.
    if (pTree->action != TVE_EXPAND || m_tree.GetItemState(hItem, TVIS_EXPANDEDONCE) || !m_pNodeTree)
        return;
    CSubsystemItem* pParent = reinterpret_cast<CSubsystemItem*>(m_tree.GetItemData(hItem));
    if (!pParent)
        return;
    CWaitCursor wait;
    const long lHandle = pParent->m_lHandle;
    const long nSubsystems = m_pNodeTree->GetSubsystemCount(lHandle);
    for (long i = 0; i < nSubsystems; ++i) {
        if (CSubsystemItem* pSubsystem = m_pNodeTree->GetSubsystem(lHandle, i))
            InsertSubsystem(hItem, pSubsystem, false);
    }
    const long nNodes = m_pNodeTree->GetNodeCount(lHandle);
    for (long i = 0; i < nNodes; ++i) {
        if (CNodeItem* pNode = m_pNodeTree->GetNode(lHandle, i)) {
            HTREEITEM hNode = m_tree.InsertItem(pNode->m_strName, m_nNodeImage, m_nNodeSelImage, hItem);
            m_tree.SetItemData(hNode, DWORD_PTR(pNode));
        }
    }
}

// Returns the selected item's record if it is a node, else null. An empty subsystem below the top
// level has data and no children as well, so the kind has to be tested too.
CNodeItem* CNodeSelectionDlg::SelectedNode()
{
    HTREEITEM hItem = m_tree.GetSelectedItem();
    if (!hItem)
        return nullptr;
    void* pRecord = reinterpret_cast<void*>(m_tree.GetItemData(hItem));
    if (!pRecord || m_tree.GetItemChildren(hItem) != 0 || KindOf(pRecord) != 0)
        return nullptr;
    return static_cast<CNodeItem*>(pRecord);
}

void CNodeSelectionDlg::OnSelChangedTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The tree checks this flag when a drag begins, so subsystems cannot be dragged.
    m_tree.m_bDragEnabled = SelectedNode() != nullptr;
}

void CNodeSelectionDlg::OnDblClkTree(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (CNodeItem* pNode = SelectedNode())
        AddNodeToSelection(pNode);
}

void CNodeSelectionDlg::AddNodeToSelection(void* pRecord)
{
    // The data of a drop arrives as a plain number, so the record is checked again here before the
    // cast.
    if (!pRecord || KindOf(pRecord) != 0)
        return;
    CNodeItem* pNode = static_cast<CNodeItem*>(pRecord);
    const int nRows = m_list.GetItemCount();
    for (int i = 0; i < nRows; ++i) {
        // Comparing pointers is enough to find a duplicate as long as the node tree keeps one
        // record per device, as CLnsNodeTree does.
        if (reinterpret_cast<CNodeItem*>(m_list.GetItemData(i)) == pNode) {
            ::MessageBoxA(m_hWnd, "Item already part of selection", AfxGetAppName(), MB_OK | MB_ICONERROR);
            MarkListRow(m_list, i);
            return;
        }
    }
    // Appends at the end, so the rows keep the order in which the nodes were added.
    const int nRow = m_list.InsertItem(nRows, pNode->m_strName, m_nNodeImage, LPARAM(pNode));
    if (nRow >= 0 && pNode->m_pOwner)
        m_list.SetItemText(nRow, 1, pNode->m_pOwner->m_strName);
}

void CNodeSelectionDlg::OnDrop(HWND, HWND, DWORD_PTR dwData)
{
    AddNodeToSelection(reinterpret_cast<void*>(dwData));
}

// Clears both controls while the records their items point to still exist, then drops the tree and
// closes the dialog as cancelled. The window tests allow for controls that have not been created.
void CNodeSelectionDlg::ForgetNodeTree()
{
    m_tree.m_bDragEnabled = false;
    if (m_tree.m_hWnd)
        m_tree.DeleteAllItems();
    if (m_list.m_hWnd)
        m_list.DeleteAllItems();
    m_pNodeTree = nullptr;
    EndDialog(IDCANCEL);
}

void CNodeSelectionDlg::OnRClickList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The row is remembered here because the menu command reaches OnDeleteItem without saying
    // which row it is for.
    m_nContextItem = m_list.GetSelectionMark();
    if (m_nContextItem == -1 || m_nContextItem >= m_list.GetItemCount())
        return;
    if (!m_pContextMenu) {
        m_pContextMenu = new CMenu;
        // The menu is loaded on first use and kept until the destructor. After a failed load the
        // pointer is reset, so the next right-click tries again.
        if (!m_pContextMenu->LoadMenu(IDR_NODE_CONTEXT)) {
            delete m_pContextMenu;
            m_pContextMenu = nullptr;
            return;
        }
    }
    // TrackPopupMenu needs a popup, which is the first submenu of the loaded menu.
    CMenu* pPopup = m_pContextMenu->GetSubMenu(0);
    POINT point;
    if (pPopup && ::GetCursorPos(&point))
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CNodeSelectionDlg::OnDeleteItem()
{
    if (m_nContextItem != -1)
        m_list.DeleteItem(m_nContextItem);
}

void CNodeSelectionDlg::OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Removes the row at once, without the menu.
    m_nContextItem = m_list.GetSelectionMark();
    if (m_nContextItem != -1)
        m_list.DeleteItem(m_nContextItem);
}

void CNodeSelectionDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    Default();
}

void CNodeSelectionDlg::OnOK()
{
    // The rows are read from top to bottom, so the selection has the same order as the list.
    const int nRows = m_list.GetItemCount();
    for (int i = 0; i < nRows; ++i) {
        if (CNodeItem* pNode = reinterpret_cast<CNodeItem*>(m_list.GetItemData(i)))
            m_selectedNodes.push_back(pNode);
    }
    EndDialog(IDOK);
}
