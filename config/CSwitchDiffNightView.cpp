/*
 * Shows a switching difference as the gap between two vertical lines on a chart and lets the user
 * change it by dragging a label. The right line is fixed at 30 and the left one stands m_dXsd
 * before it. OnInitialUpdate connects the chart and adds the label; OnUpdate then checks the value
 * and redraws. During a drag, MoveXsd changes value, label text and left line together, and
 * OnChartPaint places its arrows from the same value.
 */
#include "CSwitchDiffNightView.h"

#include "ChartViewSupport.h"
#include "LogMessage.h"

IMPLEMENT_DYNCREATE(CSwitchDiffNightView, CFormView)

BEGIN_MESSAGE_MAP(CSwitchDiffNightView, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSwitchDiffNightView, CFormView)
    ON_EVENT(CSwitchDiffNightView, IDC_CHART, -606, OnChartMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CSwitchDiffNightView, IDC_CHART, -605, OnChartMouseDown, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CSwitchDiffNightView, IDC_CHART, -607, OnChartMouseUp, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CSwitchDiffNightView, IDC_CHART, 6, OnChartPaint, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

namespace {

// The right line of the band, and the height of the lines and of the arrows.
const double kRightLine = 30.0;
const double kLineTop = 80.0;
// Slightly below kLineTop, so the arrow tips touch the lines near their upper ends.
const double kArrowHeight = 75.0;
const double kXsdMax = 10.0;

} // namespace

CSwitchDiffNightView::CSwitchDiffNightView() : CFormView(IDD)
{
}

CSwitchDiffNightView::~CSwitchDiffNightView()
{
    // The chart references go before the control window they belong to.
    m_group = nullptr;
    m_chart = nullptr;
    m_wndChart.DestroyWindow();
}

void CSwitchDiffNightView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CHART, m_wndChart);
}

void CSwitchDiffNightView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    if (m_wndChart.m_hWnd)
        m_wndChart.MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL CSwitchDiffNightView::OnEraseBkgnd(CDC*)
{
    // The chart covers the client area, so erasing behind it would only cause flicker.
    return TRUE;
}

// Empty because the chart control paints itself; the arrows are added in OnChartPaint.
void CSwitchDiffNightView::OnDraw(CDC*)
{
}

void CSwitchDiffNightView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    try {
        m_chart = ConnectChart(m_wndChart);
        m_group = CChart2D::GetSeriesGroup(m_chart, 1);
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        InitChart();
        // The label must exist before UpdateLabel looks it up by name.
        InitLabel();
        UpdateLabel();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CSwitchDiffNightView::OnUpdate(CView*, LPARAM, CObject*)
{
    // Nothing can be drawn until OnInitialUpdate has connected the chart.
    if (!m_chart)
        return;
    try {
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        // A value outside 0 to 10 goes back to 0, so 12 becomes 0 here, while a drag stops at 10.
        if (m_dXsd < 0.0 || m_dXsd > kXsdMax)
            m_dXsd = 0.0;
        InitChart();
        UpdateLabel();
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        CLogMessage log;
        LogMessage(log, "CSwitchDiffNightView::OnUpdate -- %S", static_cast<const wchar_t*>(e.Description()));
    }
}

void CSwitchDiffNightView::InitChart()
{
    try {
        IDispatchPtr data = CChart2D::GetSeriesData(m_group);
        // The chart's value for a missing point breaks the line, so both verticals fit in one
        // series without a stroke joining their tops. With m_dXsd 4 the points are (26, 0), (26,
        // 80), a gap at 26, a gap at 30, (30, 80) and (30, 0).
        const double gap = CChart2D::GetMissingValue(data);
        const double left = kRightLine - m_dXsd;
        CChart2D::SetPointCount(data, 1, 6);
        CChart2D::SetSeriesCount(data, 3);
        const double band[6][2] = {{left, 0.0},       {left, kLineTop},       {left, gap},
                                   {kRightLine, gap}, {kRightLine, kLineTop}, {kRightLine, 0.0}};
        for (long nPoint = 1; nPoint <= 6; ++nPoint) {
            CChart2D::SetPointX(data, 1, nPoint, band[nPoint - 1][0]);
            CChart2D::SetPointY(data, 1, nPoint, band[nPoint - 1][1]);
        }
        // Series 2 and 3 are fixed slanting lines that reach zero at 30 and 40; they do not depend
        // on m_dXsd.
        CChart2D::SetPointX(data, 2, 1, 0.0);
        CChart2D::SetPointY(data, 2, 1, 150.0);
        CChart2D::SetPointX(data, 2, 2, 30.0);
        CChart2D::SetPointY(data, 2, 2, 0.0);
        CChart2D::SetPointX(data, 3, 1, 70.0);
        CChart2D::SetPointY(data, 3, 1, 150.0);
        CChart2D::SetPointX(data, 3, 2, 40.0);
        CChart2D::SetPointY(data, 3, 2, 0.0);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CSwitchDiffNightView::InitLabel()
{
    try {
        // Names point 2 of the band, the top of the left line, which is the line a drag moves.
        AddHandleLabel(CChart2D::GetLabelList(m_chart), "XSd", 2, 2, 16);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

// Leaves COM errors to its callers, which each call it inside a try block. A value of 4 reads
// "XSd: 4.0 K".
void CSwitchDiffNightView::UpdateLabel()
{
    CString strText;
    strText.Format("XSd: %.1f K", m_dXsd);
    CChart2D::SetLabelText(CChart2D::GetLabel(CChart2D::GetLabelList(m_chart), "XSd"), strText);
}

// Stops at the limits and moves only the two drawn points of the left line. From 3, a dDelta of 9
// gives 12, which becomes 10 and puts the line at 20. The value is stored first because
// UpdateLabel reads it.
void CSwitchDiffNightView::MoveXsd(double dDelta)
{
    try {
        double v = m_dXsd + dDelta;
        if (v < 0.0)
            v = 0.0;
        if (v > kXsdMax)
            v = kXsdMax;
        m_dXsd = v;
        UpdateLabel();
        IDispatchPtr data = CChart2D::GetSeriesData(m_group);
        CChart2D::SetPointX(data, 1, 1, kRightLine - m_dXsd);
        CChart2D::SetPointX(data, 1, 2, kRightLine - m_dXsd);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CSwitchDiffNightView::OnChartMouseMove(short, short, long x, long y)
{
    if (m_bDragging) {
        double px = 0.0, py = 0.0;
        try {
            CChart2D::PixelToData(m_group, x, y, px, py);
        } catch (const _com_error& e) {
            ShowChartComError(e);
            // Leaves both the value and m_dLastX alone, so the next move measures its step from
            // the last good position.
            return;
        }
        // Previous minus current, because moving left widens the band: from 27 to 25 adds 2 K.
        MoveXsd(m_dLastX - px);
        m_dLastX = px;
        return;
    }
    try {
        HighlightLabelsAt(m_chart, 1, x, y);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CSwitchDiffNightView::OnChartMouseDown(short nButton, short, long x, long y)
{
    if (nButton != 1)
        return;
    try {
        // Set to TRUE only after the start position is known, so a failed conversion starts no
        // drag.
        m_bDragging = FALSE;
        if (FirstHotLabel(m_chart, 1) == 1) {
            double py = 0.0;
            CChart2D::PixelToData(m_group, x, y, m_dLastX, py);
            m_bDragging = TRUE;
        }
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
}

void CSwitchDiffNightView::OnChartMouseUp(short nButton, short, long, long)
{
    if (nButton != 1)
        return;
    try {
        CChart2D::SetLabelFillColor(CChart2D::GetLabel(CChart2D::GetLabelList(m_chart), 1L), LABEL_COLOR_NORMAL);
    } catch (const _com_error& e) {
        ShowChartComError(e);
    }
    // Reached after an error too, so releasing the button ends the drag in either case.
    m_bDragging = FALSE;
}

void CSwitchDiffNightView::OnChartPaint(long hDC, long, long, long, long)
{
    // The event carries the device context as a 32-bit long; widening it through LONG_PTR gives a
    // value of pointer size, as a handle needs.
    HDC hdc = reinterpret_cast<HDC>(static_cast<LONG_PTR>(hDC));
    try {
        long a = 0, b = 0;
        CChart2D::DataToPixel(m_group, kRightLine - m_dXsd, kArrowHeight, a, b);
        // Three strokes start at the tip on the left line: two short barbs and a 20-pixel shaft,
        // all to the left, so the arrow points at the line from outside. With the tip at x 100
        // they end at 92, 92 and 80.
        const POINT left[3] = {{a - 8, b - 5}, {a - 8, b + 5}, {a - 20, b}};
        for (const POINT& pt : left) {
            ::MoveToEx(hdc, a, b, nullptr);
            ::LineTo(hdc, pt.x, pt.y);
        }
        long c = 0, d = 0;
        CChart2D::DataToPixel(m_group, kRightLine, kArrowHeight, c, d);
        // The mirror image: the tip is on the fixed right line and the strokes run to the right.
        const POINT right[3] = {{c + 8, d - 5}, {c + 8, d + 5}, {c + 20, d}};
        for (const POINT& pt : right) {
            ::MoveToEx(hdc, c, d, nullptr);
            ::LineTo(hdc, pt.x, pt.y);
        }
    } catch (const _com_error& e) {
        // Painting goes on without the arrows; the message is in the log.
        CLogMessage log;
        LogMessage(log, "CSwitchDiffNightView::OnChartPaint -- %S", static_cast<const wchar_t*>(e.Description()));
    }
}
