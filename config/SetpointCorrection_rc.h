// Resource ids of the set-point correction page (template 154, diagram bitmap 155).
#pragma once

#define IDD_SETPOINT_CORRECTION 154
#define IDB_SETPOINT_CORRECTION 155

#define IDC_SPC_PICTURE 1043
#define IDC_SPC_SLIDER 1044
#define IDC_SPC_VALUE 1045
