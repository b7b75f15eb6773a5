// Template ids of the chart test programs.
#pragma once

#define IDD_CHART_TEST 300
#define IDD_CHART_BAD_DESIGN 301
#define IDD_CHART_SHOWCASE 302
#define IDD_CHART_BENCH 303
#define IDD_CHART_FORM 304
