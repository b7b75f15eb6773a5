/*
 * Reads subsystems and app devices from LNS and turns them into cached records for the dialog.
 * Subsystems are addressed by parent handle, with -1 for the top level, and by a position from 0,
 * which is translated to the 1-based LNS index. Devices count as nodes when their program ID
 * matches m_bstrProgramId, so that ID and the LNS pointers have to be set before the tree is read.
 * GetNode remembers where it stopped, which lets a caller go through the positions in order
 * without a new search each time. The public methods turn COM errors into a count of 0 or a null
 * result.
 */
#include "CLnsNodeTree.h"

namespace {

const long kHiddenTopSubsystems = 2;    // the system's first two subsystems are never shown

LONG HandleOf(LcaSubsystem* pSubsystem)
{
    LONG lHandle = 0;
    ComCall(pSubsystem, &LcaSubsystem::get_Handle, &lHandle);
    return lHandle;
}

} // namespace

CLnsNodeTree::~CLnsNodeTree()
{
    // The members go in reverse order of declaration: program ID, node cache, subsystem cache,
    // m_LcaAllSubsystems, m_LcaSubsystems, m_LcaAllSubsystem.
}

// At the top level the hidden subsystems are taken off and the result is kept from going negative:
// a count of 5 gives 3, and a count of 1 gives -1, returned as 0.
long CLnsNodeTree::GetSubsystemCount(long lParent)
{
    long lCount = 0;
    if (lParent == -1) {
        try {
            ComCall(m_LcaSubsystems, &LcaSubsystems::get_Count, &lCount);
            lCount -= kHiddenTopSubsystems;
        } catch (...) {
            lCount = 0;
        }
    } else {
        try {
            LcaSubsystemPtr spParent;
            LcaSubsystemsPtr spChildren;
            ComCall(m_LcaAllSubsystems, &LcaSubsystems::ItemByHandle, lParent, &spParent);
            ComCall(spParent, &LcaSubsystem::get_Subsystems, &spChildren);
            ComCall(spChildren, &LcaSubsystems::get_Count, &lCount);
        } catch (const _com_error&) {
            lCount = 0;
        }
    }
    return lCount < 0 ? 0 : lCount;
}

// Position 0 at the top level becomes item 0 + 2 + 1 = 3, the first one after the hidden two;
// under a parent it becomes item 1. The offset has to agree with the one GetSubsystemCount
// subtracts.
CSubsystemItem* CLnsNodeTree::GetSubsystem(long lParent, long lPosition)
{
    try {
        LcaSubsystemPtr spSubsystem;
        if (lParent == -1) {
            ComCall(m_LcaSubsystems, &LcaSubsystems::get_Item, _variant_t(lPosition + kHiddenTopSubsystems + 1), &spSubsystem);
        } else {
            LcaSubsystemPtr spParent;
            LcaSubsystemsPtr spChildren;
            ComCall(m_LcaAllSubsystems, &LcaSubsystems::ItemByHandle, lParent, &spParent);
            ComCall(spParent, &LcaSubsystem::get_Subsystems, &spChildren);
            ComCall(spChildren, &LcaSubsystems::get_Item, _variant_t(lPosition + 1), &spSubsystem);
        }
        return MakeSubsystemRecord(spSubsystem);
    } catch (const _com_error&) {
        return nullptr;
    }
}

// Lets COM errors pass through; both callers catch them.
LcaAppDevicesPtr CLnsNodeTree::DevicesOf(long lSubsystem)
{
    LcaSubsystemPtr spSubsystem;
    LcaAppDevicesPtr spDevices;
    ComCall(m_LcaAllSubsystems, &LcaSubsystems::ItemByHandle, lSubsystem, &spSubsystem);
    ComCall(spSubsystem, &LcaSubsystem::get_AppDevices, &spDevices);
    return spDevices;
}

bool CLnsNodeTree::IsNode(LcaAppDevice* pDevice)
{
    _bstr_t bstrProgramId;
    ComCall(pDevice, &LcaAppDevice::get_ProgramId, bstrProgramId.GetAddress());
    return IsSameWideText(bstrProgramId, m_bstrProgramId);
}

// Fetches the devices one by one, because the collection's own count also includes devices with
// other program IDs.
long CLnsNodeTree::GetNodeCount(long lSubsystem)
{
    LcaAppDevicesPtr spDevices;
    long lCount = 0;
    try {
        spDevices = DevicesOf(lSubsystem);
        ComCall(spDevices, &LcaAppDevices::get_Count, &lCount);
    } catch (const _com_error&) {
        return 0;
    }
    long lNodes = 0;
    for (long lIndex = 1; lIndex <= lCount; ++lIndex) {
        try {
            LcaAppDevicePtr spDevice;
            ComCall(spDevices, &LcaAppDevices::get_Item, _variant_t(lIndex), &spDevice);
            if (IsNode(spDevice))
                ++lNodes;
        } catch (const _com_error&) {
            // a device that cannot be read is not counted
        }
    }
    return lNodes;
}

// The index after the previous node when this position is the next one of the same subsystem and
// the previous node still lies at its index; else 1 (the walk starts over).
long CLnsNodeTree::ResumeIndex(LcaAppDevices* pDevices, long lCount, long lSubsystem, long lPosition)
{
    // The stored walk is invalidated before any COM call, so an error on the way cannot leave a
    // stale one. GetNode stores a new one when it succeeds.
    const NodeWalk walk = m_walk;
    m_walk.bValid = false;
    // If position 3 was found at index 7, a request for position 4 of the same subsystem goes on
    // at index 8. Another subsystem, another position or a list that has become shorter than 7
    // starts over.
    if (!walk.bValid || walk.lSubsystem != lSubsystem || walk.lPosition + 1 != lPosition || walk.lIndex > lCount)
        return 1;
    LcaAppDevicePtr spDevice;
    LONG lHandle = 0;
    ComCall(pDevices, &LcaAppDevices::get_Item, _variant_t(walk.lIndex), &spDevice);
    ComCall(spDevice, &LcaAppDevice::get_Handle, &lHandle);
    // A different handle at the old index means the list has changed, so the index no longer tells
    // how many nodes come before it.
    return lHandle == walk.lHandle ? walk.lIndex + 1 : 1;
}

CNodeItem* CLnsNodeTree::GetNode(long lSubsystem, long lPosition)
{
    try {
        LcaAppDevicesPtr spDevices = DevicesOf(lSubsystem);
        long lCount = 0;
        ComCall(spDevices, &LcaAppDevices::get_Count, &lCount);
        const long lFirst = ResumeIndex(spDevices, lCount, lSubsystem, lPosition);
        // The number of matching nodes still to skip. A walk from index 1 skips lPosition of them;
        // a resumed walk starts right behind the previous node and takes the next match. A resumed
        // index is at least 2, so 1 clearly marks a fresh start.
        long lWanted = lFirst == 1 ? lPosition : 0;
        for (long lIndex = lFirst; lIndex <= lCount; ++lIndex) {
            LcaAppDevicePtr spDevice;
            ComCall(spDevices, &LcaAppDevices::get_Item, _variant_t(lIndex), &spDevice);
            if (!IsNode(spDevice))
                continue;
            if (lWanted == 0) {
                CNodeItem* pNode = MakeNodeRecord(spDevice);
                if (pNode)
                    m_walk = {true, lSubsystem, lPosition, lIndex, pNode->m_lHandle};
                return pNode;
            }
            --lWanted;
        }
    } catch (const _com_error&) {
        m_walk.bValid = false;
    }
    return nullptr;
}

// A cached node is returned without any COM call.
CNodeItem* CLnsNodeTree::GetNodeByHandle(long lHandle)
{
    auto it = m_nodes.find(lHandle);
    if (it != m_nodes.end())
        return it->second.get();
    LcaAppDevicePtr spDevice = GetAppDevice(lHandle);
    return spDevice ? MakeNodeRecord(spDevice) : nullptr;
}

LcaAppDevicePtr CLnsNodeTree::GetAppDevice(long lHandle)
{
    try {
        LcaAppDevicesPtr spDevices;
        LcaAppDevicePtr spDevice;
        // The search goes through the subsystem set as m_LcaAllSubsystem, so the caller needs no
        // owning subsystem, just the handle.
        ComCall(m_LcaAllSubsystem, &LcaSubsystem::get_AppDevices, &spDevices);
        ComCall(spDevices, &LcaAppDevices::ItemByHandle, lHandle, &spDevice);
        return spDevice;
    } catch (const _com_error&) {
        return LcaAppDevicePtr();
    }
}

// The handle is the cache key. The returned pointer belongs to the map, so callers must not delete
// it.
CSubsystemItem* CLnsNodeTree::MakeSubsystemRecord(LcaSubsystem* pSubsystem)
{
    try {
        const LONG lHandle = HandleOf(pSubsystem);
        auto it = m_subsystems.find(lHandle);
        if (it != m_subsystems.end())
            return it->second.get();
        _bstr_t bstrName;
        _bstr_t bstrPath;
        ComCall(pSubsystem, &LcaSubsystem::get_Name, bstrName.GetAddress());
        ComCall(pSubsystem, &LcaSubsystem::get_Path, bstrPath.GetAddress());
        auto spItem = std::make_shared<CSubsystemItem>();
        spItem->m_lHandle = lHandle;
        spItem->m_strName = NarrowText(bstrName);
        spItem->m_strPath = NarrowText(bstrPath);
        // Stored after all the reads have succeeded, so a COM error leaves no half-filled record
        // in the cache.
        m_subsystems[lHandle] = spItem;
        return spItem.get();
    } catch (const _com_error&) {
        return nullptr;
    }
}

// The first subsystem holding the device that already has a record; else the first one holding it.
CSubsystemItem* CLnsNodeTree::FindOwner(LcaAppDevice* pDevice)
{
    // A device can lie in several subsystems. Preferring one with a record ties the node to a
    // subsystem that has already been read.
    LcaSubsystemsPtr spHolders;
    long lCount = 0;
    ComCall(pDevice, &LcaAppDevice::get_Subsystems, &spHolders);
    ComCall(spHolders, &LcaSubsystems::get_Count, &lCount);
    for (long lIndex = 1; lIndex <= lCount; ++lIndex) {
        LcaSubsystemPtr spHolder;
        ComCall(spHolders, &LcaSubsystems::get_Item, _variant_t(lIndex), &spHolder);
        auto it = m_subsystems.find(HandleOf(spHolder));
        if (it != m_subsystems.end())
            return it->second.get();
    }
    if (lCount < 1)
        return nullptr;
    LcaSubsystemPtr spFirst;
    ComCall(spHolders, &LcaSubsystems::get_Item, _variant_t(1L), &spFirst);
    return MakeSubsystemRecord(spFirst);
}

CNodeItem* CLnsNodeTree::MakeNodeRecord(LcaAppDevice* pDevice)
{
    try {
        LONG lHandle = 0;
        ComCall(pDevice, &LcaAppDevice::get_Handle, &lHandle);
        auto it = m_nodes.find(lHandle);
        if (it != m_nodes.end())
            return it->second.get();
        // A COM error in the owner search ends in the handler below and gives no record, while a
        // device without any subsystem gets a record with a null owner. The owner is settled here
        // once, since later calls return the cached record.
        CSubsystemItem* pOwner = FindOwner(pDevice);
        _bstr_t bstrName;
        ComCall(pDevice, &LcaAppDevice::get_Name, bstrName.GetAddress());
        auto spItem = std::make_shared<CNodeItem>();
        spItem->m_lHandle = lHandle;
        spItem->m_strName = NarrowText(bstrName);
        spItem->m_pOwner = pOwner;
        m_nodes[lHandle] = spItem;
        return spItem.get();
    } catch (const _com_error&) {
        return nullptr;
    }
}
