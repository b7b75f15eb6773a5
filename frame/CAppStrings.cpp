/*
 * Fills the interface texts of a CAppStrings object from a string file. Load reads the file into a
 * local CStringTable, then walks one table of key and member pairs and has each text stored in its
 * member through a pointer to member. Other code reads the members directly, for example
 * g_AppStrings.m_strQuit for a button, so Load has to succeed before a text is used. A new text
 * needs both a member in the class and a row in the table here; a member without a row would stay
 * empty.
 */
#include "CAppStrings.h"

#include "CStringTable.h"

// The rows hold only string literals and pointers to members, which are constants, so the table is
// ready before the constructor of a global object can run. Load depends on the pairing within a
// row, not on the order of the rows. If two rows named the same member, the later one would win.
const CAppStrings::Entry CAppStrings::s_entries[] = {
    {"frame_title", &CAppStrings::m_strFrameTitle},
    {"title", &CAppStrings::m_strTitle},
    {"registration_title", &CAppStrings::m_strRegistrationTitle},
    {"reverse_operation", &CAppStrings::m_strReverseOperation},
    {"heating", &CAppStrings::m_strHeating},
    {"cooling", &CAppStrings::m_strCooling},
    {"change_over", &CAppStrings::m_strChangeOver},
    {"digital_input_2", &CAppStrings::m_strDigitalInput2},
    {"presence_sensor", &CAppStrings::m_strPresenceSensor},
    {"dewpoint_sensor", &CAppStrings::m_strDewpointSensor},
    {"bit9", &CAppStrings::m_strBit9},
    {"bit10", &CAppStrings::m_strBit10},
    {"bit11", &CAppStrings::m_strBit11},
    {"bit12", &CAppStrings::m_strBit12},
    {"bit13", &CAppStrings::m_strBit13},
    {"bit14", &CAppStrings::m_strBit14},
    {"bit15", &CAppStrings::m_strBit15},
    {"bit16", &CAppStrings::m_strBit16},
    {"send_on_delta", &CAppStrings::m_strSendOnDelta},
    {"application_bits", &CAppStrings::m_strApplicationBits},
    {"send_on_delta_temp", &CAppStrings::m_strSendOnDeltaTemp},
    {"send_on_delta_perc", &CAppStrings::m_strSendOnDeltaPerc},
    {"control", &CAppStrings::m_strControl},
    {"fan_control", &CAppStrings::m_strFanControl},
    {"configuration", &CAppStrings::m_strConfiguration},
    {"switch_time", &CAppStrings::m_strSwitchTime},
    {"step1", &CAppStrings::m_strStep1},
    {"step2", &CAppStrings::m_strStep2},
    {"step3", &CAppStrings::m_strStep3},
    {"switch_time_fomat", &CAppStrings::m_strSwitchTimeFomat},
    {"yfh", &CAppStrings::m_strYfh},
    {"yfc", &CAppStrings::m_strYfc},
    {"tn_heating", &CAppStrings::m_strTnHeating},
    {"tn_cooling", &CAppStrings::m_strTnCooling},
    {"xp_heating", &CAppStrings::m_strXpHeating},
    {"xp_cooling", &CAppStrings::m_strXpCooling},
    {"setpoint_heat_frost", &CAppStrings::m_strSetpointHeatFrost},
    {"setpoint_heat_reduced", &CAppStrings::m_strSetpointHeatReduced},
    {"setpoint_heat_standby", &CAppStrings::m_strSetpointHeatStandby},
    {"setpoint_heat_comfort", &CAppStrings::m_strSetpointHeatComfort},
    {"setpoint_cool_reduced", &CAppStrings::m_strSetpointCoolReduced},
    {"setpoint_cool_standby", &CAppStrings::m_strSetpointCoolStandby},
    {"setpoint_cool_comfort", &CAppStrings::m_strSetpointCoolComfort},
    {"min_heating", &CAppStrings::m_strMinHeating},
    {"main_graph_xaxis", &CAppStrings::m_strMainGraphXaxis},
    {"main_graph_yaxis", &CAppStrings::m_strMainGraphYaxis},
    {"tn_cooling_title", &CAppStrings::m_strTnCoolingTitle},
    {"tn_heating_title", &CAppStrings::m_strTnHeatingTitle},
    {"dead_zone", &CAppStrings::m_strDeadZone},
    {"dead_zone_value", &CAppStrings::m_strDeadZoneValue},
    {"main_graph", &CAppStrings::m_strMainGraph},
    {"setpoint_correction", &CAppStrings::m_strSetpointCorrection},
    {"switch_difference", &CAppStrings::m_strSwitchDifference},
    {"outside_temp_influence", &CAppStrings::m_strOutsideTempInfluence},
    {"f1", &CAppStrings::m_strF1},
    {"fp", &CAppStrings::m_strFp},
    {"tadxs", &CAppStrings::m_strTadxs},
    {"dxs", &CAppStrings::m_strDxs},
    {"err_ole_init", &CAppStrings::m_strErrOleInit},
    {"err_creating_lca", &CAppStrings::m_strErrCreatingLca},
    {"err_importing_xif", &CAppStrings::m_strErrImportingXif},
    {"err_failed_move_xif", &CAppStrings::m_strErrFailedMoveXif},
    {"err_reg_plug_in", &CAppStrings::m_strErrRegPlugIn},
    {"err_reg_comp_actions", &CAppStrings::m_strErrRegCompActions},
    {"err_dereg_plug_in", &CAppStrings::m_strErrDeregPlugIn},
    {"err_format_files", &CAppStrings::m_strErrFormatFiles},
    {"success_plug_in_reg", &CAppStrings::m_strSuccessPlugInReg},
    {"success_plug_in_dereg", &CAppStrings::m_strSuccessPlugInDereg},
    {"version_info", &CAppStrings::m_strVersionInfo},
    {"ok", &CAppStrings::m_strOk},
    {"cancel", &CAppStrings::m_strCancel},
    {"plug_in_comment", &CAppStrings::m_strPlugInComment},
    {"web_link", &CAppStrings::m_strWebLink},
    {"register", &CAppStrings::m_strRegister},
    {"deregister", &CAppStrings::m_strDeregister},
    {"quit", &CAppStrings::m_strQuit},
    {"device_template", &CAppStrings::m_strDeviceTemplate},
    {"reg_key", &CAppStrings::m_strRegKey},
    {"reg_description", &CAppStrings::m_strRegDescription},
    {"reg_manufacturer_name", &CAppStrings::m_strRegManufacturerName},
    {"reg_plugin_name", &CAppStrings::m_strRegPluginName},
    {"help", &CAppStrings::m_strHelp},
    {"about", &CAppStrings::m_strAbout},
    {"actions", &CAppStrings::m_strActions},
    {"apply_changes", &CAppStrings::m_strApplyChanges},
    {"exit", &CAppStrings::m_strExit},
};

// The header declares the array without a bound, so its length can be worked out only here, after
// the rows. There are 86 rows, one for each of the 86 text members, so the value is 86.
const int CAppStrings::s_nEntries = int(sizeof s_entries / sizeof s_entries[0]);

// Returns FALSE before touching a member if the file can't be loaded, so the members keep what
// they held, which is empty text on a first call. A second successful call overwrites them all.
BOOL CAppStrings::Load(const char* pszPath)
{
    // The table is local and is gone when Load returns; from then on the members alone hold the
    // texts.
    CStringTable table;
    if (!table.Load(pszPath))
        return FALSE;
    for (const Entry& entry : s_entries) {
        // Binds the entry's member of this object. For the first row this->*entry.pMember is
        // m_strFrameTitle, so the lookup below stores the text for "frame_title" there.
        CString& strMember = this->*entry.pMember;
        // The outcome of a lookup is not tested, so a missing key does not make Load fail; the
        // second argument is the stand-by text for that case.
        table.Lookup(entry.pszKey, "String not Found", strMember);
        // Gives back buffer space beyond the length of the text, which would otherwise be held for
        // as long as the member lives.
        strMember.FreeExtra();
    }
    return TRUE;
}
