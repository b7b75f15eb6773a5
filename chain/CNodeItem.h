// CNodeItem: one app device that can join a chain. Starts with the same three fields as
// CSubsystemItem, so list and tree item data can carry either.
#pragma once

#include "afx/CString.h"

#include <vector>

struct CSubsystemItem;

struct CNodeItem
{
    int m_nKind = 0;                     // always 0: node
    LONG m_lHandle = 0;                  // LNS handle of the app device
    CString m_strName;
    CSubsystemItem* m_pOwner = nullptr;  // not owned; may be null
};

// A chain: master first, then the slaves in order.
using CNodeChain = std::vector<CNodeItem*>;
