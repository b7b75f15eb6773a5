// CTandrelChain: the chain's network-variable bindings, removal of a member from its old chain,
// and Apply.
#include "CTandrelChain.h"

#include <algorithm>
#include <iterator>

namespace {

// The chain network variables of a member: the six inputs, then the six outputs.
const char* const kUnbindList[] = {
    "nviEnergyHoldOff", "nviWindowMst", "nviSpaceTemp", "nviXsc", "nviOccCmd", "nviDewPt",
    "nvoEnergyHoldOff", "nvoWindowMst", "nvoSpaceTemp", "nvoXsc", "nvoOccCmd", "nvoDewPt",
};

// Compares handles instead of pointers, so separate records of one device count as the same
// member.
bool HoldsHandle(const CNodeChain& chain, LONG lHandle)
{
    return std::any_of(chain.begin(), chain.end(), [lHandle](const CNodeItem* pNode) { return pNode->m_lHandle == lHandle; });
}

LONG OwnerHandleOf(LcaNetworkVariable* pVariable)
{
    LcaDispatchPtr spOwner;
    LcaAppDevicePtr spDevice;
    LONG lHandle = 0;
    ComCall(pVariable, &LcaNetworkVariable::get_OwnerDevice, &spOwner);
    // The owner arrives as a general dispatch pointer and has to prove to be a device. A missing
    // owner becomes E_POINTER, so both failures leave as the _com_error that the callers catch.
    const HRESULT hr = spOwner ? spOwner->QueryInterface(IID_LcaAppDevice, reinterpret_cast<void**>(&spDevice)) : E_POINTER;
    if (FAILED(hr))
        AfxThrowComError(hr, nullptr, IID_NULL);
    ComCall(spDevice, &LcaAppDevice::get_Handle, &lHandle);
    return lHandle;
}

_bstr_t NameOf(LcaNetworkVariable* pVariable)
{
    _bstr_t bstrName;
    ComCall(pVariable, &LcaNetworkVariable::get_Name, bstrName.GetAddress());
    return bstrName;
}

short IndexOf(LcaNetworkVariable* pVariable)
{
    short nIndex = 0;
    ComCall(pVariable, &LcaNetworkVariable::get_Index, &nIndex);
    return nIndex;
}

// Lets a failed lookup leave as _com_error: UnbindNode then goes on to the next name, while
// BindPairs gives up.
LcaNetworkVariablePtr NetworkVariableNamed(LcaNetworkVariables* pVariables, const char* pszName)
{
    LcaNetworkVariablePtr spVariable;
    ComCall(pVariables, &LcaNetworkVariables::get_Item, _variant_t(pszName), &spVariable);
    return spVariable;
}

} // namespace

LcaNetworkVariablesPtr CTandrelChain::NetworkVariablesOf(LcaAppDevice* pDevice)
{
    LcaInterfacePtr spInterface;
    LcaNetworkVariablesPtr spVariables;
    ComCall(pDevice, &LcaAppDevice::get_Interface, &spInterface);
    ComCall(spInterface, &LcaInterface::get_NetworkVariables, &spVariables);
    return spVariables;
}

// Two interface pointers may stand for one variable, so identity is decided by owner handle, name
// and index together. The name matters as well as the owner because a device has many variables. A
// COM error counts as not the same.
bool CTandrelChain::IsSameNetworkVariable(LcaNetworkVariable* pA, LcaNetworkVariable* pB)
{
    try {
        if (OwnerHandleOf(pA) != OwnerHandleOf(pB))
            return false;
        if (!IsSameWideText(NameOf(pA), NameOf(pB)))
            return false;
        return IndexOf(pA) == IndexOf(pB);
    } catch (const _com_error&) {
        return false;
    }
}

bool CTandrelChain::ListsNetworkVariable(LcaNetworkVariables* pList, LcaNetworkVariable* pVariable)
{
    long lCount = 0;
    ComCall(pList, &LcaNetworkVariables::get_Count, &lCount);
    // LNS collections count from 1, so a count of 3 means items 1, 2 and 3.
    for (long lIndex = 1; lIndex <= lCount; ++lIndex) {
        LcaNetworkVariablePtr spItem;
        ComCall(pList, &LcaNetworkVariables::get_Item, _variant_t(lIndex), &spItem);
        if (IsSameNetworkVariable(spItem, pVariable))
            return true;
    }
    return false;
}

// Looks among the input's targets first and then among its connected variables. A COM error reads
// as not bound, which makes Bind go on and try the connection.
bool CTandrelChain::IsBound(LcaNetworkVariable* pInput, LcaNetworkVariable* pOutput)
{
    try {
        LcaNetworkVariablesPtr spTargets;
        ComCall(pInput, &LcaNetworkVariable::get_Targets, &spTargets);
        if (ListsNetworkVariable(spTargets, pOutput))
            return true;
        LcaNetworkVariablesPtr spConnected;
        ComCall(pInput, &LcaNetworkVariable::get_ConnectedNvs, &spConnected);
        return ListsNetworkVariable(spConnected, pOutput);
    } catch (const _com_error&) {
        return false;
    }
}

// Leaves an existing binding as it is, so binding the same pair twice adds no second target.
bool CTandrelChain::Bind(LcaNetworkVariable* pInput, LcaNetworkVariable* pOutput)
{
    if (IsBound(pInput, pOutput))
        return true;
    try {
        // Connect acts on the targets added so far, so AddTarget has to come first.
        ComCall(pInput, &LcaNetworkVariable::AddTarget, pOutput);
        ComCall(pInput, &LcaNetworkVariable::Connect);
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

// Binds each pair of network variables between the two nodes' devices; a failed bind is passed
// over, a failed fetch ends the routine.
bool CTandrelChain::BindPairs(CNodeItem* pFirst, CNodeItem* pSecond, const NvPair* pPairs, size_t nPairs)
{
    try {
        // Both devices' variable collections are fetched before the first bind, so a device that
        // cannot be reached ends the routine with nothing bound.
        LcaAppDevicePtr spFirst = AppDeviceOf(pFirst);
        LcaAppDevicePtr spSecond = AppDeviceOf(pSecond);
        LcaInterfacePtr spFirstInterface;
        LcaInterfacePtr spSecondInterface;
        ComCall(spFirst, &LcaAppDevice::get_Interface, &spFirstInterface);
        ComCall(spSecond, &LcaAppDevice::get_Interface, &spSecondInterface);
        LcaNetworkVariablesPtr spFirstVariables;
        LcaNetworkVariablesPtr spSecondVariables;
        ComCall(spFirstInterface, &LcaInterface::get_NetworkVariables, &spFirstVariables);
        ComCall(spSecondInterface, &LcaInterface::get_NetworkVariables, &spSecondVariables);
        for (size_t i = 0; i < nPairs; ++i) {
            const NvPair& pair = pPairs[i];
            LcaNetworkVariablePtr spOnFirst = NetworkVariableNamed(spFirstVariables, pair.pszFirst);
            LcaNetworkVariablePtr spOnSecond = NetworkVariableNamed(spSecondVariables, pair.pszSecond);
            // Bind expects the input first, so the flag decides the order. For BindToNext it is
            // true: the output lies on the first node, and the second node's variable is passed
            // first.
            if (pair.bFirstIsOutput)
                Bind(spOnSecond, spOnFirst);
            else
                Bind(spOnFirst, spOnSecond);
        }
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

// Links two consecutive members: the output on pNode feeds the input of the matching name on
// pNext.
bool CTandrelChain::BindToNext(CNodeItem* pNode, CNodeItem* pNext)
{
    static const NvPair kPairs[] = {{"nvoEnergyHoldOff", "nviEnergyHoldOff", true}};
    return BindPairs(pNode, pNext, kPairs, std::size(kPairs));
}

// Feeds five of the master's outputs to the slave's inputs of the matching names. BindChain calls
// this for each slave, so the master's outputs fan out to all of them.
bool CTandrelChain::BindMasterToSlave(CNodeItem* pMaster, CNodeItem* pSlave)
{
    static const NvPair kPairs[] = {
        {"nvoWindowMst", "nviWindowMst", true},
        {"nvoSpaceTemp", "nviSpaceTemp", true},
        {"nvoXsc", "nviXsc", true},
        {"nvoOccCmd", "nviOccCmd", true},
        {"nvoDewPt", "nviDewPt", true},
    };
    return BindPairs(pMaster, pSlave, kPairs, std::size(kPairs));
}

// Closes the ring from the end of the chain back to its start. The input lies on the master, the
// first node of the pair, hence the false flag; the two variable names differ here.
bool CTandrelChain::BindLastToMaster(CNodeItem* pMaster, CNodeItem* pLast)
{
    static const NvPair kPairs[] = {{"nviWindowMst", "nvoEnergyHoldOff", false}};
    return BindPairs(pMaster, pLast, kPairs, std::size(kPairs));
}

// Works from both ends. Bind connects from the input, so for an output the connection was made by
// the variables at the other end, and each of those is disconnected in turn.
void CTandrelChain::DisconnectNetworkVariable(LcaNetworkVariable* pVariable)
{
    try {
        ComCall(pVariable, &LcaNetworkVariable::Disconnect);
    } catch (const _com_error&) {
        // the connected ones are disconnected below
    }
    try {
        LcaNetworkVariablesPtr spConnected;
        long lCount = 0;
        ComCall(pVariable, &LcaNetworkVariable::get_ConnectedNvs, &spConnected);
        ComCall(spConnected, &LcaNetworkVariables::get_Count, &lCount);
        for (long lIndex = 1; lIndex <= lCount; ++lIndex) {
            LcaNetworkVariablePtr spItem;
            ComCall(spConnected, &LcaNetworkVariables::get_Item, _variant_t(lIndex), &spItem);
            try {
                ComCall(spItem, &LcaNetworkVariable::Disconnect);
            } catch (const _com_error&) {
                // go on with the next one
            }
        }
    } catch (const _com_error&) {
        // the collection cannot be walked
    }
}

// Disconnects the twelve chain variables and switches the role off. The chain record stays
// untouched, so a caller that takes the node out of a chain has to clear it separately.
void CTandrelChain::UnbindNode(CNodeItem* pNode)
{
    LcaAppDevicePtr spDevice;
    LcaNetworkVariablesPtr spVariables;
    try {
        spDevice = AppDeviceOf(pNode);
        spVariables = NetworkVariablesOf(spDevice);
    } catch (const _com_error&) {
        // Without the variable collection neither the bindings nor the role are changed.
        return;
    }
    for (const char* pszName : kUnbindList) {
        try {
            DisconnectNetworkVariable(NetworkVariableNamed(spVariables, pszName));
        } catch (const _com_error&) {
            // the device lacks this one
        }
    }
    WriteChainRoleProperty(spDevice, false, false);
}

void CTandrelChain::UnbindAll(const CNodeChain& chain)
{
    for (CNodeItem* pNode : chain)
        UnbindNode(pNode);
}

// For nodes A, B, C the loop binds C to A as the closing link and A to B; then B to master A and B
// to C; then C to master A. After the first failed step, bOk keeps the remaining ones from
// running.
bool CTandrelChain::BindChain(const CNodeChain& chain)
{
    if (chain.empty())
        return true;
    // Old bindings go first, so that links from an earlier order of the same nodes do not remain
    // beside the new ones.
    UnbindAll(chain);
    if (chain.size() >= 2) {
        CNodeItem* pMaster = chain.front();
        bool bOk = true;
        for (size_t i = 0; i < chain.size(); ++i) {
            if (bOk)
                bOk = i == 0 ? BindLastToMaster(pMaster, chain.back()) : BindMasterToSlave(pMaster, chain[i]);
            if (bOk && i + 1 < chain.size())
                bOk = BindToNext(chain[i], chain[i + 1]);
        }
    }
    // For a single node the formatted list is empty, so this clears its record.
    StoreChainDataAll(chain);
    return true;
}

// strText is the node's record, read by the caller beforehand, since the record is cleared here.
// Removing 15 from "12|15|9" empties the record of 15, binds 12 and 9 again and stores "12|9" on
// both.
bool CTandrelChain::RemoveNodeFromChain(CNodeItem* pNode, const CString& strText)
{
    if (!pNode)
        return false;
    CNodeChain chain;
    ParseHandleList(strText, chain);
    auto it = std::find_if(chain.begin(), chain.end(),
                           [pNode](const CNodeItem* pItem) { return pItem->m_lHandle == pNode->m_lHandle; });
    if (it == chain.end())
        return false;
    chain.erase(it);
    // The node has left the list, so BindChain below no longer reaches it; its bindings, role and
    // record are cleared here.
    UnbindNode(pNode);
    StoreChainData(pNode, CString());
    return BindChain(chain);
}

// Takes the stored members absent from the new chain: stored 12, 15, 9 and new 9, 12 give 15. A
// mere change of order removes nothing.
void CTandrelChain::CollectRemovedNodes(CNodeChain& removed)
{
    removed.clear();
    for (CNodeItem* pStored : m_storedChain) {
        if (!HoldsHandle(m_newChain, pStored->m_lHandle))
            removed.push_back(pStored);
    }
}

// Takes leaving members out of their chain, frees joining members from other chains, and binds the
// new chain last, so that its bindings and records replace what the removals wrote on shared
// members.
void CTandrelChain::Apply()
{
    CNodeChain removed;
    CollectRemovedNodes(removed);
    for (CNodeItem* pNode : removed) {
        CString strText;
        // The record is read afresh for each node because the previous removal rewrote it.
        // Removing 15 and 20 from "12|15|9|20" first leaves "12|9|20" on node 20, and its own
        // removal then leaves "12|9".
        if (ReadChainDataOfNode(pNode, strText))
            RemoveNodeFromChain(pNode, strText);
    }
    // A member that joins from another chain is taken out of that chain as a removed member is,
    // so that the rest of it is bound again on its own.
    CString strNewText;
    FormatHandleList(m_newChain, strNewText);
    for (CNodeItem* pNode : m_newChain) {
        CString strText;
        // A joining node whose record already equals the new list has no other chain to leave, so
        // it is passed over.
        if (!HoldsHandle(m_storedChain, pNode->m_lHandle) && ReadChainDataOfNode(pNode, strText) &&
            strText != strNewText)
            RemoveNodeFromChain(pNode, strText);
    }
    BindChain(m_newChain);
    // Has to follow BindChain, which switches off the role of each member while unbinding it.
    SetChainRolesAll(m_newChain);
}
