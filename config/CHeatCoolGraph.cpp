/*
 * Shows the heating and cooling curves of a controller as nine chart series and lets the user drag
 * their points to change the set points. The public double members are the model: OnUpdate checks
 * them and writes them to the chart, while MovePoint writes a drag back to both the members and
 * the chart. A mouse move picks the hovered point, a press marks that point as dragged, later
 * moves go to MovePoint, and the release clears the marks. A timer ends the hover once the pointer
 * has left the chart. OnInitialUpdate must have connected m_chart and m_group before the chart can
 * be drawn or dragged.
 */
#include "CHeatCoolGraph.h"

#include "CAppStrings.h"
#include "CValueDlg.h"
#include "ChartViewSupport.h"
#include "LogMessage.h"
#include "TextFormat.h"

#include "afx/AfxComError.h"
#include "afx/AfxEventSink.h"

#include <oleidl.h>

// Declares IOleWindowPtr, which ChartWindow uses to ask the chart control for its own window.
_COM_SMARTPTR_TYPEDEF(IOleWindow, __uuidof(IOleWindow));

IMPLEMENT_DYNCREATE(CHeatCoolGraph, CFormView)

BEGIN_MESSAGE_MAP(CHeatCoolGraph, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_STN_CLICKED(IDC_TN_HEATING, OnClickedTnHeating)
    ON_STN_CLICKED(IDC_TN_COOLING, OnClickedTnCooling)
    ON_STN_CLICKED(IDC_DEAD_ZONE, OnClickedDeadZone)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CHeatCoolGraph, CFormView)
    ON_EVENT(CHeatCoolGraph, IDC_CHART, -605, OnChartMouseDown, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CHeatCoolGraph, IDC_CHART, -606, OnChartMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CHeatCoolGraph, IDC_CHART, -607, OnChartMouseUp, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

namespace {

// The constructor stores one of the first two colors per series, so that a series can get its own
// color back after the hover color.
const COLORREF kHeatingColor = RGB(255, 0, 0);
const COLORREF kCoolingColor = RGB(0, 0, 255);
const COLORREF kHoverColor = RGB(0, 255, 0);
// Each mouse move over the chart starts this timer again, so it first fires 100 ms after the last
// move and then repeats until OnTimer stops it.
const UINT_PTR kLeaveTimer = 1;
const UINT kLeaveTimerPeriod = 100;
// A point is hovered only when its distance is below this value; a distance of exactly 10 is
// already too far.
const double kPickDistance = 10.0;

// Chart label set-up.
const long kAttachToPoint = 2;
const long kPositionOverride = 16;
const long kPositionHeating = 17;
const long kPositionCooling = 18;

// Rows are series and columns are points, both one less than the chart's own numbers. The value
// selects the case in MovePoint. 0 means that the point cannot be hovered or dragged; 8 lets it be
// highlighted, but MovePoint ignores it. Example: series 6, point 2 is row 5, column 1, which
// gives action 9, the cooling band.
const int kDragActions[CHeatCoolGraph::kSeriesCount][CHeatCoolGraph::kPointCount] = {
    {0, 10, 4, 8},      // 1 heating comfort: band, set point and minimum output, the point at X 100
    {0, 0, 3, 0},       // 2 heating standby
    {0, 0, 2, 0},       // 3 heating reduced
    {0, 0, 1, 0},       // 4 frost protection
    {12, 12, 12, 12},   // 5 heating override
    {0, 9, 7, 0},       // 6 cooling comfort: band and set point
    {0, 0, 6, 0},       // 7 cooling standby
    {0, 0, 5, 0},       // 8 cooling reduced
    {11, 11, 11, 11},   // 9 cooling override
};

// One range check of ValidateSetpoints.
struct RangeRule
{
    // A pointer to member, so that one loop in ValidateSetpoints can check and correct each value
    // in place.
    double CHeatCoolGraph::*pValue;
    double dMin;
    double dMax;
    double dReset;
    const char* pszMessage;
};

// Both limits are allowed values. The reset values lie inside their own limits and rise from frost
// to cooling reduced (5, 16, 19, 21, 23, 25, 28), so a full reset also passes kOrderRules. Each
// message needs exactly one %f, because the rejected value is passed with it. The limits 0.5 to 6
// for the slopes and 0 to 60 for the minimum output are repeated in MovePoint and must change
// together with it.
const RangeRule kRangeRules[] = {
    {&CHeatCoolGraph::m_dSPHeatFrost, 5, 35, 5.0, "m_dSPHeatFrost illegal value %f"},
    {&CHeatCoolGraph::m_dSPHeatReduced, 10, 35, 16.0, "m_dSPHeatReduced illegal value %f"},
    {&CHeatCoolGraph::m_dSPHeatStandBy, 10, 35, 19.0, "m_dSPHeatStandBy illegal value %f"},
    {&CHeatCoolGraph::m_dSPHeatComfort, 10, 35, 21.0, "m_dSPHeatComfort illegal value %f"},
    {&CHeatCoolGraph::m_dSPCoolReduced, 10, 35, 28.0, "m_dSPCoolReduced illegal value %f"},
    {&CHeatCoolGraph::m_dSPCoolStandby, 10, 35, 25.0, "m_dSPCoolStandby illegal value %f"},
    {&CHeatCoolGraph::m_dSPCoolComfort, 10, 35, 23.0, "m_dSPCoolComfort illegal value %f"},
    {&CHeatCoolGraph::m_dSPMinHeat, 0, 60, 0, "m_dSPMinHeat illegal value %f"},
    {&CHeatCoolGraph::m_dSPHeatSlope, 0.5, 6, 0.5, "m_dSPHeatSlope illegal value %f"},
    {&CHeatCoolGraph::m_dSPCoolSlope, 0.5, 6, 0.5, "m_dSPCoolSlope illegal value %f"},
    {&CHeatCoolGraph::m_dSPTnCooling, 0, 1000, 0, "m_dSPTnCooling illegal value %f"},
    {&CHeatCoolGraph::m_dSPTnHeating, 0, 1000, 0, "m_dSPTnHeating illegal value %f"},
};

// One step of the set-point order: the later value at least 0.1 above the earlier one.
struct OrderRule
{
    // The earlier value is left alone; only the later one is moved when the two are too close or
    // in the wrong order.
    double CHeatCoolGraph::*pEarlier;
    double CHeatCoolGraph::*pLater;
    const char* pszMessage;
};

// The rows must stay in rising order, because each later value is the earlier value of the next
// row. A correction can so pass up the chain: with frost 20, reduced 16, standby 19 and comfort
// 21, reduced becomes 20.1, standby becomes 20.2 and comfort stays at 21.
const OrderRule kOrderRules[] = {
    {&CHeatCoolGraph::m_dSPHeatFrost, &CHeatCoolGraph::m_dSPHeatReduced, "m_dSPHeatReduced less than m_dSPHeatFrost"},
    {&CHeatCoolGraph::m_dSPHeatReduced, &CHeatCoolGraph::m_dSPHeatStandBy, "m_dSPHeatStandby less than m_dSPHeatReduced"},
    {&CHeatCoolGraph::m_dSPHeatStandBy, &CHeatCoolGraph::m_dSPHeatComfort, "m_dSPHeatComfort less than m_dSPHeatStandBy"},
    {&CHeatCoolGraph::m_dSPHeatComfort, &CHeatCoolGraph::m_dSPCoolComfort, "m_dSPCoolComfort less than m_dSPHeatComfort"},
    {&CHeatCoolGraph::m_dSPCoolComfort, &CHeatCoolGraph::m_dSPCoolStandby, "m_dSPCoolStandby less than m_dSPCoolComfort"},
    {&CHeatCoolGraph::m_dSPCoolStandby, &CHeatCoolGraph::m_dSPCoolReduced, "m_dSPCoolReduced less than m_dSPCoolStandby"},
};
// MovePoint has the same gap as a literal 0.1 in its drag limits, so a change here needs a change
// there.
const double kMinGap = 0.1;
// Device values are whole hundredths computed in binary: a gap of 0.1 may come out a few units of
// the last place short of earlier + 0.1, and still is a gap of 0.1.
const double kGapTolerance = 1e-9;

// The chart labels in text order: name, key of the format, value, and the second line of "Heat Comfort".
struct ChartLabelText
{
    // Must be the exact name that SetupSeries gives to AddChartLabel, since UpdateLabels looks the
    // label up by it.
    const char* pszName;
    CString CAppStrings::*pFormat;
    double CHeatCoolGraph::*pValue;
};

const ChartLabelText kLabelTexts[] = {
    {"Heat Override", &CAppStrings::m_strYfh, &CHeatCoolGraph::m_dSPHeatOverride},
    {"Heat Slope", &CAppStrings::m_strXpHeating, &CHeatCoolGraph::m_dSPHeatSlope},
    {"Heat Frost", &CAppStrings::m_strSetpointHeatFrost, &CHeatCoolGraph::m_dSPHeatFrost},
    {"Heat Reduced", &CAppStrings::m_strSetpointHeatReduced, &CHeatCoolGraph::m_dSPHeatReduced},
    {"Heat Standby", &CAppStrings::m_strSetpointHeatStandby, &CHeatCoolGraph::m_dSPHeatStandBy},
    {"Heat Comfort", &CAppStrings::m_strSetpointHeatComfort, &CHeatCoolGraph::m_dSPHeatComfort},
    {"Cool Reduced", &CAppStrings::m_strSetpointCoolReduced, &CHeatCoolGraph::m_dSPCoolReduced},
    {"Cool Standby", &CAppStrings::m_strSetpointCoolStandby, &CHeatCoolGraph::m_dSPCoolStandby},
    {"Cool Comfort", &CAppStrings::m_strSetpointCoolComfort, &CHeatCoolGraph::m_dSPCoolComfort},
    {"Cool Override", &CAppStrings::m_strYfc, &CHeatCoolGraph::m_dSPCoolOverride},
    {"Cool Slope", &CAppStrings::m_strXpCooling, &CHeatCoolGraph::m_dSPCoolSlope},
};

void LogComError(const _com_error& e)
{
    CLogMessage log;
    LogMessage(log, "COM Error: %s", e.ErrorMessage());
}

} // namespace

CHeatCoolGraph::CHeatCoolGraph() : CHeatCoolGraph(IDD)
{
}

// Fills the tables that the mouse handlers work with. Rows 0 to 4 are series 1 to 5 (heating) and
// the remaining rows are cooling. DragAction reads the copy in m_nDragAction, not the constant
// table.
CHeatCoolGraph::CHeatCoolGraph(UINT nIDTemplate) : CFormView(nIDTemplate)
{
    for (int s = 0; s < kSeriesCount; ++s) {
        m_crSeries[s] = s < 5 ? kHeatingColor : kCoolingColor;
        for (int p = 0; p < kPointCount; ++p) {
            m_nDragAction[s][p] = kDragActions[s][p];
            m_bDragging[s][p] = 0;
        }
    }
}

// The group goes before the chart, both before the layout, the chart window and the labels.
CHeatCoolGraph::~CHeatCoolGraph()
{
    m_group = nullptr;
    m_chart = nullptr;
}

// Binds the controls only. The numbers do not pass through here: set points change in MovePoint,
// and the values of the clickable labels change in EditValue.
void CHeatCoolGraph::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEAD_ZONE, m_lblDeadZone);
    DDX_Control(pDX, IDC_DEAD_ZONE_CAPTION, m_lblDeadZoneCaption);
    DDX_Control(pDX, IDC_TN_HEATING, m_lblTnHeating);
    DDX_Control(pDX, IDC_TN_HEATING_CAPTION, m_lblTnHeatingCaption);
    DDX_Control(pDX, IDC_TN_COOLING, m_lblTnCooling);
    DDX_Control(pDX, IDC_TN_COOLING_CAPTION, m_lblTnCoolingCaption);
    DDX_Control(pDX, IDC_CHART, m_wndChart);
}

BOOL CHeatCoolGraph::PreCreateWindow(CREATESTRUCTA& cs)
{
    return CFormView::PreCreateWindow(cs);
}

int CHeatCoolGraph::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_layout.Init(this);
    return 0;
}

void CHeatCoolGraph::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_layout.OnSize();
}

// Styles the labels, registers the controls with the layout, then connects the chart and builds
// its series. If the connection fails, the error is logged and m_group stays null, which makes
// OnUpdate return at once.
void CHeatCoolGraph::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();

    m_lblTnCoolingCaption.SetBkColor(RGB(215, 215, 215));
    m_lblTnHeatingCaption.SetBkColor(RGB(215, 215, 215));
    m_lblDeadZoneCaption.SetBkColor(RGB(215, 215, 215));
    m_lblTnCooling.SetBkColor(RGB(235, 235, 235));
    m_lblTnHeating.SetBkColor(RGB(235, 235, 235));
    m_lblDeadZone.SetBkColor(RGB(235, 235, 235));
    for (CLabelCtrl* pValue : {&m_lblTnHeating, &m_lblTnCooling, &m_lblDeadZone})
        pValue->SetLinkCursor(IDC_HAND_CURSOR);
    for (CLabelCtrl* pLabel : {&m_lblTnCoolingCaption, &m_lblTnCooling, &m_lblTnHeatingCaption, &m_lblTnHeating,
                               &m_lblDeadZoneCaption, &m_lblDeadZone})
        pLabel->SetBorder(TRUE);
    for (CLabelCtrl* pValue : {&m_lblTnCooling, &m_lblTnHeating, &m_lblDeadZone})
        pValue->SetHighlightColor(kHoverColor).SetHoverHighlight(TRUE);
    for (CLabelCtrl* pLabel : {&m_lblTnCoolingCaption, &m_lblTnCooling, &m_lblTnHeatingCaption, &m_lblTnHeating,
                               &m_lblDeadZoneCaption, &m_lblDeadZone})
        pLabel->SetTextColor(RGB(0, 0, 255));

    m_lblTnCoolingCaption.SetText(g_AppStrings.m_strTnCoolingTitle);
    m_lblTnHeatingCaption.SetText(g_AppStrings.m_strTnHeatingTitle);
    // These two texts stand in the value labels until OnUpdate replaces them with formatted
    // numbers.
    m_lblTnHeating.SetText(g_AppStrings.m_strHeating);
    m_lblTnCooling.SetText(g_AppStrings.m_strCooling);
    m_lblDeadZoneCaption.SetText(g_AppStrings.m_strDeadZone);

    m_layout.AddControl(&m_wndChart, LAYOUT_STRETCH);
    for (CLabelCtrl* pLabel : {&m_lblTnCoolingCaption, &m_lblTnCooling, &m_lblTnHeatingCaption, &m_lblTnHeating,
                               &m_lblDeadZoneCaption, &m_lblDeadZone})
        m_layout.AddControl(pLabel, LAYOUT_MOVE_DOWN | LAYOUT_FLAG4);

    try {
        m_chart = ConnectChart(m_wndChart);
        m_group = CChart2D::GetSeriesGroup(m_chart, 1);
        // Batch mode holds while the series and labels are built. InitChart and UpdateLabels catch
        // their own COM errors, so a failure inside them still reaches the call that ends the
        // batch.
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        InitChart();
        UpdateLabels();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        LogComError(e);
    }
}

// Sets the axes and then the series. Several series pass their errors on to here, and such an
// error ends the loop, so the series after it in the list are not set up.
void CHeatCoolGraph::InitChart()
{
    try {
        IDispatchPtr xAxis = CChart2D::GetPlotAxis(m_chart, "X");
        CChart2D::SetAxisTitle(xAxis, g_AppStrings.m_strMainGraphXaxis);
        // The visible X range is 4 to 35. SetupSeries places end points at X 0 and X 100, outside
        // this range, so that the lines run on to the edge of the plot.
        CChart2D::SetAxisRange(xAxis, CHART_AXIS_MIN2, 4);
        CChart2D::SetAxisRange(xAxis, CHART_AXIS_MAX2, 35);
        CChart2D::SetAxisRange(xAxis, CHART_AXIS_MIN, 4);
        CChart2D::SetAxisRange(xAxis, CHART_AXIS_MAX, 35);
        IDispatchPtr yAxis = CChart2D::GetPlotAxis(m_chart, "Y");
        CChart2D::SetAxisTitle(yAxis, g_AppStrings.m_strMainGraphYaxis);
        CChart2D::SetAxisRange(yAxis, CHART_AXIS_MIN2, 0);
        CChart2D::SetAxisRange(yAxis, CHART_AXIS_MAX2, 100);

        IDispatchPtr data = CChart2D::GetSeriesData(m_group);
        // Series 1 has a fourth point for its flat minimum output, so its point count is set
        // before SetupSeries writes that point.
        CChart2D::SetPointCount(data, 1, 4);
        for (int nSeries : {4, 3, 2, 1, 6, 8, 7, 9, 5})
            SetupSeries(data, nSeries);
    } catch (const _com_error& e) {
        LogComError(e);
    }
}

// Writes all points of one series and adds its labels. OnUpdate later moves only the points that
// depend on values, so the fixed coordinates set here, such as X 0, 13, 30 and 100, must be right
// from the start.
void CHeatCoolGraph::SetupSeries(const IDispatchPtr& data, int nSeries)
{
    // The points of each series from the current values (point 4 only on series 1).
    const double Frost = m_dSPHeatFrost, HRed = m_dSPHeatReduced, HStb = m_dSPHeatStandBy, HCom = m_dSPHeatComfort;
    const double CCom = m_dSPCoolComfort, CStb = m_dSPCoolStandby, CRed = m_dSPCoolReduced;
    const double MinH = m_dSPMinHeat, Xph = m_dSPHeatSlope, Xpc = m_dSPCoolSlope;
    const double YfH = m_dSPHeatOverride, YfC = m_dSPCoolOverride;
    struct Point { double x, y; };
    Point points[kPointCount] = {};
    int nPoints = 3;
    switch (nSeries) {
    case 1:
        // Output falls from 100 % at comfort minus the band to 0 % at comfort, but stops at the
        // minimum output and stays flat from there. With comfort 21, band 2 and minimum 25, the
        // points are (0, 100), (19, 100), (20.5, 25) and (100, 25): 20.5 is where the falling line
        // reaches 25 %.
        points[0] = {0, 100}; points[1] = {HCom - Xph, 100}; points[2] = {HCom - Xph * MinH / 100, MinH};
        points[3] = {100, MinH};
        nPoints = 4;
        break;
    case 2: points[0] = {0, 100}; points[1] = {HStb - Xph, 100}; points[2] = {HStb, 0}; break;
    case 3: points[0] = {0, 100}; points[1] = {HRed - Xph, 100}; points[2] = {HRed, 0}; break;
    case 4: points[0] = {0, 100}; points[1] = {Frost - Xph, 100}; points[2] = {Frost, 0}; break;
    case 5: points[0] = {0, YfH}; points[1] = {13, YfH}; points[2] = {HCom, YfH}; break;
    // Cooling mirrors heating: output is 0 at the set point and reaches 100 one band above it.
    // With comfort 23 and band 2 the line goes from (23, 0) to (25, 100) and on to the right.
    case 6: points[0] = {100, 100}; points[1] = {CCom + Xpc, 100}; points[2] = {CCom, 0}; break;
    case 7: points[0] = {100, 100}; points[1] = {CStb + Xpc, 100}; points[2] = {CStb, 0}; break;
    case 8: points[0] = {100, 100}; points[1] = {CRed + Xpc, 100}; points[2] = {CRed, 0}; break;
    case 9: points[0] = {100, YfC}; points[1] = {30, YfC}; points[2] = {CCom, YfC}; break;
    }
    // Series 2, 1, 6 and 7 keep their own errors.
    const bool bOwnErrors = nSeries == 2 || nSeries == 1 || nSeries == 6 || nSeries == 7;
    try {
        for (int p = 0; p < nPoints; ++p) {
            // The local array starts at 0, the chart's points at 1.
            CChart2D::SetPointX(data, nSeries, p + 1, points[p].x);
            CChart2D::SetPointY(data, nSeries, p + 1, points[p].y);
        }
        switch (nSeries) {
        case 1:
            AddChartLabel(1, 3, "Heat Comfort", kPositionHeating);
            AddChartLabel(1, 2, "Heat Slope", kPositionHeating);
            break;
        case 2: AddChartLabel(2, 3, "Heat Standby", kPositionHeating); break;
        case 3: AddChartLabel(3, 3, "Heat Reduced", kPositionHeating); break;
        case 4: AddChartLabel(4, 3, "Heat Frost", kPositionHeating); break;
        case 5: AddChartLabel(5, 2, "Heat Override", kPositionOverride); break;
        case 6:
            AddChartLabel(6, 3, "Cool Comfort", kPositionCooling);
            AddChartLabel(6, 2, "Cool Slope", kPositionCooling);
            break;
        case 7: AddChartLabel(7, 3, "Cool Standby", kPositionCooling); break;
        case 8: AddChartLabel(8, 3, "Cool Reduced", kPositionCooling); break;
        case 9: AddChartLabel(9, 2, "Cool Override", kPositionOverride); break;
        }
    } catch (const _com_error& e) {
        // For the other series the error goes up to InitChart, which logs it, so it is logged once
        // either way.
        if (!bOwnErrors)
            throw;
        LogComError(e);
    }
}

// Attaches a label to one point of a series. The name is the key by which UpdateLabels finds it
// again; ShowPointLabel finds it by series and point instead.
void CHeatCoolGraph::AddChartLabel(int nSeries, int nPoint, const char* pszName, long lPosition)
{
    AddPointLabel(CChart2D::GetLabelList(m_chart), pszName, kAttachToPoint, nSeries, nPoint, lPosition, FALSE);
}

// Writes the current values into the chart labels. It keeps COM errors to itself, so callers can
// end their batch afterwards; an error leaves the labels after the failing one with their old
// text.
void CHeatCoolGraph::UpdateLabels()
{
    try {
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        for (const ChartLabelText& t : kLabelTexts) {
            CString strText = FormatNumber(g_AppStrings.*t.pFormat, this->*t.pValue);
            // The comfort label also shows the minimum output on a second line, because dragging
            // that one point changes both values.
            if (t.pValue == &CHeatCoolGraph::m_dSPHeatComfort)
                strText += "\n" + FormatNumber(g_AppStrings.m_strMinHeating, m_dSPMinHeat);
            CChart2D::SetLabelText(CChart2D::GetLabel(labels, t.pszName), strText);
        }
    } catch (const _com_error& e) {
        LogComError(e);
    }
}

// Corrects the members in place, first each value by its range and then the gaps between
// neighbors. The ranges must come first, so that a value far out of range is reset before it can
// push the later ones up.
void CHeatCoolGraph::ValidateSetpoints()
{
    for (const RangeRule& r : kRangeRules) {
        double& value = this->*r.pValue;
        // Written as a negated "in range" test so that a NaN, for which each comparison is false,
        // is also logged and reset.
        if (!(r.dMin <= value && value <= r.dMax)) {
            CLogMessage log;
            LogMessage(log, r.pszMessage, value);
            value = r.dReset;
        }
    }
    for (const OrderRule& r : kOrderRules) {
        const double dFloor = this->*r.pEarlier + kMinGap;
        double& later = this->*r.pLater;
        // The tolerance keeps a gap that is 0.1 apart from rounding from being logged and
        // rewritten.
        if (later < dFloor - kGapTolerance) {
            CLogMessage log;
            LogMessage(log, "%s", r.pszMessage);
            later = dFloor;
        }
    }
}

// Brings the chart and the value labels in line with the members. The values are validated before
// the first point is written, so the chart is drawn from the corrected numbers.
void CHeatCoolGraph::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (m_group == nullptr)
        return;
    // Tells the catch block whether batch mode was switched on and so has to be ended there.
    bool bBatch = false;
    try {
        if (!m_bShowDeadZone) {
            m_lblDeadZone.ShowWindow(SW_HIDE);
            m_lblDeadZoneCaption.ShowWindow(SW_HIDE);
        }
        ValidateSetpoints();

        IDispatchPtr data = CChart2D::GetSeriesData(m_group);
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        bBatch = true;
        const double Xph = m_dSPHeatSlope, Xpc = m_dSPCoolSlope, MinH = m_dSPMinHeat;
        const double heating[4] = {m_dSPHeatComfort, m_dSPHeatStandBy, m_dSPHeatReduced, m_dSPHeatFrost};
        for (int s = 1; s <= 4; ++s) {
            CChart2D::SetPointX(data, s, 2, heating[s - 1] - Xph);
            // Series 1 ends its slope where it meets the minimum output, the others at the set
            // point itself. See the worked numbers in SetupSeries.
            CChart2D::SetPointX(data, s, 3, s == 1 ? heating[0] - Xph * MinH / 100 : heating[s - 1]);
        }
        const double cooling[3] = {m_dSPCoolComfort, m_dSPCoolStandby, m_dSPCoolReduced};
        for (int s = 6; s <= 8; ++s) {
            CChart2D::SetPointX(data, s, 2, cooling[s - 6] + Xpc);
            CChart2D::SetPointX(data, s, 3, cooling[s - 6]);
        }
        CChart2D::SetPointY(data, 1, 3, MinH);
        CChart2D::SetPointY(data, 1, 4, MinH);
        // The override lines end at the comfort set points, so their last points move with comfort
        // heating and comfort cooling.
        CChart2D::SetPointX(data, 5, 3, m_dSPHeatComfort);
        CChart2D::SetPointX(data, 9, 3, m_dSPCoolComfort);
        for (int p = 1; p <= 3; ++p) {
            CChart2D::SetPointY(data, 9, p, m_dSPCoolOverride);
            CChart2D::SetPointY(data, 5, p, m_dSPHeatOverride);
        }

        m_lblTnHeating.SetText(FormatNumber(g_AppStrings.m_strTnHeating, m_dSPTnHeating));
        m_lblTnCooling.SetText(FormatNumber(g_AppStrings.m_strTnCooling, m_dSPTnCooling));
        m_lblDeadZone.SetText(FormatNumber(g_AppStrings.m_strDeadZoneValue, m_dSPDeadZone));
        UpdateLabels();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        CLogMessage log;
        LogMessage(log, "CHeatCoolGraph::OnUpdate Error, --> %s", AfxComErrorDescription(e).GetString());
        // The chart goes on drawing what it holds.
        if (bBatch) {
            try {
                CChart2D::SetBatchUpdate(m_chart, FALSE);
            } catch (const _com_error&) {
            }
        }
    }
}

// Takes the chart's numbers, which start at 1. Anything outside the table gives 0, including the
// pair 0, 0 that stands for "no hover"; MovePoint relies on this when OnTimer has dropped the
// hover during a drag.
int CHeatCoolGraph::DragAction(int nSeries, int nPoint) const
{
    if (nSeries < 1 || nSeries > kSeriesCount || nPoint < 1 || nPoint > kPointCount)
        return 0;
    return m_nDragAction[nSeries - 1][nPoint - 1];
}

bool CHeatCoolGraph::IsDragging() const
{
    for (int s = 0; s < kSeriesCount; ++s)
        for (int p = 0; p < kPointCount; ++p)
            if (m_bDragging[s][p])
                return true;
    return false;
}

void CHeatCoolGraph::SetSeriesColor(int nSeries, COLORREF cr)
{
    CChart2D::SetSeriesColor(m_group, nSeries, cr);
}

// Gives the window used for mouse capture and for the test in OnTimer. When the control has no
// IOleWindow or reports no window, the site window is used instead.
HWND CHeatCoolGraph::ChartWindow() const
{
    // The control draws in a window of its own inside the site window.
    HWND hWnd = nullptr;
    IOleWindowPtr window;
    if (IUnknown* pUnknown = m_wndChart.GetControlUnknown())
        window = pUnknown;
    if (window == nullptr || FAILED(window->GetWindow(&hWnd)))
        return m_wndChart.m_hWnd;
    return hWnd;
}

// Applies one drag step, with x and y in data units. Set points and overrides are not clamped: a
// position outside the limits is ignored and the last accepted value stays. Only the two bands are
// clamped. Each accepted change goes to the member as well as to the chart, since OnUpdate would
// otherwise draw the old value again.
void CHeatCoolGraph::MovePoint(int nSeries, int nPoint, double x, double y)
{
    const int nAction = DragAction(nSeries, nPoint);
    // Action 8 marks a point that can be highlighted but has nothing to move.
    if (nAction == 0 || nAction == 8)
        return;
    double& Frost = m_dSPHeatFrost;
    double& HRed = m_dSPHeatReduced;
    double& HStb = m_dSPHeatStandBy;
    double& HCom = m_dSPHeatComfort;
    double& CCom = m_dSPCoolComfort;
    double& CStb = m_dSPCoolStandby;
    double& CRed = m_dSPCoolReduced;
    const double Xph = m_dSPHeatSlope, Xpc = m_dSPCoolSlope, MinH = m_dSPMinHeat;
    const double lo = 10, hi = 35;

    IDispatchPtr data = CChart2D::GetSeriesData(m_group);
    auto setX = [&](int s, int p, double v) { CChart2D::SetPointX(data, s, p, v); };
    auto setY = [&](int s, int p, double v) { CChart2D::SetPointY(data, s, p, v); };
    auto clampBand = [](double band) { return band < 0.5 ? 0.5 : (band > 6 ? 6.0 : band); };
    switch (nAction) {
    case 1:
        // Frost may go down to 5, while the other set points stop at 10. The neighbor above is the
        // only upper limit.
        if (5 <= x && x < HRed - 0.1) {
            Frost = x;
            setX(4, 3, x);
            setX(4, 2, x - Xph);
        }
        break;
    case 2:
        if (lo <= x && x <= hi && Frost + 0.1 < x && x < HStb - 0.1) {
            HRed = x;
            setX(3, 3, x);
            setX(3, 2, x - Xph);
        }
        break;
    case 3:
        if (lo <= x && x <= hi && HRed + 0.1 < x && x < HCom - 0.1) {
            HStb = x;
            setX(2, 3, x);
            setX(2, 2, x - Xph);
        }
        break;
    case 4:
        // This point carries two values, and both must be in range: if y goes above 60, the drag
        // no longer changes the temperature either.
        if (lo <= x && x <= hi && HStb + 0.1 < x && x < CCom - 0.1 && 0 <= y && y <= 60) {
            HCom = x;
            m_dSPMinHeat = y;
            setX(1, 2, x - Xph);
            setX(1, 3, x - Xph * y / 100);
            setY(1, 3, y);
            setY(1, 4, y);
            // The heating override line ends at comfort and has to follow it.
            setX(5, 3, x);
        }
        break;
    case 5:
        if (lo <= x && CStb + 0.1 < x && x < hi) {
            CRed = x;
            setX(8, 3, x);
            setX(8, 2, x + Xpc);
        }
        break;
    case 6:
        if (lo <= x && x <= hi && CCom + 0.1 < x && x < CRed - 0.1) {
            CStb = x;
            setX(7, 3, x);
            setX(7, 2, x + Xpc);
        }
        break;
    case 7:
        if (lo <= x && x <= hi && HCom + 0.1 < x && x < CStb - 0.1) {
            CCom = x;
            setX(6, 3, x);
            setX(6, 2, x + Xpc);
            setX(9, 3, x);
        }
        break;
    case 9: {
        // The band is the distance from the comfort cooling point to the pointer, and all three
        // cooling series share it. With set points 23, 25 and 28 and the pointer at 24.5, the band
        // is 1.5 and the second points go to 24.5, 26.5 and 29.5.
        const double band = clampBand(x - CChart2D::GetPointX(data, 6, 3));
        m_dSPCoolSlope = band;
        for (int s = 6; s <= 8; ++s)
            setX(s, 2, CChart2D::GetPointX(data, s, 3) + band);
        break;
    }
    case 10: {
        // Measured from the member HCom, because point 3 of series 1 lies left of comfort when
        // there is a minimum output. With comfort 21 and the pointer at 18, the band is 3.
        const double band = clampBand(HCom - x);
        m_dSPHeatSlope = band;
        setX(1, 2, HCom - band);
        setX(2, 2, HStb - band);
        setX(3, 2, HRed - band);
        setX(4, 2, Frost - band);
        // The slope has changed, so the point where it meets the minimum output moves too: with
        // comfort 21, band 3 and minimum 25 it lies at 20.25.
        setX(1, 3, HCom - band * MinH / 100);
        break;
    }
    case 11:
        if (0 <= y && y <= 100) {
            m_dSPCoolOverride = y;
            // The override is a horizontal line, so its three points always get the same Y.
            for (int p = 1; p <= 3; ++p)
                setY(9, p, y);
        }
        break;
    case 12:
        if (0 <= y && y <= 100) {
            m_dSPHeatOverride = y;
            for (int p = 1; p <= 3; ++p)
                setY(5, p, y);
        }
        break;
    }
}

// Shows or hides the first label that belongs to the given point, and does nothing if there is
// none.
void CHeatCoolGraph::ShowPointLabel(int nSeries, int nPoint, BOOL bShown)
{
    IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
    const long lCount = CChart2D::GetLabelCount(labels);
    for (long i = 1; i <= lCount; ++i) {
        IDispatchPtr label = CChart2D::GetLabel(labels, i);
        long lSeries = 0, lPoint = 0;
        CChart2D::GetLabelAnchor(label, lSeries, lPoint);
        // Series 5 and 9 have a single label, at point 2, but can be dragged by each of their
        // points, so for them the series alone decides.
        if (lSeries == nSeries && (nSeries == 5 || nSeries == 9 || lPoint == nPoint)) {
            CChart2D::ShowLabel(label, bShown);
            return;
        }
    }
}

void CHeatCoolGraph::HideAllLabels()
{
    IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
    const long lCount = CChart2D::GetLabelCount(labels);
    for (long i = 1; i <= lCount; ++i)
        CChart2D::ShowLabel(CChart2D::GetLabel(labels, i), FALSE);
}

// Works in two modes. During a drag it moves the point that was hovered at the press; otherwise it
// looks for the nearest point and updates the hover.
void CHeatCoolGraph::OnChartMouseMove(short nButton, short nShift, long x, long y)
{
    try {
        SetTimer(kLeaveTimer, kLeaveTimerPeriod);
        if (IsDragging()) {
            double dx = 0, dy = 0;
            CChart2D::PixelToData(m_group, x, y, dx, dy);
            CChart2D::SetBatchUpdate(m_chart, TRUE);
            MovePoint(m_nHoverSeries, m_nHoverPoint, dx, dy);
            UpdateLabels();
            CChart2D::SetBatchUpdate(m_chart, FALSE);
            // No picking during a drag, so the dragged point stays the same even when the pointer
            // passes closer to another one.
            return;
        }
        // The start value -1 means "nothing found", so a distance of 0 is not taken for a hit.
        long lSeries = -1, lPoint = -1, lDistance = 0;
        CChart2D::PickNearestPoint(m_group, x, y, 3, lSeries, lPoint, lDistance);
        // The hover is dropped here only when another series is nearest. Moving away from the
        // point while its series remains the nearest keeps the highlight until OnTimer ends it.
        if (m_nHoverSeries != 0 && lSeries != m_nHoverSeries && lSeries != -1) {
            SetSeriesColor(m_nHoverSeries, m_crSeries[m_nHoverSeries - 1]);
            m_nHoverSeries = 0;
            m_nHoverPoint = 0;
            HideAllLabels();
        }
        // DragAction also checks the numbers, so a stored hover is always a valid index into
        // m_bDragging and m_crSeries.
        if (lDistance < kPickDistance && lSeries != -1 && lPoint != -1 && DragAction(lSeries, lPoint) != 0) {
            m_nHoverSeries = int(lSeries);
            m_nHoverPoint = int(lPoint);
            SetSeriesColor(m_nHoverSeries, kHoverColor);
            ShowPointLabel(m_nHoverSeries, m_nHoverPoint, TRUE);
        }
    } catch (const _com_error& e) {
        LogComError(e);
    }
}

// Starts a drag of the point hovered by the last mouse move; the position of the press itself is
// not used. The capture lets the chart receive moves and the release outside its window.
void CHeatCoolGraph::OnChartMouseDown(short nButton, short nShift, long x, long y)
{
    if (nButton != 1 || m_nHoverSeries == 0)
        return;
    ::SetCapture(ChartWindow());
    m_bDragging[m_nHoverSeries - 1][m_nHoverPoint - 1] = 1;
}

void CHeatCoolGraph::OnChartMouseUp(short nButton, short nShift, long x, long y)
{
    if (nButton != 1)
        return;
    ::ReleaseCapture();
    // Clears the whole table rather than the hovered entry, because the hover may have been
    // dropped during the drag.
    for (auto& row : m_bDragging)
        for (BYTE& b : row)
            b = 0;
}

// Ends the hover when the pointer is over another window. The chart's own window and its site
// window both count as the chart, and while the pointer rests there the timer goes on ticking.
void CHeatCoolGraph::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kLeaveTimer) {
        POINT pt;
        const HWND hUnder = ::GetCursorPos(&pt) ? ::WindowFromPoint(pt) : nullptr;
        if (hUnder && hUnder != ChartWindow() && hUnder != m_wndChart.m_hWnd) {
            // The next mouse move over the chart starts the timer again.
            KillTimer(kLeaveTimer);
            try {
                HideAllLabels();
                if (m_nHoverSeries > 0) {
                    SetSeriesColor(m_nHoverSeries, m_crSeries[m_nHoverSeries - 1]);
                    m_nHoverSeries = 0;
                    m_nHoverPoint = 0;
                }
            } catch (const _com_error&) {
            }
        }
    }
    CFormView::OnTimer(nIDEvent);
}

BOOL CHeatCoolGraph::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return CFormView::OnSetCursor(pWnd, nHitTest, message);
}

namespace {

// Runs the value dialog for one value; TRUE and the new value when it ends with OK.
BOOL EditValue(const CString& strTitle, double& dValue, double dMax, const char* pszUnit)
{
    CValueDlg dlg(nullptr);
    dlg.m_strTitle = strTitle;
    dlg.m_dValue = dValue;
    dlg.m_dMin = 0;
    dlg.m_dMax = dMax;
    dlg.m_nDecimals = 0;
    dlg.m_strUnit = pszUnit;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dValue = dlg.m_dValue;
    return TRUE;
}

} // namespace

// Like the two handlers below, this changes one member and rewrites its label. The chart need not
// be redrawn, since no series depends on these values. The limit of 1000 matches kRangeRules; a
// higher one here would be reset to 0 at the next OnUpdate.
void CHeatCoolGraph::OnClickedTnHeating()
{
    if (EditValue(g_AppStrings.m_strTnHeatingTitle, m_dSPTnHeating, 1000, ""))
        m_lblTnHeating.SetText(FormatNumber(g_AppStrings.m_strTnHeating, m_dSPTnHeating));
}

void CHeatCoolGraph::OnClickedTnCooling()
{
    if (EditValue(g_AppStrings.m_strTnCoolingTitle, m_dSPTnCooling, 1000, ""))
        m_lblTnCooling.SetText(FormatNumber(g_AppStrings.m_strTnCooling, m_dSPTnCooling));
}

void CHeatCoolGraph::OnClickedDeadZone()
{
    if (EditValue(g_AppStrings.m_strDeadZone, m_dSPDeadZone, 500, "sec"))
        m_lblDeadZone.SetText(FormatNumber(g_AppStrings.m_strDeadZoneValue, m_dSPDeadZone));
}
