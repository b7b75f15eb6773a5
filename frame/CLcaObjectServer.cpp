/*
 * Forwards calls on the control's window to the control's COM interface. Server fetches the
 * interface anew for each call, so no pointer is kept here that could outlive the control, and
 * ComCall invokes the given method on it.
 */
#include "CLcaObjectServer.h"

LcaObjectServerPtr CLcaObjectServer::Server() const
{
    // Returned by value, so the temporary pointer lasts until the ComCall it is passed to has
    // finished.
    return LcaObjectServerPtr(GetControlUnknown());
}

void CLcaObjectServer::SetOpenMode(long nMode) { ComCall(Server(), &LcaObjectServer::SetOpenMode, nMode); }
void CLcaObjectServer::SetOpenFlag(long nFlag) { ComCall(Server(), &LcaObjectServer::SetOpenFlag, nFlag); }
void CLcaObjectServer::Open() { ComCall(Server(), &LcaObjectServer::Open); }
void CLcaObjectServer::Close() { ComCall(Server(), &LcaObjectServer::Close); }

BOOL CLcaObjectServer::GetRemote()
{
    VARIANT_BOOL b = VARIANT_FALSE;
    ComCall(Server(), &LcaObjectServer::get_Remote, &b);
    // COM's true is -1 while TRUE is 1; the comparison turns -1 into 1.
    return b != VARIANT_FALSE;
}

void CLcaObjectServer::SetRemote(BOOL bRemote)
{
    ComCall(Server(), &LcaObjectServer::put_Remote, VARIANT_BOOL(bRemote ? VARIANT_TRUE : VARIANT_FALSE));
}

BOOL CLcaObjectServer::GetIsOpen()
{
    VARIANT_BOOL b = VARIANT_FALSE;
    ComCall(Server(), &LcaObjectServer::get_IsOpen, &b);
    return b != VARIANT_FALSE;
}

LcaNetworksPtr CLcaObjectServer::GetNetworks()
{
    LcaNetworksPtr p;
    ComCall(Server(), &LcaObjectServer::get_Networks, &p);
    return p;
}

LcaNetworkInterfacesPtr CLcaObjectServer::GetNetworkInterfaces()
{
    LcaNetworkInterfacesPtr p;
    ComCall(Server(), &LcaObjectServer::get_NetworkInterfaces, &p);
    return p;
}
