// CTandrelChain: the master/slave chain manager. Keeps the chain record and role of every member
// and builds, removes and re-binds the chain's network-variable bindings. Every LNS failure becomes
// a false result or an empty text; nothing is logged or shown.
#pragma once

#include "CNodeTree.h"

class CTandrelChain
{
public:
    CTandrelChain() = default;
    virtual ~CTandrelChain() = default;

    // Chain record and member roles.
    bool FormatHandleList(const CNodeChain& chain, CString& strText);
    bool ParseHandleList(const CString& strText, CNodeChain& chain);
    void ReadChainData(LcaAppDevice* pDevice, CString& strText);
    bool ReadChainDataOfNode(CNodeItem* pNode, CString& strText);
    bool LoadChainOfDevice(LcaAppDevice* pDevice, CNodeChain& chain);
    bool WriteChainData(LcaAppDevice* pDevice, const CString& strText);
    bool StoreChainData(CNodeItem* pNode, const CString& strText);
    bool StoreChainDataAll(const CNodeChain& chain);
    bool WriteChainRoleProperty(LcaAppDevice* pDevice, bool bEnable, bool bSlave);
    bool SetChainRole(CNodeItem* pNode, bool bEnable, bool bSlave);
    bool SetChainRolesAll(const CNodeChain& chain);
    bool GetChainNeighbours(CNodeItem* pNode, CString& strText, long& lPrevious, long& lNext);

    // Bindings and apply.
    bool IsSameNetworkVariable(LcaNetworkVariable* pA, LcaNetworkVariable* pB);
    bool IsBound(LcaNetworkVariable* pInput, LcaNetworkVariable* pOutput);
    bool Bind(LcaNetworkVariable* pInput, LcaNetworkVariable* pOutput);
    bool BindToNext(CNodeItem* pNode, CNodeItem* pNext);
    bool BindMasterToSlave(CNodeItem* pMaster, CNodeItem* pSlave);
    bool BindLastToMaster(CNodeItem* pMaster, CNodeItem* pLast);
    void DisconnectNetworkVariable(LcaNetworkVariable* pVariable);
    void UnbindNode(CNodeItem* pNode);
    void UnbindAll(const CNodeChain& chain);
    bool BindChain(const CNodeChain& chain);
    bool RemoveNodeFromChain(CNodeItem* pNode, const CString& strText);
    void CollectRemovedNodes(CNodeChain& removed);
    void Apply();

    CNodeTree* m_pNodeTree = nullptr;   // not owned
    CNodeChain m_storedChain;           // the chain recorded on the launching device, as last read
    CNodeChain m_newChain;              // the chain to apply

private:
    struct NvPair
    {
        const char* pszFirst;            // network variable on the first node's device
        const char* pszSecond;           // on the second node's device
        bool bFirstIsOutput;
    };

    LcaAppDevicePtr AppDeviceOf(CNodeItem* pNode);
    LcaNetworkVariablesPtr NetworkVariablesOf(LcaAppDevice* pDevice);
    bool BindPairs(CNodeItem* pFirst, CNodeItem* pSecond, const NvPair* pPairs, size_t nPairs);
    bool ListsNetworkVariable(LcaNetworkVariables* pList, LcaNetworkVariable* pVariable);
};
