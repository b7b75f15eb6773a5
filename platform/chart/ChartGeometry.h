// ChartGeometry: the mapping between data values and chart-window pixels for one plot rectangle,
// and the pick of the drawn point nearest to a pixel.
#pragma once

#include "ChartModel.h"

namespace chart {

struct PickResult
{
    long series = -1;
    long point = -1;
    long distance = -1;
};

class ChartGeometry
{
public:
    ChartGeometry(const ChartModel& model, const RECT& plot);

    POINT ToPixel(double x, double y) const;
    void ToData(long px, long py, double& x, double& y) const;
    bool IsInside(POINT p) const;
    const RECT& Plot() const { return m_plot; }

    // The drawn point nearest to (px, py): focus 1 measures along X only, 2 along Y only, else both.
    PickResult Pick(const ChartModel& model, long px, long py, long focus) const;

private:
    RECT m_plot;
    double m_xMin, m_xSpan, m_yMin, m_ySpan;
};

} // namespace chart
