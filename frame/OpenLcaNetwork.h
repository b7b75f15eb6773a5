// The open sequence of a plug-in: the object server, the named network, its first system (on the
// named network interface, when one is given) and the system's "All" subsystem.
#pragma once

#include "LcaPointers.h"

// Raises _com_error at the first failing call; each pointer is set as soon as its object is reached.
void OpenLcaNetwork(LcaObjectServer* pServer, LPCSTR lpszNetworkName, BOOL bRemote, const CString& strNetworkInterface,
                    LcaNetworkPtr& network, LcaSystemPtr& system, LcaSubsystemsPtr& subsystems, LcaSubsystemPtr& all);
