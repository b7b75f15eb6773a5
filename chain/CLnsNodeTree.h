// CLnsNodeTree: the node tree read through the LNS object server. Every record it makes is cached
// for the tree's lifetime, so a device or subsystem always has one and the same record.
#pragma once

#include "CNodeTree.h"

#include <map>
#include <memory>

class CLnsNodeTree : public CNodeTree
{
public:
    CLnsNodeTree() = default;
    CLnsNodeTree(const CLnsNodeTree&) = delete;
    CLnsNodeTree& operator=(const CLnsNodeTree&) = delete;

    long GetSubsystemCount(long lParent) override;
    CSubsystemItem* GetSubsystem(long lParent, long lPosition) override;
    long GetNodeCount(long lSubsystem) override;
    CNodeItem* GetNodeByHandle(long lHandle) override;
    CNodeItem* GetNode(long lSubsystem, long lPosition) override;
    LcaAppDevicePtr GetAppDevice(long lHandle) override;
    virtual ~CLnsNodeTree();

    CSubsystemItem* MakeSubsystemRecord(LcaSubsystem* pSubsystem);
    CNodeItem* MakeNodeRecord(LcaAppDevice* pDevice);

    // Filled by the plug-in object right after construction. Declared in this order so that they
    // are released in the reverse one: program ID, nodes, subsystems, then the three pointers.
    LcaSubsystemPtr m_LcaAllSubsystem;
    LcaSubsystemsPtr m_LcaSubsystems;
    LcaSubsystemsPtr m_LcaAllSubsystems;
    std::map<LONG, std::shared_ptr<CSubsystemItem>> m_subsystems;
    std::map<LONG, std::shared_ptr<CNodeItem>> m_nodes;
    _bstr_t m_bstrProgramId;

private:
    // Where the last GetNode found its node, so that the next position goes on from there.
    struct NodeWalk
    {
        bool bValid = false;
        long lSubsystem = 0;
        long lPosition = 0;
        long lIndex = 0;        // 1-based index of the node among the subsystem's app devices
        LONG lHandle = 0;       // the node's handle, read again to see that it is still there
    };

    long ResumeIndex(LcaAppDevices* pDevices, long lCount, long lSubsystem, long lPosition);

    LcaAppDevicesPtr DevicesOf(long lSubsystem);
    bool IsNode(LcaAppDevice* pDevice);
    CSubsystemItem* FindOwner(LcaAppDevice* pDevice);

    NodeWalk m_walk;
};
