/*
 * Connects the automation object to the application and the chain dialog: construction registers
 * it with theApp, destruction withdraws it from both. Opening a device builds a new node tree,
 * shares it with the chain manager and the dialog, then loads the stored chain and shows it. The
 * chains hold plain pointers into that tree, so whatever refers to the old tree is cleared before
 * the replacement is made.
 */
#include "CPluginActions.h"

#include "CTandrelApp.h"
#include "CTandrelDlg.h"

IMPLEMENT_DYNCREATE(CPluginActions, CLNSPluginAPI)

CPluginActions::CPluginActions()
{
    theApp.SetPluginObject(this);
}

CPluginActions::~CPluginActions()
{
    theApp.SetPluginObject(nullptr);
    if (g_pMainDlg) {
        g_pMainDlg->SetNodeTree(nullptr);
        g_pMainDlg->SetPluginActions(nullptr);
    }
}

void CPluginActions::ForgetNodeTree()
{
    if (!m_spNodeTree)
        return;
    if (g_pMainDlg) {
        g_pMainDlg->ClearRows();
        g_pMainDlg->SetNodeTree(nullptr);
    }
    m_chain.m_storedChain.clear();
    m_chain.m_newChain.clear();
    m_chain.m_pNodeTree = nullptr;
}

void CPluginActions::OnOpenAppDevice(LPCSTR)
{
    ForgetNodeTree();
    m_pNodeTree = new CLnsNodeTree;
    // Gives up the previous tree, so the rows and chains pointing into it must be gone by now.
    m_spNodeTree.reset(m_pNodeTree);
    if (!m_pNodeTree)
        return;
    try {
        m_pNodeTree->m_LcaAllSubsystem = m_LcaAllSubsystem;
        LcaSubsystemsPtr nested;
        ComCall(m_LcaAllSubsystem, &LcaSubsystem::get_Subsystems, &nested);
        m_pNodeTree->m_LcaAllSubsystems = nested;
        m_pNodeTree->m_LcaSubsystems = m_LcaSubsystems;
        _bstr_t bstrProgramId;
        ComCall(m_LcaAppDevice, &LcaAppDevice::get_ProgramId, bstrProgramId.GetAddress());
        m_pNodeTree->m_bstrProgramId = bstrProgramId;

        m_chain.m_pNodeTree = m_pNodeTree;
        if (g_pMainDlg) {
            g_pMainDlg->SetNodeTree(m_pNodeTree);
            g_pMainDlg->SetPluginActions(this);
        }
        if (LoadStoredChain() && g_pMainDlg)
            g_pMainDlg->ShowChain(m_chain.m_storedChain);
    } catch (...) {
    }
}

bool CPluginActions::LoadStoredChain()
{
    CNodeChain chain;
    const bool bLoaded = m_chain.LoadChainOfDevice(m_LcaAppDevice, chain);
    // A failed parse can leave some nodes in the list, so an empty chain is kept instead of a
    // partial one.
    m_chain.m_storedChain = bLoaded ? chain : CNodeChain();
    return bLoaded;
}

void CPluginActions::ApplyChain(const CNodeChain& nodes)
{
    m_chain.m_newChain = nodes;
    m_chain.Apply();
    // The next apply of this opening starts from what a new opening would read.
    LoadStoredChain();
}
