// CLcaObjectServer: the window of the hosted LNS object-server control, with a wrapper for each
// of the control's properties and methods. The programs reach the server through its interface
// pointer instead; these wrappers have no caller.
#pragma once

#include "afx/CWnd.h"

#include "LcaPointers.h"

class CLcaObjectServer : public CWnd
{
public:
    void SetOpenMode(long nMode);
    BOOL GetRemote();
    void SetRemote(BOOL bRemote);
    void SetOpenFlag(long nFlag);
    void Open();
    void Close();
    BOOL GetIsOpen();
    LcaNetworksPtr GetNetworks();
    LcaNetworkInterfacesPtr GetNetworkInterfaces();

private:
    LcaObjectServerPtr Server() const;
};
