// Resource ids of the outside-temperature influence page template.
#pragma once

#define IDD_OUTSIDE_TEMP_INFLUENCE 157
#ifndef IDC_CHART
#define IDC_CHART 1041
#endif
