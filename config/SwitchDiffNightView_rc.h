// Resource ids of the night switching-difference page template.
#pragma once

#define IDD_SWITCH_DIFF_NIGHT 152
#ifndef IDC_CHART
#define IDC_CHART 1041
#endif
