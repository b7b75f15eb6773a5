// Resource ids of the heating/cooling graph's dialog template.
#pragma once

#define IDD_HEATCOOLGRAPH 172
#ifndef IDC_CHART
#define IDC_CHART 1041
#endif
#define IDC_TN_HEATING_CAPTION 1069
#define IDC_TN_COOLING_CAPTION 1070
#define IDC_TN_HEATING 1071
#define IDC_TN_COOLING 1072
#define IDC_DEAD_ZONE_CAPTION 1073
#define IDC_DEAD_ZONE 1074
#ifndef IDC_HAND_CURSOR
#define IDC_HAND_CURSOR 150
#endif
