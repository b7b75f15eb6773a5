// What the chart views share: the drag-handle colours, the connection to the chart control,
// the hit test of a label and the report of a failed chart call.
#pragma once

#include "CChart2D.h"

#ifndef LABEL_COLOR_NORMAL
#define LABEL_COLOR_NORMAL RGB(0, 200, 150)
#endif
#ifndef LABEL_COLOR_HOVER
#define LABEL_COLOR_HOVER RGB(0, 255, 150)
#endif

// The control's dispatch interface; a control without one raises the null-pointer error.
IDispatchPtr ConnectChart(const CChart2D& wndChart);
// Whether a chart-window point lies in the label's last drawn rectangle, edges included.
BOOL IsOverLabel(IDispatch* pLabel, long x, long y);
// Shows "COM Error: " and the error's message text in a box without owner, caption "Plug-In".
void ShowChartComError(const _com_error& e);
