// ChartModel: everything the chart holds (axes, series of group 1, styles, labels, batch state)
// and the checks of every index and name, shared by the control and its sub-objects.
#pragma once

#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace chart {

// A refused call: its status and the description the caller receives.
class ChartError : public std::runtime_error
{
public:
    ChartError(HRESULT status, const std::string& description) : std::runtime_error(description), m_status(status) {}
    HRESULT Status() const { return m_status; }

private:
    HRESULT m_status;
};

struct ChartAxis
{
    std::string name;
    std::string title;
    double min = 0.0;
    double max = 100.0;
};

struct ChartSeries
{
    std::vector<double> x;
    std::vector<double> y;
    COLORREF color = RGB(0, 0, 0);
    long pattern = 1;     // 0 none, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot
    long width = 1;
    long symbol = 0;      // 0 none, 1 dot, 2 box, 3 triangle, 4 diamond, 5 cross
    COLORREF symbolColor = CLR_INVALID;  // CLR_INVALID: the line's colour
    COLORREF SymbolColor() const { return symbolColor == CLR_INVALID ? color : symbolColor; }
    long symbolSize = 5;
};

// The bounds of a label that is not drawn: no size, at a place no pointer reaches.
const RECT kNoBounds = { -32768, -32768, -32768, -32768 };

struct ChartLabel
{
    unsigned id = 0;
    std::string name;
    std::string text;
    COLORREF fill = RGB(255, 255, 255);
    long border = 0;
    long borderWidth = 1;
    long attach = 2;      // 2 beside a series point, 3 at a point's X on the plot's top edge
    long series = 1;
    long point = 1;
    long group = 1;
    long position = 16;
    long offset = 0;
    bool connected = false;
    bool shown = false;
    RECT bounds = kNoBounds;  // where it is drawn; empty, far outside the window, when not drawn
};

// Receives the model's changes: the control repaints (or waits for the end of a batch).
class ChartView
{
public:
    virtual void ModelChanged() = 0;
    // The plot rectangle and the label rectangles as they are drawn now (chart-window pixels).
    virtual RECT PlotRect() = 0;
    virtual void LayOutLabels() = 0;

protected:
    ~ChartView() = default;
};

class ChartModel
{
public:
    ChartModel();

    ChartAxis& Axis(const std::string& name);
    ChartAxis& AxisX() { return m_axes[0]; }
    ChartAxis& AxisY() { return m_axes[1]; }
    const ChartAxis& AxisX() const { return m_axes[0]; }
    const ChartAxis& AxisY() const { return m_axes[1]; }

    long SeriesCount() const { return long(m_series.size()); }
    void SetSeriesCount(long count);
    ChartSeries& Series(long series);
    const std::vector<ChartSeries>& AllSeries() const { return m_series; }
    long PointCount(long series);
    void SetPointCount(long series, long count);
    double& PointX(long series, long point);
    double& PointY(long series, long point);
    long Layout() const { return m_layout; }
    void SetLayout(long layout);
    double MissingValue() const { return m_hole; }
    void SetHoleValue(double value) { m_hole = value; }
    // A missing point: either value is the missing value or not a number.
    bool IsHole(double x, double y) const { return x == m_hole || y == m_hole || x != x || y != y; }

    long LabelCount() const { return long(m_labels.size()); }
    unsigned AddLabel();
    unsigned LabelByIndex(long index) const;
    unsigned LabelByName(const std::string& name) const;
    ChartLabel& Label(unsigned id);
    std::vector<ChartLabel>& Labels() { return m_labels; }
    const std::vector<ChartLabel>& Labels() const { return m_labels; }
    void RemoveAllLabels();

    bool Batched() const { return m_batched; }
    void SetBatched(bool batched);

    // Something drawn changed: the view lays out again and repaints unless a batch is open.
    void Changed();
    void SetView(ChartView* view) { m_view = view; }
    ChartView* View() const { return m_view; }

    // Reads a stored design ("key=value" lines); unknown keys and bad values are refused.
    void LoadDesign(const std::string& text);

private:
    void CheckSeries(long series) const;
    void CheckPoint(long series, long point);
    void ApplyDesignKey(const std::string& key, const std::string& value);

    ChartAxis m_axes[2];
    std::vector<ChartSeries> m_series;
    long m_layout = 1;
    double m_hole = 3.4e38;
    std::vector<ChartLabel> m_labels;
    unsigned m_nextLabelId = 1;
    bool m_batched = false;
    ChartView* m_view = nullptr;
};

using ChartModelPtr = std::shared_ptr<ChartModel>;

} // namespace chart
