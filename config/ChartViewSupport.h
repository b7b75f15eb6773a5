// What the chart views share: the drag-handle colours, the connection to the chart control,
// the hit test of a label and the report of a failed chart call.
#pragma once

#include "CChart2D.h"

// Fill colours of the labels that serve as drag handles: a handle is hot while it shows the hover colour.
const COLORREF LABEL_COLOR_NORMAL = RGB(0, 200, 150);
const COLORREF LABEL_COLOR_HOVER = RGB(0, 255, 150);

// The control's dispatch interface; a control without one raises the null-pointer error.
IDispatchPtr ConnectChart(const CChart2D& wndChart);
// Adds a label anchored to a point of a series: raised border, normal colour, offset 15, connected
// to its point, shown or hidden.
IDispatchPtr AddPointLabel(IDispatch* pLabels, LPCSTR lpszName, long nAttachMode, long nSeries, long nPoint,
                           long nPosition, BOOL bShown);
// A drag-handle label: a point label of series 1, shown.
IDispatchPtr AddHandleLabel(IDispatch* pLabels, LPCSTR lpszName, long nAttachMode, long nPoint, long nPosition);
// Gives labels 1 to nLabels of the list the hover colour where a chart-window point lies in their
// last drawn rectangle (edges included), the normal colour elsewhere.
void HighlightLabelsAt(IDispatch* pChart, long nLabels, long x, long y);
// The first of labels 1 to nLabels that shows the hover colour; 0 when none does.
long FirstHotLabel(IDispatch* pChart, long nLabels);
// Shows "COM Error: " and the error's message text in a box without owner, caption "Plug-In".
void ShowChartComError(const _com_error& e);
