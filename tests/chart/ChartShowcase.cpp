/*
 * Fills the chart with four fixed series of up to six points and five anchored labels when the
 * dialog opens, then recolours labels as the pointer moves. The data exchange binds the control
 * first, OnInitDialog takes the dispatch pointer from it, and the mouse handler uses that same
 * pointer later. The handler keeps no hover state of its own: it compares each label's bounds and
 * current fill colour with the pointer position. COM errors end the step at hand and go to the
 * debug output.
 */
#include "ChartShowcase.h"

#include "ChartTests_rc.h"

const COLORREF CChartShowcase::kNormal = RGB(0, 200, 150);
const COLORREF CChartShowcase::kHover = RGB(0, 255, 150);

namespace {

struct ShowcaseLabel
{
    const char* name;
    const char* text;
    // Series and point count from 1, as the chart does.
    long attach, series, point, position;
};

// The anchors fit the texts: "Heat" sits on point 3 of series 1, which is (21, 0), and "Cool" on
// point 3 of series 2, which is (24, 0).
const ShowcaseLabel kLabels[] = {
    { "Heat", "Heating comfort: 21.0 \260C", 2, 1, 3, 17 },
    { "Cool", "Cooling comfort: 24.0 \260C", 2, 2, 3, 18 },
    { "Gap", "Before the gap", 2, 3, 2, 16 },
    { "Two", "Two lines:\nafter the gap", 2, 3, 5, 33 },
    { "Band", "Band start", 3, 1, 2, 34 },
};

} // namespace

BEGIN_EVENTSINK_MAP(CChartShowcase, CDialog)
    ON_EVENT(CChartShowcase, IDC_CHART, -606, OnChartMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CChartShowcase::CChartShowcase() : CDialog(IDD_CHART_SHOWCASE) {}

void CChartShowcase::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CHART, m_wndChart);
}

BOOL CChartShowcase::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_chart = m_wndChart.GetChartDispatch();
    try {
        m_group = CChart2D::GetSeriesGroup(m_chart);
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        IDispatchPtr data = CChart2D::GetSeriesData(m_group);
        // The marker is read from the chart, so the table holds exactly the value it treats as
        // missing. In series 3 only the Y at x = 11 is missing, which breaks the line; elsewhere
        // the marker pads shorter series to six points.
        const double gap = CChart2D::GetMissingValue(data);
        const double points[4][6][2] = {
            { { 0, 100 }, { 19, 100 }, { 21, 0 }, { 40, 0 }, { gap, gap }, { gap, gap } },
            { { 40, 100 }, { 26, 100 }, { 24, 0 }, { 0, 0 }, { gap, gap }, { gap, gap } },
            { { 2, 20 }, { 8, 35 }, { 11, gap }, { 14, 50 }, { 20, 62 }, { 26, 55 } },
            { { 28, 40 }, { 36, 70 }, { 48, 95 }, { gap, gap }, { gap, gap }, { gap, gap } },
        };
        // The chart counts from 1 and the array from 0: s = 3, p = 3 reads points[2][2], the gap
        // at x = 11.
        for (long s = 1; s <= 4; ++s)
            for (long p = 1; p <= 6; ++p) {
                CChart2D::SetPointX(data, s, p, points[s - 1][p - 1][0]);
                CChart2D::SetPointY(data, s, p, points[s - 1][p - 1][1]);
            }
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        for (const ShowcaseLabel& l : kLabels) {
            IDispatchPtr label = CChart2D::AddLabel(labels);
            CChart2D::SetLabelName(label, l.name);
            CChart2D::SetLabelText(label, l.text);
            CChart2D::SetLabelBorder(label, 6);
            CChart2D::SetLabelFillColor(label, kNormal);
            CChart2D::SetLabelAttachMode(label, l.attach);
            CChart2D::SetLabelAnchor(label, l.series, l.point, 1);
            CChart2D::SetLabelPosition(label, l.position);
            CChart2D::SetLabelOffset(label, 15);
            CChart2D::SetLabelFlag(label, TRUE);
            CChart2D::ShowLabel(label, TRUE);
        }
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    } catch (const _com_error& e) {
        ::OutputDebugStringA(AfxComErrorDescription(e));
    }
    return TRUE;
}

void CChartShowcase::OnChartMouseMove(short, short, long x, long y)
{
    try {
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        const long count = CChart2D::GetLabelCount(labels);
        for (long i = 1; i <= count; ++i) {
            IDispatchPtr label = CChart2D::GetLabel(labels, i);
            long left, top, width, height;
            CChart2D::GetLabelBounds(label, left, top, width, height);
            // Both edges count as inside: a label at left 100 with width 50 is hit from x = 100 to
            // 150.
            const bool over = left <= x && x <= left + width && top <= y && y <= top + height;
            const COLORREF wanted = over ? kHover : kNormal;
            if (CChart2D::GetLabelFillColor(label) != wanted)
                CChart2D::SetLabelFillColor(label, wanted);
        }
    } catch (const _com_error& e) {
        ::OutputDebugStringA(AfxComErrorDescription(e));
    }
}
