// Resource ids of the fan-control page template.
#pragma once

// Numbers the fan-control page template and its controls; the guarded ids may already be defined
// by another page's resource header.
#define IDD_FAN_CONTROL 159
#ifndef IDC_CHART
#define IDC_CHART 1041
#endif
#define IDC_FAN_HEATING 1049
#define IDC_FAN_HEATING_CAPTION 1050
#define IDC_FAN_COOLING_CAPTION 1051
#define IDC_FAN_COOLING 1052
#define IDC_FAN_SWITCH_TIME_CAPTION 1053
#define IDC_FAN_TITLE 1062
#define IDC_FAN_SWITCH_TIME 1068
#ifndef IDC_HAND_CURSOR
#define IDC_HAND_CURSOR 150
#endif
