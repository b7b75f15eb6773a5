// Factories of the object-server objects; each returns a new object holding one reference.
#pragma once

#include "LcaContext.h"
#include "LcaObjectServer.h"
#include "NetworkModel.h"

namespace lnscom {

LcaObjectServer* NewObjectServer();
LcaNetworks* NewNetworks(std::shared_ptr<ServerState> server);
LcaNetworkInterfaces* NewNetworkInterfaces();

// Subsystem collections: of the system, of a subsystem (for "All": every user subsystem), of a device.
enum class SubsystemsOf { System, Subsystem, Device };
LcaSubsystems* NewSubsystems(Context context, SubsystemsOf kind, long owner);
LcaSubsystem* NewSubsystem(Context context, long handle);
LcaAppDevices* NewAppDevices(Context context, long subsystem);
LcaAppDevice* NewAppDevice(Context context, long handle);
LcaExtensions* NewExtensions(Context context, long device);

LcaInterface* NewInterface(Context context, long device);
// Network variables of a device, or the targets or connected variables of one variable.
enum class VariablesOf { Device, Targets, Connected };
LcaNetworkVariables* NewNetworkVariables(Context context, VariablesOf kind, lnsdb::NvRef owner);

LcaTemplateLibrary* NewTemplateLibrary(Context context);

} // namespace lnscom
