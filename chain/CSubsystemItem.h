// CSubsystemItem: one subsystem of the network. Starts with the same three fields as CNodeItem.
#pragma once

#include "afx/CString.h"

struct CSubsystemItem
{
    int m_nKind = 1;                     // always 1: subsystem
    LONG m_lHandle = 0;                  // LNS handle of the subsystem
    CString m_strName;
    CString m_strPath;
};
