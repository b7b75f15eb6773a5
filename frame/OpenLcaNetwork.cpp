/*
 * Opens the chain from object server to network, system and subsystems through ComCall, so a
 * failed HRESULT or a null interface pointer leaves the function as _com_error. Each object comes
 * from a collection of the one before it, which fixes the order of the calls. Nothing is closed
 * here when a later step fails; the caller still holds the output pointers set up to then.
 */
#include "OpenLcaNetwork.h"

void OpenLcaNetwork(LcaObjectServer* pServer, LPCSTR lpszNetworkName, BOOL bRemote, const CString& strNetworkInterface,
                    LcaNetworkPtr& network, LcaSystemPtr& system, LcaSubsystemsPtr& subsystems, LcaSubsystemPtr& all)
{
    LcaObjectServerPtr server(pServer);
    ComCall(server, &LcaObjectServer::SetOpenMode, 2L);
    // A BOOL of 1 is not VARIANT_TRUE, which is -1, so the flag is mapped rather than cast.
    ComCall(server, &LcaObjectServer::put_Remote, VARIANT_BOOL(bRemote ? VARIANT_TRUE : VARIANT_FALSE));
    ComCall(server, &LcaObjectServer::SetOpenFlag, 0L);
    ComCall(server, &LcaObjectServer::Open);

    LcaNetworksPtr networks;
    ComCall(server, &LcaObjectServer::get_Networks, &networks);
    LcaNetworkPtr openNetwork;
    ComCall(networks, &LcaNetworks::get_Item, _variant_t(lpszNetworkName), &openNetwork);
    // The result is fetched into a local first, so a failing get_Item leaves the caller's pointer
    // untouched.
    network = openNetwork;
    ComCall(network, &LcaNetwork::Open);

    LcaSystemsPtr systems;
    ComCall(network, &LcaNetwork::get_Systems, &systems);
    LcaSystemPtr firstSystem;
    // A long in the variant selects by position, whereas the network and the subsystem are
    // selected by a string.
    ComCall(systems, &LcaSystems::get_Item, _variant_t(1L), &firstSystem);
    system = firstSystem;

    if (!strNetworkInterface.IsEmpty()) {
        LcaNetworkInterfacesPtr interfaces;
        ComCall(server, &LcaObjectServer::get_NetworkInterfaces, &interfaces);
        LcaNetworkInterfacePtr networkInterface;
        ComCall(interfaces, &LcaNetworkInterfaces::get_Item, _variant_t(strNetworkInterface.GetString()), &networkInterface);
        LcaNetworkServiceDevicePtr serviceDevice;
        ComCall(system, &LcaSystem::get_NetworkServiceDevice, &serviceDevice);
        // The interface is assigned before the system is opened below; an empty name skips the
        // block and leaves the device's setting as it is.
        ComCall(serviceDevice, &LcaNetworkServiceDevice::put_NetworkInterface, networkInterface.GetInterfacePtr());
    }

    ComCall(system, &LcaSystem::Open);
    LcaSubsystemsPtr systemSubsystems;
    ComCall(system, &LcaSystem::get_Subsystems, &systemSubsystems);
    subsystems = systemSubsystems;
    LcaSubsystemPtr allSubsystem;
    ComCall(subsystems, &LcaSubsystems::get_Item, _variant_t("All"), &allSubsystem);
    all = allSubsystem;
}
