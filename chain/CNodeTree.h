// CNodeTree: the subsystems and nodes of the network, by position and by LNS handle. A parent
// handle of -1 is the top level; positions count from 0; every record pointer is non-owning.
#pragma once

#include "CNodeItem.h"
#include "CSubsystemItem.h"
#include "LcaPtr.h"

class CNodeTree
{
public:
    virtual long GetSubsystemCount(long lParent) = 0;
    virtual CSubsystemItem* GetSubsystem(long lParent, long lPosition) = 0;
    virtual long GetNodeCount(long lSubsystem) = 0;
    virtual CNodeItem* GetNodeByHandle(long lHandle) = 0;
    virtual CNodeItem* GetNode(long lSubsystem, long lPosition) = 0;
    virtual LcaAppDevicePtr GetAppDevice(long lHandle) = 0;

protected:
    // An implementation is destroyed through its own type.
    ~CNodeTree() = default;
};
