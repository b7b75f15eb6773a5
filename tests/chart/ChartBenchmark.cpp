// Benchmark (not a test): one drag step as the heating/cooling form makes it on a nine-series
// chart: the mouse-move event, the pointer converted to data, five points rewritten and eleven
// label texts set in one batch, and the batch's repaint. Prints the median time per step and two
// floors measured in the same run: the bare event round trip and a batch without changes.
// Usage: chart_benchmark.exe [steps]
#include "CChart2D.h"
#include "ChartTests_rc.h"

#include "afx/AfxEventSink.h"
#include "afx/CDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Times mouse moves sent straight to a chart control in a real dialog. main creates the dialog,
// fills the chart through InitChart and then sends WM_MOUSEMOVE messages, which come back as the
// chart's event in OnChartMouseMove. The dialog's m_bDrag flag decides whether that handler
// rewrites the chart or returns at once, so the same message measures either the full step or the
// bare event. InitChart must run before dragging starts, because the handler finds the labels by
// the names given there.
const char* const kLabels[] = { "Heat Override", "Heat Slope", "Heat Frost", "Heat Reduced", "Heat Standby", "Heat Comfort",
                                "Cool Reduced", "Cool Standby", "Cool Comfort", "Cool Override", "Cool Slope" };

// Milliseconds on the performance counter, so only differences between two calls mean anything. At
// 10,000,000 ticks per second, 25,000 ticks make 2.5 ms.
double Now()
{
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return double(c.QuadPart) * 1000.0 / double(f.QuadPart);
}

class CBenchDialog : public CDialog
{
public:
    CBenchDialog() : CDialog(IDD_CHART_BENCH) {}
    CChart2D m_wndChart;
    IDispatchPtr m_chart, m_group;
    bool m_bDrag = false;
    double m_dComfort = 21.0;

    void InitChart()
    {
        m_chart = m_wndChart.GetChartDispatch();
        m_group = CChart2D::GetSeriesGroup(m_chart);
        // The batch holds back repainting until the matching FALSE at the end, so the whole setup
        // is painted once.
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        IDispatchPtr data = CChart2D::GetSeriesData(m_group);
        const double heat[4] = { 12, 16, 19, 21 }, cool[3] = { 23, 25, 28 };
        for (long s = 1; s <= 4; ++s) {
            // Series 1 takes the highest set point: s = 1 reads heat[3] = 21 and gives (0,100),
            // (19,100), (21,0); s = 4 reads heat[0] = 12.
            const double sp = heat[4 - s];
            const double pts[3][2] = { { 0, 100 }, { sp - 2, 100 }, { sp, 0 } };
            for (long p = 1; p <= 3; ++p) {
                CChart2D::SetPointX(data, s, p, pts[p - 1][0]);
                CChart2D::SetPointY(data, s, p, pts[p - 1][1]);
            }
        }
        // Only series 1 gets a fourth point here; the drag step later lifts it together with point
        // 3.
        CChart2D::SetPointX(data, 1, 4, 100);
        CChart2D::SetPointY(data, 1, 4, 0);
        for (long s = 6; s <= 8; ++s) {
            // The cooling lines mirror the heating ones and come in from X = 100: series 6 gets
            // (100,100), (25,100), (23,0).
            const double sp = cool[s - 6];
            const double pts[3][2] = { { 100, 100 }, { sp + 2, 100 }, { sp, 0 } };
            for (long p = 1; p <= 3; ++p) {
                CChart2D::SetPointX(data, s, p, pts[p - 1][0]);
                CChart2D::SetPointY(data, s, p, pts[p - 1][1]);
            }
        }
        const double over[2][3][2] = { { { 0, 20 }, { 13, 20 }, { 21, 20 } }, { { 100, 30 }, { 30, 30 }, { 23, 30 } } };
        for (long i = 0; i < 2; ++i)
            for (long p = 1; p <= 3; ++p) {
                CChart2D::SetPointX(data, i == 0 ? 5 : 9, p, over[i][p - 1][0]);
                CChart2D::SetPointY(data, i == 0 ? 5 : 9, p, over[i][p - 1][1]);
            }
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        for (long i = 0; i < 11; ++i) {
            IDispatchPtr label = CChart2D::AddLabel(labels);
            // The drag step looks labels up by this name, so both places must use kLabels.
            CChart2D::SetLabelName(label, kLabels[i]);
            CChart2D::SetLabelBorder(label, 6);
            CChart2D::SetLabelFillColor(label, RGB(0, 200, 150));
            CChart2D::SetLabelAttachMode(label, 2);
            CChart2D::SetLabelAnchor(label, i < 6 ? 1 + i % 4 : 6 + i % 4, i == 1 || i == 10 ? 2 : 3, 1);
            CChart2D::SetLabelPosition(label, i < 6 ? 17 : 18);
            CChart2D::SetLabelOffset(label, 15);
            CChart2D::SetLabelFlag(label, TRUE);
            // The dragged line's two labels are shown, as during a drag.
            CChart2D::ShowLabel(label, i == 1 || i == 5);
        }
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    }

protected:
    // Ties m_wndChart to the control of the template; the chart's dispatch pointer is fetched
    // through it.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_CHART, m_wndChart); }

    // The drag step of the heating comfort point.
    void OnChartMouseMove(short, short, long x, long y)
    {
        // Without a drag the handler ends here, which leaves just the event round trip to be
        // timed.
        if (!m_bDrag)
            return;
        double dx, dy;
        CChart2D::PixelToData(m_group, x, y, dx, dy);
        CChart2D::SetBatchUpdate(m_chart, TRUE);
        IDispatchPtr data = CChart2D::GetSeriesData(m_group);
        const double minHeat = std::clamp(dy, 0.0, 60.0);
        m_dComfort = dx;
        CChart2D::SetPointX(data, 1, 2, dx - 2.0);
        // Point 3 stays on the slope from (dx - 2, 100) to (dx, 0) at height minHeat: with dx = 21
        // and minHeat = 50 its X is 20.
        CChart2D::SetPointX(data, 1, 3, dx - 2.0 * minHeat / 100.0);
        CChart2D::SetPointY(data, 1, 3, minHeat);
        // Same height as point 3, so the line runs level from there to X = 100.
        CChart2D::SetPointY(data, 1, 4, minHeat);
        CChart2D::SetPointX(data, 5, 3, dx);
        IDispatchPtr labels = CChart2D::GetLabelList(m_chart);
        char text[64];
        for (const char* name : kLabels) {
            // Gives texts such as "Heat Slope 21.0"; snprintf cuts off at the buffer's size.
            std::snprintf(text, sizeof text, "%s %.1f", name, m_dComfort);
            CChart2D::SetLabelText(CChart2D::GetLabel(labels, name), text);
        }
        // The repaint happens inside this call, so it counts towards the step's time.
        CChart2D::SetBatchUpdate(m_chart, FALSE);
    }
    DECLARE_EVENTSINK_MAP()
};

// The VTS list must match the handler's parameters in number, order and width: two shorts, then
// two longs.
BEGIN_EVENTSINK_MAP(CBenchDialog, CDialog)
    ON_EVENT(CBenchDialog, IDC_CHART, -606, OnChartMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Takes a copy, so sorting leaves the caller's samples in order. An even count gives the upper
// middle value, index 150 of 300; an empty vector is not allowed.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Index 270 of 300 samples; with the minimum of 10 it is index 9, the largest value.
double Percentile90(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() * 9 / 10];
}

} // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, which the lower bound turns into 10 steps, so the
    // sample vectors are never empty.
    const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    CoInitialize(nullptr);
    int status = 0;
    {
        // Lives in an inner block so that its chart pointers are released before CoUninitialize.
        CBenchDialog dialog;
        if (!dialog.Create(IDD_CHART_BENCH) || !dialog.m_wndChart.GetChartDispatch()) {
            std::printf("the chart could not be created\n");
            return 1;
        }
        ::SetWindowPos(dialog.m_hWnd, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
        try {
            dialog.InitChart();
            Pump();
            // The control's own window is a child of the hosting window and has to get the mouse
            // messages itself.
            HWND hControl = ::GetWindow(dialog.m_wndChart.m_hWnd, GW_CHILD);
            RECT client;
            ::GetClientRect(hControl, &client);
            auto step = [&](int i) {
                // The pointer sweeps over the plot between 16 and 23 °C and 0 to 50 %.
                const long x = client.right * (45 + i % 20) / 100, y = client.bottom * (30 + i % 30) / 100;
                // SendMessage returns only after the control has handled the message, so the
                // handler's work lies between the two clock readings.
                const double start = Now();
                ::SendMessageA(hControl, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
                return Now() - start;
            };
            std::vector<double> drag, event, repaint;
            // Warm-up whose times are dropped; m_bDrag is still false, so it runs only the event
            // path.
            for (int i = 0; i < 20; ++i)
                step(i);
            // All three times are taken in each round, so a change in machine load affects them
            // alike. Both step calls get the same i and thus the same pointer position.
            for (int i = 0; i < steps; ++i) {
                dialog.m_bDrag = false;
                event.push_back(step(i));
                dialog.m_bDrag = true;
                drag.push_back(step(i));
                const double start = Now();
                CChart2D::SetBatchUpdate(dialog.m_chart, TRUE);
                CChart2D::SetBatchUpdate(dialog.m_chart, FALSE);
                repaint.push_back(Now() - start);
                // Handles waiting messages outside the timed sections.
                Pump();
            }
            const double median = Median(drag), floorEvent = Median(event), floorRepaint = Median(repaint);
            std::printf("chart drag step (9 series, 5 points and 11 label texts in one batch, repaint), %d steps\n", steps);
            std::printf("  median per step:          %.3f ms (90th percentile %.3f ms, aim below 16 ms)\n", median,
                        Percentile90(drag));
            std::printf("  floor, event round trip:  %.3f ms\n", floorEvent);
            std::printf("  floor, repaint only:      %.3f ms\n", floorRepaint);
            std::printf("  step / repaint floor:     %.2f\n", floorRepaint > 0 ? median / floorRepaint : 0.0);
        } catch (const _com_error& e) {
            std::printf("COM error: %s\n", static_cast<const char*>(AfxComErrorDescription(e)));
            status = 1;
        }
        // Reached after a caught COM error as well.
        dialog.DestroyWindow();
    }
    CoUninitialize();
    return status;
}
