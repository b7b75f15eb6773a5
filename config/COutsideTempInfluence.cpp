/*
 * Draws a shift curve on a chart control and lets the user drag its corners: zero up to FP, rising
 * to the full shift at F1, then level up to 100. OnInitialUpdate connects the chart, and until
 * then OnUpdate does nothing. Later OnUpdate brings the public values into range and redraws,
 * while the mouse handlers go the other way, from pointer position to curve point to public value.
 * The number in m_nSelectedLabel links press, drag and release.
 */
#include "COutsideTempInfluence.h"

#include "CAppStrings.h"
#include "ChartViewSupport.h"
#include "LogMessage.h"
#include "TextFormat.h"

IMPLEMENT_DYNCREATE(COutsideTempInfluence, CFormView)

BEGIN_MESSAGE_MAP(COutsideTempInfluence, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(COutsideTempInfluence, CFormView)
    ON_EVENT(COutsideTempInfluence, IDC_CHART, -606, OnChartMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(COutsideTempInfluence, IDC_CHART, -605, OnChartMouseDown, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(COutsideTempInfluence, IDC_CHART, -607, OnChartMouseUp, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

namespace {

// The three handles in label-list order.
struct HandleLabel
{
    const char* pszName;
    long nAttachMode;
    long nPoint;
    long nPosition;
};
// The order matters: entry 0 becomes label 1, and these numbers are the cases in MoveHandle.
// UpdateLabels pairs its formats and values with the same order. F1 and TAdxs both name curve
// point 3, the end of the rise.
const HandleLabel kHandles[3] = {{"FP", 3, 2, 34}, {"F1", 3, 3, 33}, {"TAdxs", 2, 3, 16}};

const double kFPMin = 20.0;
const double kF1Max = 40.0;
const double kShiftMax = 10.0;

} // namespace

COutsideTempInfluence::COutsideTempInfluence() : CFormView(IDD)
{
}

COutsideTempInfluence::~COutsideTempInfluence()
{
    // The chart references are released before the control they come from is destroyed.
    m_group = nullptr;
    m_chart = nullptr;
    m_wndChart.DestroyWindow();
}

void COutsideTempInfluence::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHART, m_wndChart);
}

void COutsideTempInfluence::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // A size message can come before DoDataExchange has bound the control.
    if (m_wndChart.m_hWnd)
        m_wndChart.MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL COutsideTempInfluence::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void COutsideTempInfluence::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    try {
        m_chart = ConnectChart(m_wndChart);
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        m_group = CChart2D::GetSeriesGroup(m_chart, 1);
        InitLabels();
        SetCurvePoints(CChart2D::GetSeriesData(m_group));
        UpdateLabels();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error&) {
        // The chart stays as far as it got.
    }
}

void COutsideTempInfluence::OnUpdate(CView*, LPARAM, CObject*)
{
    if (!m_chart)
        return;
    if (m_dTadXs < 0.0)
        m_dTadXs = 0.0;
    if (m_dTadXs > kShiftMax)
        m_dTadXs = kShiftMax;
    // FP 35 with F1 30 gives F1 35.1. FP 40 with F1 39 gives F1 40.1, which the next test turns
    // into F1 40 and FP 23.
    if (m_dTaF1 < m_dTaFP)
        m_dTaF1 = m_dTaFP + 0.1;
    if (m_dTaF1 > kF1Max) {
        m_dTaF1 = kF1Max;
        m_dTaFP = 23.0;
    }
    if (m_dTaFP < kFPMin)
        m_dTaFP = kFPMin;
    try {
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        SetCurvePoints(CChart2D::GetSeriesData(m_group));
        UpdateLabels();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        CLogMessage log;
        LogMessage(log, "COutsideTempInfluence::OnUpdate(...) --> %S", static_cast<const wchar_t*>(e.Description()));
    }
}

void COutsideTempInfluence::InitLabels()
{
    try {
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        // Emptying the list first makes the new labels start at number 1, as the drag code
        // expects.
        CChart2D::RemoveAllLabels(labels);
        for (const HandleLabel& h : kHandles)
            AddHandleLabel(labels, h.pszName, h.nAttachMode, h.nPoint, h.nPosition);
    } catch (const _com_error&) {
    }
}

// With the default values the points are (0, 0), (20, 0), (30, 10) and (100, 10), so at 25 degrees
// the line reads 5 K. Points 3 and 4 share one height, which keeps the last section level.
void COutsideTempInfluence::SetCurvePoints(IDispatchPtr data)
{
    try {
        CChart2D::SetPointCount(data, 1, 4);
        CChart2D::SetPointX(data, 1, 1, 0.0);
        CChart2D::SetPointY(data, 1, 1, 0.0);
        CChart2D::SetPointX(data, 1, 2, m_dTaFP);
        CChart2D::SetPointY(data, 1, 2, 0.0);
        CChart2D::SetPointX(data, 1, 3, m_dTaF1);
        CChart2D::SetPointY(data, 1, 3, m_dTadXs);
        CChart2D::SetPointX(data, 1, 4, 100.0);
        CChart2D::SetPointY(data, 1, 4, m_dTadXs);
    } catch (const _com_error&) {
    }
}

void COutsideTempInfluence::UpdateLabels()
{
    const CString* formats[3] = {&g_AppStrings.m_strFp, &g_AppStrings.m_strF1, &g_AppStrings.m_strTadxs};
    const double values[3] = {m_dTaFP, m_dTaF1, m_dTadXs};
    try {
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        for (int i = 0; i < 3; ++i)
            CChart2D::SetLabelText(CChart2D::GetLabel(labels, kHandles[i].pszName), FormatNumber(*formats[i], values[i]));
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

// Writes the chart before the member, so a failed chart call leaves m_dTaF1 unchanged; MoveHandle
// catches the error. With FP 20 and F1 30, a dx of 15 stops at 40 and a dx of -12 stops at 20.
void COutsideTempInfluence::MoveF1(double dx)
{
    double v = m_dTaF1 + dx;
    if (v < m_dTaFP)
        v = m_dTaFP;
    if (v > kF1Max)
        v = kF1Max;
    CChart2D::SetPointX(CChart2D::GetSeriesData(m_group), 1, 3, v);
    m_dTaF1 = v;
}

void COutsideTempInfluence::MoveHandle(long x, long y)
{
    try {
        double px = 0.0, py = 0.0;
        CChart2D::PixelToData(m_group, x, y, px, py);
        // FP and F1 move by the pointer's step since the last call, not to the pointer itself, so
        // a press beside the exact point does not make the curve jump.
        const double dx = px - m_dLastX;
        switch (m_nSelectedLabel) {
        case 1: {
            double v = m_dTaFP + dx;
            if (v > m_dTaF1)
                v = m_dTaF1;
            if (v <= kFPMin)
                v = kFPMin;
            CChart2D::SetPointX(CChart2D::GetSeriesData(m_group), 1, 2, v);
            m_dTaFP = v;
            m_dLastX = px;
            break;
        }
        case 2:
            MoveF1(dx);
            m_dLastX = px;
            break;
        // This label moves both ways: the height comes straight from the pointer, limited to 0 ...
        // 10, and the sideways step follows the rule of F1.
        case 3: {
            double s = py;
            if (s < 0.0)
                s = 0.0;
            if (s > kShiftMax)
                s = kShiftMax;
            CChart2D::SetPointY(CChart2D::GetSeriesData(m_group), 1, 3, s);
            CChart2D::SetPointY(CChart2D::GetSeriesData(m_group), 1, 4, s);
            m_dLastY = py;
            m_dTadXs = s;
            MoveF1(dx);
            m_dLastX = px;
            break;
        }
        default:
            break;
        }
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void COutsideTempInfluence::OnChartMouseMove(short, short, long x, long y)
{
    try {
        if (m_nSelectedLabel == 0) {
            HighlightLabelsAt(m_chart, 3, x, y);
            return;
        }
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        // MoveHandle and UpdateLabels handle their own COM errors, so the batch is ended even
        // after a failed step.
        MoveHandle(x, y);
        UpdateLabels();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void COutsideTempInfluence::OnChartMouseDown(short nButton, short, long x, long y)
{
    if (nButton != 1)
        return;
    try {
        // Cleared first and set again only after the start position is stored, so a press away
        // from the labels or a failed conversion starts no drag.
        m_nSelectedLabel = 0;
        const long nLabel = FirstHotLabel(m_chart, 3);
        if (nLabel) {
            CChart2D::PixelToData(m_group, x, y, m_dLastX, m_dLastY);
            m_nSelectedLabel = int(nLabel);
        }
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void COutsideTempInfluence::OnChartMouseUp(short nButton, short, long, long)
{
    if (nButton != 1)
        return;
    try {
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        for (long nLabel = 1; nLabel <= 3; ++nLabel) {
            IDispatchPtr label = CChart2D::GetLabel(labels, nLabel);
            if (CChart2D::GetLabelFillColor(label) == LABEL_COLOR_HOVER)
                CChart2D::SetLabelFillColor(label, LABEL_COLOR_NORMAL);
        }
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
    // Outside the try block, so the drag ends even when recolouring fails.
    m_nSelectedLabel = 0;
}
