// Template 131 and menu 135 of the node-selection dialog.
#pragma once

#include "TandrelIcons_rc.h"

// Numbers the node-selection dialog, its controls, context menu, delete command and column texts;
// the resources must be built with these same values.
#define IDD_NODE_SELECTION 131
#define IDR_NODE_CONTEXT 135
#define IDC_SEL_LINE1 1007
#define IDC_SEL_LINE2 1008
#define IDC_TREE_SUBSYSTEMS 1009
#define IDC_LIST_SELECTED 1010
#define IDC_SEL_TITLE 1011
#define IDC_SEL_SUBSYSTEM 1012
#define IDC_SEL_SELECTED 1013
#define ID_DELETEITEM 32771
#define IDS_COLUMN_NODE 102
#define IDS_COLUMN_SUBSYSTEM_PATH 103
