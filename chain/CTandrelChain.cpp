// CTandrelChain: the chain record on every member and the member roles.
#include "CTandrelChain.h"

#include "CStringTokenizer.h"

#include <cstdlib>

namespace {

// Name of the entry in a device's Extensions collection that holds the chain record.
const char* const kChainRecordName = "___TandrelChainData___";
const char* const kRolePropertyName = "UCPT_Tandrel";
const long kRoleBlockIndex = 2;
// Position used when the property cannot be fetched by kRolePropertyName.
const long kRolePropertyIndex = 8;

// The three role texts differ in their first two fields alone: the first is 1 for master and
// slave, the second is 1 for a slave.
const char* const kRoleOff = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
const char* const kRoleMaster = "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
const char* const kRoleSlave = "1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

} // namespace

LcaAppDevicePtr CTandrelChain::AppDeviceOf(CNodeItem* pNode)
{
    if (!m_pNodeTree || !pNode)
        return LcaAppDevicePtr();
    return m_pNodeTree->GetAppDevice(pNode->m_lHandle);
}

// Joins the handles in chain order: nodes 12, 15 and 9 give "12|15|9". A chain of fewer than two
// nodes gives an empty text and still succeeds, so storing a single node clears its record.
bool CTandrelChain::FormatHandleList(const CNodeChain& chain, CString& strText)
{
    strText.Empty();
    if (chain.size() < 2)
        return true;
    try {
        for (size_t i = 0; i < chain.size(); ++i) {
            CString strHandle;
            strHandle.Format("%ld", static_cast<long>(chain[i]->m_lHandle));
            strText += strHandle;
            if (i + 1 < chain.size())
                strText += "|";
        }
    } catch (...) {
        return false;
    }
    return true;
}

// Reverses FormatHandleList, but drops handles the tree does not know: "12|15" with 15 unknown
// yields node 12 and still returns true. After a false result the chain may hold the nodes found
// so far.
bool CTandrelChain::ParseHandleList(const CString& strText, CNodeChain& chain)
{
    chain.clear();
    if (strText.IsEmpty())
        return true;
    try {
        CStringTokenizer tokenizer(strText, "|");
        CString strToken;
        while (tokenizer.Next(strToken)) {
            // strtol gives 0 for a token that does not start with a number, so such tokens are
            // skipped together with a literal 0.
            const long lHandle = std::strtol(strToken, nullptr, 10);
            if (lHandle == 0)
                continue;
            if (!m_pNodeTree)
                return false;
            if (CNodeItem* pNode = m_pNodeTree->GetNodeByHandle(lHandle))
                chain.push_back(pNode);
        }
    } catch (...) {
        return false;
    }
    return true;
}

// A missing record and a failed COM call both end as an empty text, so callers cannot tell them
// apart.
void CTandrelChain::ReadChainData(LcaAppDevice* pDevice, CString& strText)
{
    strText.Empty();
    try {
        LcaExtensionsPtr spExtensions;
        LcaExtensionPtr spRecord;
        _variant_t value;
        ComCall(pDevice, &LcaAppDevice::get_Extensions, &spExtensions);
        ComCall(spExtensions, &LcaExtensions::get_Item, _variant_t(kChainRecordName), &spRecord);
        ComCall(spRecord, &LcaExtension::get_Value, value.GetAddress());
        // A value of another type than string is treated as no record.
        if (V_VT(&value) == VT_BSTR)
            strText = NarrowText(_bstr_t(V_BSTR(&value)));
    } catch (const _com_error&) {
        strText.Empty();
    }
}

bool CTandrelChain::ReadChainDataOfNode(CNodeItem* pNode, CString& strText)
{
    strText.Empty();
    try {
        ReadChainData(AppDeviceOf(pNode), strText);
    } catch (...) {
        strText.Empty();
    }
    return !strText.IsEmpty();
}

// Returns true with an empty chain when the device has no record, because an empty text parses
// successfully.
bool CTandrelChain::LoadChainOfDevice(LcaAppDevice* pDevice, CNodeChain& chain)
{
    CString strText;
    ReadChainData(pDevice, strText);
    chain.clear();
    return ParseHandleList(strText, chain);
}

// Fetches the record, or adds it when the fetch fails, and then writes the text into whichever
// object was obtained.
bool CTandrelChain::WriteChainData(LcaAppDevice* pDevice, const CString& strText)
{
    LcaExtensionsPtr spExtensions;
    LcaExtensionPtr spRecord;
    bool bAdd = false;
    try {
        ComCall(pDevice, &LcaAppDevice::get_Extensions, &spExtensions);
        ComCall(spExtensions, &LcaExtensions::get_Item, _variant_t(kChainRecordName), &spRecord);
    } catch (const _com_error&) {
        bAdd = true;
    }
    // The failure above may come from either call. Adding needs the collection, so it is tried
    // when the collection was fetched and just the record was not.
    if (bAdd && spExtensions) {
        try {
            ComCall(spExtensions, &LcaExtensions::Add, _bstr_t(kChainRecordName), &spRecord);
        } catch (const _com_error&) {
            // no record object: nothing is written
        }
    }
    if (!spRecord)
        return false;
    try {
        ComCall(spRecord, &LcaExtension::put_Value, _variant_t(static_cast<const char*>(strText)));
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

bool CTandrelChain::StoreChainData(CNodeItem* pNode, const CString& strText)
{
    // WriteChainData turns its own COM errors into false; this handler is for the device lookup in
    // the argument.
    try {
        return WriteChainData(AppDeviceOf(pNode), strText);
    } catch (const _com_error&) {
        return false;
    }
}

// Each member receives the same full list, so the whole chain can be read from any one of them.
// The first failure stops the loop, and members already written keep the new text.
bool CTandrelChain::StoreChainDataAll(const CNodeChain& chain)
{
    CString strText;
    FormatHandleList(chain, strText);
    for (CNodeItem* pNode : chain)
        if (!StoreChainData(pNode, strText))
            return false;
    return true;
}

// Reaches the role property through the device's interface and functional block, by name first and
// by position second. bSlave has no effect when bEnable is false.
bool CTandrelChain::WriteChainRoleProperty(LcaAppDevice* pDevice, bool bEnable, bool bSlave)
{
    LcaConfigPropertiesPtr spProperties;
    try {
        LcaInterfacePtr spInterface;
        LcaFunctionalBlocksPtr spBlocks;
        LcaFunctionalBlockPtr spBlock;
        ComCall(pDevice, &LcaAppDevice::get_Interface, &spInterface);
        ComCall(spInterface, &LcaInterface::get_FunctionalBlocks, &spBlocks);
        ComCall(spBlocks, &LcaFunctionalBlocks::get_Item, _variant_t(kRoleBlockIndex), &spBlock);
        ComCall(spBlock, &LcaFunctionalBlock::get_ConfigProperties, &spProperties);
    } catch (const _com_error&) {
        return false;
    }

    LcaConfigPropertyPtr spRole;
    try {
        ComCall(spProperties, &LcaConfigProperties::get_Item, _variant_t(kRolePropertyName), &spRole);
    } catch (const _com_error&) {
        // looked up by its position below
    }
    // Tests the pointer rather than relying on the handler, so a lookup that succeeds without
    // giving an object also falls back to the position.
    if (!spRole) {
        try {
            ComCall(spProperties, &LcaConfigProperties::get_Item, _variant_t(kRolePropertyIndex), &spRole);
        } catch (const _com_error&) {
            // not found either way
        }
    }
    if (!spRole)
        return false;

    try {
        ComCall(spRole, &LcaConfigProperty::put_ValueFormat, _bstr_t(kRolePropertyName));
    } catch (const _com_error&) {
        // the role is written in the format the property has
    }
    const char* pszRole = !bEnable ? kRoleOff : (bSlave ? kRoleSlave : kRoleMaster);
    try {
        ComCall(spRole, &LcaConfigProperty::put_FormattedValue, _variant_t(pszRole));
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

bool CTandrelChain::SetChainRole(CNodeItem* pNode, bool bEnable, bool bSlave)
{
    return WriteChainRoleProperty(AppDeviceOf(pNode), bEnable, bSlave);
}

// The first node becomes master and the rest slaves: three nodes get master, slave, slave. A lone
// node is no chain and has its role switched off; an empty chain writes nothing and succeeds.
bool CTandrelChain::SetChainRolesAll(const CNodeChain& chain)
{
    if (chain.size() == 1)
        return SetChainRole(chain.front(), false, false);
    for (size_t i = 0; i < chain.size(); ++i)
        if (!SetChainRole(chain[i], true, i != 0))
            return false;
    return true;
}

// Works from the node's own record, which is handed back in strText. With "12|15|9", node 15 gets
// 12 and 9, while node 12 gets -1 and 15. If the node does not occur in its own record, both stay
// -1 and the result is still true.
bool CTandrelChain::GetChainNeighbours(CNodeItem* pNode, CString& strText, long& lPrevious, long& lNext)
{
    lPrevious = -1;
    lNext = -1;
    if (!pNode || !ReadChainDataOfNode(pNode, strText))
        return false;
    CNodeChain chain;
    if (!ParseHandleList(strText, chain))
        return false;
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain[i]->m_lHandle != pNode->m_lHandle)
            continue;
        if (i > 0)
            lPrevious = chain[i - 1]->m_lHandle;
        if (i + 1 < chain.size())
            lNext = chain[i + 1]->m_lHandle;
        break;
    }
    return true;
}
