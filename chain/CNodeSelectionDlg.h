// CNodeSelectionDlg: picks nodes from the network's subsystems, by double-click or by dragging
// them from the tree onto the list; OK hands the listed nodes back in list order.
#pragma once

#include "afx/CDialog.h"
#include "afx/CImageList.h"
#include "afx/CListCtrl.h"
#include "afx/CMenu.h"

#include "CDragTreeCtrl.h"
#include "CDropListener.h"
#include "CNodeTree.h"

class CNodeSelectionDlg : public CDialog, public CDropListener
{
public:
    explicit CNodeSelectionDlg(CWnd* pParent = nullptr);
    ~CNodeSelectionDlg() override;

    void AddNodeToSelection(void* pRecord);
    void OnDrop(HWND hSource, HWND hTarget, DWORD_PTR dwData) override;
    // Drops every item (their data points into the node tree) and ends the dialog with Cancel:
    // called while the node tree still lives, before it is replaced.
    void ForgetNodeTree();

    CListCtrl m_list;
    CDragTreeCtrl m_tree;
    int m_nNodeImage = -1;
    int m_nNodeSelImage = -1;
    int m_nSubsystemImage = -1;
    int m_nSubsystemSelImage = -1;
    CNodeTree* m_pNodeTree = nullptr;
    CImageList m_imageList;
    CMenu* m_pContextMenu = nullptr;
    int m_nContextItem = -1;
    CNodeChain m_selectedNodes;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnSelChangedTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemExpandingTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDblClkTree(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRClickList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDblClkList(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeleteItem();
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void FillTopLevel();
    // Inserts a subsystem as the last child of the parent item; with nested subsystems or nodes it
    // gets an expand button and the record as data.
    void InsertSubsystem(HTREEITEM hParent, CSubsystemItem* pSubsystem, bool bDataOnlyWithChildren);
    bool HasChildren(CSubsystemItem* pSubsystem);
    // The selected tree item's node record, or null when it is not a node.
    CNodeItem* SelectedNode();
};
