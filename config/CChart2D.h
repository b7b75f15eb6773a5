// CChart2D: the window of the 2-D chart control on a form (control 1041, IDC_CHART), and the
// chart's operations as late-bound dispatch calls on the control and its sub-objects. Every
// operation raises _com_error on failure (with the control's description), E_POINTER when the
// object it is given is empty.
#pragma once

#include "afx/AfxComError.h"
#include "afx/CWnd.h"

#include <comdef.h>

_COM_SMARTPTR_TYPEDEF(IDispatch, __uuidof(IDispatch));

#define IDC_CHART 1041

// Bounds of an axis range: the first pair and the second pair (the same range).
enum ChartAxisBound : long
{
    CHART_AXIS_MIN = 3,
    CHART_AXIS_MAX = 4,
    CHART_AXIS_MIN2 = 5,
    CHART_AXIS_MAX2 = 6
};

class CChart2D : public CWnd
{
public:
    // The control's dispatch interface: empty when the window holds no control or it has none.
    IDispatchPtr GetChartDispatch() const;

    // Control
    static void SetBatchUpdate(IDispatch* pChart, BOOL bBatch);
    static IDispatchPtr GetPlotArea(IDispatch* pChart);
    static IDispatchPtr GetSeriesGroups(IDispatch* pChart);
    static IDispatchPtr GetSeriesGroup(IDispatch* pChart, long nGroup = 1);
    static IDispatchPtr GetLabelList(IDispatch* pChart);

    // Axes ("X" or "Y")
    static IDispatchPtr GetPlotAxis(IDispatch* pChart, LPCSTR lpszAxis);
    static void SetAxisTitle(IDispatch* pAxis, LPCSTR lpszTitle);
    static void SetAxisRange(IDispatch* pAxis, ChartAxisBound bound, double dValue);

    // Series group
    static IDispatchPtr GetSeriesData(IDispatch* pGroup);
    static IDispatchPtr GetSeriesStyle(IDispatch* pGroup, long nSeries);
    static void SetSeriesColor(IDispatch* pGroup, long nSeries, COLORREF crColor);
    static void SetSeriesLinePattern(IDispatch* pGroup, long nSeries, long nPattern);
    static void SetSeriesSymbol(IDispatch* pGroup, long nSeries, long nShape);
    static void PixelToData(IDispatch* pGroup, long x, long y, double& dDataX, double& dDataY);
    static void DataToPixel(IDispatch* pGroup, double dDataX, double dDataY, long& x, long& y);
    // Nearest drawn point: series, point and distance in pixels; all -1 when there is none.
    static void PickNearestPoint(IDispatch* pGroup, long x, long y, long nFocus, long& nSeries, long& nPoint,
                                 long& nDistance);

    // Data (series and points count from 1)
    static void SetDataMode(IDispatch* pData, long nMode);
    static void SetSeriesCount(IDispatch* pData, long nCount);
    static double GetMissingValue(IDispatch* pData);
    static void SetPointCount(IDispatch* pData, long nSeries, long nCount);
    static void SetPointX(IDispatch* pData, long nSeries, long nPoint, double dValue);
    static double GetPointX(IDispatch* pData, long nSeries, long nPoint);
    static void SetPointY(IDispatch* pData, long nSeries, long nPoint, double dValue);
    static double GetPointY(IDispatch* pData, long nSeries, long nPoint);

    // Label list
    static long GetLabelCount(IDispatch* pLabels);
    static IDispatchPtr AddLabel(IDispatch* pLabels);
    static IDispatchPtr GetLabel(IDispatch* pLabels, long nIndex);
    static IDispatchPtr GetLabel(IDispatch* pLabels, LPCSTR lpszName);
    static void RemoveAllLabels(IDispatch* pLabels);

    // Label
    static void SetLabelName(IDispatch* pLabel, LPCSTR lpszName);
    static void SetLabelText(IDispatch* pLabel, LPCSTR lpszText);
    static void SetLabelFillColor(IDispatch* pLabel, COLORREF crFill);
    static COLORREF GetLabelFillColor(IDispatch* pLabel);
    static void SetLabelBorder(IDispatch* pLabel, long nType);
    static void SetLabelAttachMode(IDispatch* pLabel, long nMode);
    static void SetLabelAnchor(IDispatch* pLabel, long nSeries, long nPoint, long nGroup = 1);
    static void GetLabelAnchor(IDispatch* pLabel, long& nSeries, long& nPoint);
    static void SetLabelPosition(IDispatch* pLabel, long nPosition);
    static void SetLabelOffset(IDispatch* pLabel, long nOffset);
    static void SetLabelFlag(IDispatch* pLabel, BOOL bFlag);
    static void ShowLabel(IDispatch* pLabel, BOOL bShow);
    static BOOL IsLabelShown(IDispatch* pLabel);
    // The rectangle the label was last drawn in (chart-window pixels); width and height 0 when hidden.
    static void GetLabelBounds(IDispatch* pLabel, long& nLeft, long& nTop, long& nWidth, long& nHeight);
};
