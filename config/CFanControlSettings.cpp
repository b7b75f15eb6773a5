/*
 * Lets the user drag three fan step thresholds on a chart and edit a switch time and two flags
 * beside it. OnInitialUpdate connects the chart and keeps its dispatch pointers, which the drawing
 * methods then share. UpdateChartData turns the thresholds into two mirrored step curves, and
 * UpdateStepLabels writes their values into the labels. In a drag, mouse down picks a step, mouse
 * move passes the distance to MoveThreshold, and mouse up ends it; m_nSelectedStep is 0 while
 * nothing is dragged.
 */
#include "CFanControlSettings.h"

#include "CAppStrings.h"
#include "CValueDlg.h"
#include "ChartViewSupport.h"
#include "LogMessage.h"
#include "TextFormat.h"

IMPLEMENT_DYNCREATE(CFanControlSettings, CFormView)

BEGIN_MESSAGE_MAP(CFanControlSettings, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_STN_CLICKED(IDC_FAN_SWITCH_TIME, OnSwitchTime)
    ON_BN_CLICKED(IDC_FAN_COOLING, OnCooling)
    ON_BN_CLICKED(IDC_FAN_HEATING, OnHeating)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CFanControlSettings, CFormView)
    ON_EVENT(CFanControlSettings, IDC_CHART, -606, OnChartMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CFanControlSettings, IDC_CHART, -607, OnChartMouseUp, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CFanControlSettings, IDC_CHART, -605, OnChartMouseDown, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

namespace {

// Lookup names of the labels in the chart; the visible texts come from g_AppStrings.
const char* const kStepNames[3] = {"Step 1", "Step 2", "Step 3"};

// Gap between a threshold and the point where its step switches back.
const double kHysteresis = 7.5;

// X of the point (f(t), t) on the cooling output line.
double CoolingX(double t)
{
    // The line runs from x = 40 at t = 0 to x = 60 at t = 100; t = 20 gives 44.
    return 40.0 + 0.2 * t;
}

} // namespace

CFanControlSettings::CFanControlSettings() : CFormView(IDD)
{
}

CFanControlSettings::~CFanControlSettings()
{
    // The sub-objects are released before the chart they came from.
    m_data = nullptr;
    m_group = nullptr;
    m_chart = nullptr;
}

int CFanControlSettings::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_layout.Init(this);
    return 0;
}

void CFanControlSettings::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_layout.OnSize();
}

void CFanControlSettings::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FAN_SWITCH_TIME, m_lblSwitchTime);
    DDX_Control(pDX, IDC_FAN_TITLE, m_lblTitle);
    DDX_Control(pDX, IDC_FAN_SWITCH_TIME_CAPTION, m_lblSwitchTimeCaption);
    DDX_Control(pDX, IDC_FAN_HEATING_CAPTION, m_lblHeating);
    DDX_Control(pDX, IDC_FAN_COOLING_CAPTION, m_lblCooling);
    DDX_Control(pDX, IDC_FAN_HEATING, m_chkHeating);
    DDX_Control(pDX, IDC_FAN_COOLING, m_chkCooling);
    DDX_Control(pDX, IDC_CHART, m_wndChart);
}

void CFanControlSettings::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();

    const COLORREF crCaption = RGB(215, 215, 215);
    const COLORREF crBlue = RGB(0, 0, 255);
    m_lblCooling.SetBkColor(crCaption).SetTextColor(crBlue).SetBorder(TRUE).SetText(g_AppStrings.m_strCooling);
    m_lblHeating.SetBkColor(crCaption).SetTextColor(crBlue).SetBorder(TRUE).SetText(g_AppStrings.m_strHeating);
    m_lblSwitchTimeCaption.SetBkColor(crCaption).SetTextColor(crBlue).SetBorder(TRUE).SetText(
        g_AppStrings.m_strSwitchTime);
    m_lblSwitchTime.SetBkColor(crCaption)
        .SetTextColor(crBlue)
        .SetHighlightColor(RGB(0, 255, 0))
        .SetHoverHighlight(TRUE)
        .SetLinkCursor(IDC_HAND_CURSOR)
        .SetBorder(TRUE);
    m_lblTitle.SetBkColor(RGB(235, 235, 235)).SetTextColor(crBlue).SetBorder(TRUE).SetText(g_AppStrings.m_strFanControl);

    try {
        // Each pointer is obtained from the one before it. An empty one raises E_POINTER in the
        // next call and ends the set-up in the handler below.
        m_chart = ConnectChart(m_wndChart);
        m_group = CChart2D::GetSeriesGroup(m_chart, 1);
        m_data = CChart2D::GetSeriesData(m_group);
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        // The order matters: the series must exist before points are set, the labels are tied to
        // those points, and UpdateStepLabels looks the labels up by name.
        InitChartStyles();
        InitAxes();
        InitFixedSeries();
        InitStepLabels();
        UpdateStepLabels();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
    // Outside the try block, so the chart window takes part in the layout even when its set-up
    // failed.
    m_layout.AddControl(&m_wndChart, LAYOUT_STRETCH);
}

void CFanControlSettings::OnUpdate(CView*, LPARAM, CObject*)
{
    // The base class's initial update already calls this method before the chart is connected, and
    // m_chart stays empty if connecting fails. The check boxes and switch time are skipped then
    // too.
    if (!m_chart)
        return;
    m_chkCooling.m_bChecked = m_bCooling;
    m_chkHeating.m_bChecked = m_bHeating;
    m_chkCooling.Invalidate(TRUE);
    m_chkHeating.Invalidate(TRUE);
    ShowSwitchTime();
    // UpdateChartData and UpdateStepLabels handle their own COM errors, so only a failing batch
    // call reaches this handler.
    try {
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        UpdateChartData();
        UpdateStepLabels();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        CLogMessage log;
        LogMessage(log, "CFanControlSettings::OnUpdate --> %S", static_cast<const wchar_t*>(e.Description()));
    }
}

void CFanControlSettings::ShowSwitchTime()
{
    m_lblSwitchTime.SetText(FormatNumber(g_AppStrings.m_strSwitchTimeFomat, m_dSwitchTime));
}

void CFanControlSettings::OnSwitchTime()
{
    CValueDlg dlg;
    dlg.m_dValue = m_dSwitchTime;
    // The switch time is limited to 0 to 15 in the dialog; Cancel keeps the old value.
    dlg.m_dMin = 0.0;
    dlg.m_dMax = 15.0;
    dlg.m_strTitle = g_AppStrings.m_strSwitchTime;
    if (dlg.DoModal() == IDOK) {
        m_dSwitchTime = dlg.m_dValue;
        ShowSwitchTime();
    }
}

// The flag is only stored; the curves do not depend on it.
void CFanControlSettings::OnHeating()
{
    m_bHeating = m_chkHeating.m_bChecked;
}

void CFanControlSettings::OnCooling()
{
    m_bCooling = m_chkCooling.m_bChecked;
}

void CFanControlSettings::InitChartStyles()
{
    struct SeriesStyle
    {
        COLORREF crLine;
        long nPattern;
        long nSymbol;
    };
    // Entry 0 is series 1. Series 1 and 2 are the step curves and series 3 and 4 the straight
    // lines behind them; blue is cooling and red is heating.
    static const SeriesStyle styles[4] = {
        {RGB(0, 0, 255), 5, 1}, {RGB(255, 0, 0), 5, 1}, {RGB(0, 0, 255), 2, 1}, {RGB(255, 0, 0), 2, 1}};
    try {
        CChart2D::SetSeriesCount(m_data, 4);
        // Must match the 13 rows of the table in UpdateChartData.
        CChart2D::SetPointCount(m_data, 1, 13);
        CChart2D::SetDataMode(m_data, 2);
        for (long nSeries = 1; nSeries <= 4; ++nSeries) {
            const SeriesStyle& s = styles[nSeries - 1];
            CChart2D::SetSeriesColor(m_group, nSeries, s.crLine);
            CChart2D::SetSeriesLinePattern(m_group, nSeries, s.nPattern);
            CChart2D::SetSeriesSymbol(m_group, nSeries, s.nSymbol);
        }
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CFanControlSettings::InitAxes()
{
    try {
        // The range leaves room for both curves: cooling reaches x = 60 at 100, and its mirror
        // image goes down to x = 10.
        IDispatchPtr axis = CChart2D::GetPlotAxis(m_chart, "X");
        CChart2D::SetAxisRange(axis, CHART_AXIS_MAX, 75.0);
        CChart2D::SetAxisRange(axis, CHART_AXIS_MIN, 0.0);
        axis = CChart2D::GetPlotAxis(m_chart, "Y");
        CChart2D::SetAxisRange(axis, CHART_AXIS_MAX, 100.0);
        CChart2D::SetAxisRange(axis, CHART_AXIS_MIN, 0.0);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CFanControlSettings::InitFixedSeries()
{
    try {
        // Series 4 and 3 are the straight output lines for heating and cooling. They end at y =
        // 150, above the axis maximum of 100, so they cross the full plot height. Series 3 has the
        // slope of CoolingX: 40 + 0.2 * 150 = 70.
        CChart2D::SetPointX(m_data, 4, 1, 0.0);
        CChart2D::SetPointY(m_data, 4, 1, 150.0);
        CChart2D::SetPointX(m_data, 4, 2, 30.0);
        CChart2D::SetPointY(m_data, 4, 2, 0.0);
        CChart2D::SetPointX(m_data, 3, 1, 70.0);
        CChart2D::SetPointY(m_data, 3, 1, 150.0);
        CChart2D::SetPointX(m_data, 3, 2, 40.0);
        CChart2D::SetPointY(m_data, 3, 2, 0.0);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
    // Runs even if a fixed line could not be set, since it reports its own errors.
    UpdateChartData();
}

// Builds the switching loop point by point. Points 1 to 6 climb through the thresholds, point 7 is
// the top of the output line, and points 8 to 13 come back down with each threshold lowered by h.
// With s1 = 20 and s2 = 50, the climb starts (44, 20), (44, 50), (50, 50), and the way down ends
// at (42.5, 12.5).
void CFanControlSettings::UpdateChartData()
{
    const double s1 = m_dStep1, s2 = m_dStep2, s3 = m_dStep3, h = kHysteresis;
    const double points[13][2] = {
        {CoolingX(s1), s1},
        {CoolingX(s1), s2},
        {CoolingX(s2), s2},
        {CoolingX(s2), s3},
        {CoolingX(s3), s3},
        {CoolingX(s3), 100.0},
        {60.0, 100.0},
        {CoolingX(s3 - h), 100.0},
        {CoolingX(s3 - h), s3 - h},
        {CoolingX(s2 - h), s3 - h},
        {CoolingX(s2 - h), s2 - h},
        {CoolingX(s1 - h), s2 - h},
        {CoolingX(s1 - h), s1 - h},
    };
    try {
        for (long nPoint = 1; nPoint <= 13; ++nPoint) {
            const double x = points[nPoint - 1][0], y = points[nPoint - 1][1];
            CChart2D::SetPointX(m_data, 1, nPoint, x);
            CChart2D::SetPointY(m_data, 1, nPoint, y);
            // Heating is the cooling curve mirrored about x = 35: x = 44 becomes 26, which lies on
            // the line of series 4 at y = 20.
            CChart2D::SetPointX(m_data, 2, nPoint, 70.0 - x);
            CChart2D::SetPointY(m_data, 2, nPoint, y);
        }
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

// Labels must be added in step order, because the mouse handlers use a label's index, 1 to 3, as
// the step number.
void CFanControlSettings::InitStepLabels()
{
    // These are the points of UpdateChartData that sit on the output line at s1, s2 and s3.
    static const long anchorPoints[3] = {1, 3, 5};
    try {
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        // Clearing first keeps the lookup names unique if the set-up runs again.
        CChart2D::RemoveAllLabels(labels);
        for (int i = 0; i < 3; ++i)
            AddHandleLabel(labels, kStepNames[i], 2, anchorPoints[i], 17);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CFanControlSettings::UpdateStepLabels()
{
    const CString* formats[3] = {&g_AppStrings.m_strStep1, &g_AppStrings.m_strStep2, &g_AppStrings.m_strStep3};
    const double steps[3] = {m_dStep1, m_dStep2, m_dStep3};
    try {
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        for (int i = 0; i < 3; ++i)
            CChart2D::SetLabelText(CChart2D::GetLabel(labels, kStepNames[i]), FormatNumber(*formats[i], steps[i]));
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

// Shifts the selected threshold and clamps it so that neighbours stay at least kHysteresis apart,
// step 1 stays at or above 7.5 and step 3 at or below 100. This keeps the lowered points of the
// curve from going below 0 or past the step beneath. The thresholds must already be in ascending
// order with those gaps.
void CFanControlSettings::MoveThreshold(double dDelta)
{
    try {
        switch (m_nSelectedStep) {
        case 1: {
            // With steps 1 and 2 at 20 and 50, a delta of 25 gives 45, which is above 42.5, so
            // step 1 stops at 42.5.
            const double v = m_dStep1 + dDelta;
            if (v - kHysteresis < 0.0)
                m_dStep1 = kHysteresis;
            else if (v > m_dStep2 - kHysteresis)
                m_dStep1 = m_dStep2 - kHysteresis;
            else
                m_dStep1 = v;
            break;
        }
        case 2: {
            // Bounded on both sides by its neighbours: with step 1 at 20, a move down to 25 is
            // raised to 27.5.
            const double v = m_dStep2 + dDelta;
            if (v - kHysteresis < m_dStep1)
                m_dStep2 = m_dStep1 + kHysteresis;
            else if (v > m_dStep3 - kHysteresis)
                m_dStep2 = m_dStep3 - kHysteresis;
            else
                m_dStep2 = v;
            break;
        }
        case 3: {
            // The upper limit is the end of the axis, with no gap kept, since no step follows.
            const double v = m_dStep3 + dDelta;
            if (v - kHysteresis < m_dStep2)
                m_dStep3 = m_dStep2 + kHysteresis;
            else if (v > 100.0)
                m_dStep3 = 100.0;
            else
                m_dStep3 = v;
            break;
        }
        default:
            // Nothing is selected, so the chart need not be redrawn.
            return;
        }
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        UpdateChartData();
        UpdateStepLabels();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CFanControlSettings::OnChartMouseMove(short, short, long x, long y)
{
    try {
        // Without a drag the move only updates the hover colour of the labels, which mouse down
        // relies on to find the grabbed one.
        if (m_nSelectedStep == 0) {
            HighlightLabelsAt(m_chart, 3, x, y);
            return;
        }
        double dX = 0.0, dY = 0.0;
        CChart2D::PixelToData(m_group, x, y, dX, dY);
        // The threshold moves by the distance travelled, not to the cursor, so it does not jump
        // when the label is grabbed off its anchor point.
        MoveThreshold(dY - m_dLastY);
        // The position is converted again after the chart has been updated, so the next move is
        // measured from the current scale. It follows the cursor even when the threshold was
        // clamped, so moving back takes effect at once.
        CChart2D::PixelToData(m_group, x, y, dX, dY);
        m_dLastY = dY;
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CFanControlSettings::OnChartMouseDown(short nButton, short, long x, long y)
{
    if (nButton != 1)
        return;
    try {
        // Drops a selection left over from a drag whose mouse-up never arrived.
        m_nSelectedStep = 0;
        const long nLabel = FirstHotLabel(m_chart, 3);
        if (nLabel) {
            double dX = 0.0, dY = 0.0;
            CChart2D::PixelToData(m_group, x, y, dX, dY);
            // Set before the step is selected: if the conversion fails, no drag starts from an old
            // position.
            m_dLastY = dY;
            m_nSelectedStep = int(nLabel);
        }
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CFanControlSettings::OnChartMouseUp(short nButton, short, long, long)
{
    if (nButton != 1)
        return;
    try {
        if (m_nSelectedStep >= 1 && m_nSelectedStep <= 3)
            CChart2D::SetLabelFillColor(CChart2D::GetLabel(CChart2D::GetLabelList(m_chart), long(m_nSelectedStep)),
                                        LABEL_COLOR_NORMAL);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
    // Outside the try block, so the drag ends even when the label colour cannot be restored.
    m_nSelectedStep = 0;
}
