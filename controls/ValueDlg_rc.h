// Resource ids of the value-entry dialog template.
#pragma once

#define IDD_VALUE 165
#define IDC_VALUE_SLIDER 1065
#define IDC_VALUE_TEXT 1067
