/*
 * Converts between axis values and pixels by linear scaling, with y growing upward in data and
 * downward on screen, and finds the data point nearest to a pixel. Axis ranges are copied at
 * construction, so a geometry does not follow later axis changes.
 */
#include "ChartGeometry.h"

#include <cmath>

namespace chart {

namespace {

// An empty or non-finite range becomes 1, so ToPixel never divides by zero.
double Span(double min, double max)
{
    const double span = max - min;
    return span == 0.0 || !std::isfinite(span) ? 1.0 : span;
}

// Clamps before the cast, as converting an out-of-range double to long is undefined.
long Round(double v)
{
    if (std::isnan(v))
        return -10000000;
    if (v > 1e7)
        return 10000000;
    if (v < -1e7)
        return -10000000;
    return long(std::floor(v + 0.5));
}

} // namespace

ChartGeometry::ChartGeometry(const ChartModel& model, const RECT& plot)
    : m_plot(plot), m_xMin(model.AxisX().min), m_xSpan(Span(model.AxisX().min, model.AxisX().max)),
      m_yMin(model.AxisY().min), m_ySpan(Span(model.AxisY().min, model.AxisY().max))
{
}

// With left 10, right 210 and an axis from 0 to 100, x = 25 gives 10 + 25 * 200 / 100 = 60.
POINT ChartGeometry::ToPixel(double x, double y) const
{
    const double w = double(m_plot.right - m_plot.left);
    const double h = double(m_plot.bottom - m_plot.top);
    return { Round(m_plot.left + (x - m_xMin) * w / m_xSpan), Round(m_plot.bottom - (y - m_yMin) * h / m_ySpan) };
}

void ChartGeometry::ToData(long px, long py, double& x, double& y) const
{
    const double w = double(m_plot.right - m_plot.left);
    const double h = double(m_plot.bottom - m_plot.top);
    x = m_xMin + (px - m_plot.left) * m_xSpan / (w > 0 ? w : 1.0);
    y = m_yMin + (m_plot.bottom - py) * m_ySpan / (h > 0 ? h : 1.0);
}

bool ChartGeometry::IsInside(POINT p) const
{
    return p.x >= m_plot.left && p.x <= m_plot.right && p.y >= m_plot.top && p.y <= m_plot.bottom;
}

// Holes and points outside the plot are skipped. Focus 1 measures only across, 2 only down, others
// the straight distance. Returned indexes start at 1.
PickResult ChartGeometry::Pick(const ChartModel& model, long px, long py, long focus) const
{
    PickResult best;
    double bestDistance = 0.0;
    const auto& all = model.AllSeries();
    for (std::size_t s = 0; s < all.size(); ++s) {
        for (std::size_t i = 0; i < all[s].x.size(); ++i) {
            if (model.IsHole(all[s].x[i], all[s].y[i]))
                continue;
            const POINT p = ToPixel(all[s].x[i], all[s].y[i]);
            if (!IsInside(p))
                continue;
            const double dx = double(p.x - px), dy = double(p.y - py);
            const double d = focus == 1 ? std::fabs(dx) : focus == 2 ? std::fabs(dy) : std::sqrt(dx * dx + dy * dy);
            // Compares unrounded distances; on a tie the earlier point stays.
            if (best.series < 0 || d < bestDistance) {
                best = { long(s + 1), long(i + 1), Round(d) };
                bestDistance = d;
            }
        }
    }
    return best;
}

} // namespace chart
