/*
 * Holds the constant tables for registration: the plug-in key's texts and one action row per
 * device program id.
 */
#include "TandrelRegistration.h"

#include "DeviceProgramIds.h"
#include "Tandrel_rc.h"

// Read by enum index, so the order must match: kRegLcaVersion is 3 and finds "2.02".
const char* const g_RegistrationInfo[kRegTextCount] = {
    "Ombrel Tandrel", "Tandrel.LNSPluginAPI", "Master Slave configuration", "2.02", "Tallix", "Master - Slave", "2",
};

const PlugInAction g_DeviceActions[] = {
    { 13, 7, "Master / Slave Configuration", "Configures the master slave bindings", 0, 3, OMBREL1_PROGRAM_ID,
      "Ombrel1", "", "Tallix\\Ombrel", "Ombrel1", IDR_OMBREL1_XIF },
    { 13, 7, "Zemra Ombrel Master / Slave Configuration", "Configures the Ombrel master slave bindings", 0, 3,
      PELL8_PROGRAM_ID, "PELL8", "", "Zemra\\Ombrel", "PELL8", IDR_PELL8_XIF },
    { 13, 7, "Zemra Ombrel Master / Slave Configuration", "Configures the Ombrel master slave bindings", 0, 3,
      PELL7_PROGRAM_ID, "PELL7", "", "Zemra\\Ombrel", "PELL7", IDR_PELL7_XIF },
};
// Computed from the table, so added rows are counted too.
const int g_nDeviceActions = int(sizeof(g_DeviceActions) / sizeof(g_DeviceActions[0]));
