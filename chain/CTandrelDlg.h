// CTandrelDlg: the chain tool's main window. Lists the chain, master in row 0 and the slaves in
// chain order; nodes are added through the node-selection dialog, removed, moved and applied.
#pragma once

#include "afx/CButton.h"
#include "afx/CDialog.h"
#include "afx/CImageList.h"
#include "afx/CListCtrl.h"

#include "CNodeTree.h"

class CPluginActions;
class CNodeSelectionDlg;

class CTandrelDlg : public CDialog
{
public:
    explicit CTandrelDlg(CWnd* pParent = nullptr);
    ~CTandrelDlg() override;

    void SetNodeTree(CNodeTree* pNodeTree) { m_pNodeTree = pNodeTree; }
    void SetPluginActions(CPluginActions* pPluginActions) { m_pPluginActions = pPluginActions; }
    // Appends one row per node, in order; neither clears the list nor looks for listed nodes.
    void ShowChain(const CNodeChain& nodes);
    // Forgets every row and ends a running node-selection dialog with Cancel: called before the
    // node tree that the rows point into goes away.
    void ClearRows();

    void InsertNodeRow(CNodeItem* pNode, int nPosition);
    bool IsNodeListed(CNodeItem* pNode);
    void SwapRows(int nRowA, int nRowB);
    void GetListedNodes(CNodeChain& nodes);

    CButton m_btnAddNode;
    CButton m_btnApplyVerify;
    CButton m_btnRemoveNode;
    CButton m_btnMoveDown;
    CButton m_btnMoveUp;
    CListCtrl m_list;
    HICON m_hIcon = nullptr;
    CImageList m_imageList;
    int m_nMasterImage = -1;
    int m_nSlaveImage = -1;
    CNodeTree* m_pNodeTree = nullptr;
    CPluginActions* m_pPluginActions = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnAddNode();
    void OnRemoveNode();
    void OnMoveUp();
    void OnMoveDown();
    void OnApplyVerify();
    DECLARE_MESSAGE_MAP()

private:
    // Destroys the window and ends the program's message loop.
    void EndProgram();

    CNodeSelectionDlg* m_pSelectionDlg = nullptr;   // the node-selection dialog while it runs
};
