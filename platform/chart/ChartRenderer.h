// ChartRenderer: the chart's layout and GDI drawing: background, plot area with grid, axes with
// ticks and titles, the series as clipped lines with symbols and gaps, and the labels.
#pragma once

#include "ChartGeometry.h"
#include "ChartModel.h"

namespace chart {

class ChartRenderer
{
public:
    // The plot rectangle inside a chart window of this client size.
    static RECT PlotRect(const RECT& client);
    // Places every label (its bounds; kNoBounds when it is not drawn) with the font's text sizes.
    static void LayOutLabels(ChartModel& model, const RECT& client, HDC hdc, HFONT font);
    // Draws the whole chart; the labels must have been laid out.
    static void Draw(HDC hdc, const ChartModel& model, const RECT& client, HFONT font);
};

} // namespace chart
