// CPluginActions: the chain tool's automation object. Opening the launching device builds the
// node tree, reads the device's stored chain and shows it; the chain dialog applies through it.
#pragma once

#include "CLNSPluginAPI.h"
#include "CLnsNodeTree.h"
#include "CTandrelChain.h"

#include <memory>

class CPluginActions : public CLNSPluginAPI
{
    DECLARE_DYNCREATE(CPluginActions)
public:
    CPluginActions();
    ~CPluginActions() override;

    void OnOpenAppDevice(LPCSTR lpszObjectPath) override;
    // The chain to apply, in chain order (master first).
    void ApplyChain(const CNodeChain& nodes);

    CLnsNodeTree* m_pNodeTree = nullptr;
    std::shared_ptr<CLnsNodeTree> m_spNodeTree;
    CTandrelChain m_chain;

private:
    // The launching device's chain record becomes the stored chain, as an opening reads it; the
    // stored chain is empty when the record cannot be parsed. True when it was parsed.
    bool LoadStoredChain();
    // Drops every reference into the current tree (dialog rows, chains) before it is replaced.
    void ForgetNodeTree();
};
