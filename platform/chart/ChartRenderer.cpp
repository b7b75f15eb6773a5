/*
 * Lays out and paints a chart with GDI from a model and a client rectangle. PlotRect takes fixed
 * margins off the client area, and LayOutLabels and Draw both build their ChartGeometry from it,
 * so equal client sizes give equal pixel positions. LayOutLabels has to run first, because it
 * writes the label bounds into the model and Draw only reads them. Draw paints from back to front:
 * background, plot area, grid and axes, clipped series, then labels.
 */
#include "ChartRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace chart {

namespace {

// Room for the Y tick labels: with client.left at 0 the plot starts at 46 and the label boxes span
// 0 to 40.
const int kMarginLeft = 46;
const int kMarginRight = 16;
const int kMarginTop = 24;
// Room for ticks, tick labels and X title: the title box ends 35 pixels below plot.bottom, which
// itself lies 37 above client.bottom.
const int kMarginBottom = 36;
const int kLabelPadding = 3;

const COLORREF kBackground = RGB(236, 236, 236);
const COLORREF kPlotBackground = RGB(255, 255, 255);
const COLORREF kGrid = RGB(215, 215, 215);
const COLORREF kAxis = RGB(0, 0, 0);

// GDI objects owned for one drawing and put back into the context at the end.
class Selected
{
public:
    Selected(HDC hdc, HGDIOBJ object, bool owned) : m_hdc(hdc), m_object(object), m_owned(owned), m_old(SelectObject(hdc, object)) {}
    ~Selected()
    {
        // The old object goes back first, since GDI objects must not be deleted while selected
        // into a context.
        SelectObject(m_hdc, m_old);
        if (m_owned)
            DeleteObject(m_object);
    }
    // A copy would restore the context and delete the object a second time.
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC m_hdc;
    HGDIOBJ m_object;
    // False for the font, which belongs to the caller.
    bool m_owned;
    HGDIOBJ m_old;
};

HPEN MakePen(long pattern, long width, COLORREF color)
{
    static const DWORD kStyles[] = { PS_NULL, PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT };
    // A pattern outside 0 to 5 falls back to solid.
    const DWORD style = kStyles[pattern >= 0 && pattern <= 5 ? pattern : 1];
    // CreatePen keeps dashes and dots only up to a width of 1, so wider patterned lines need the
    // geometric pen below.
    if (style == PS_SOLID || style == PS_NULL || width <= 1)
        return CreatePen(int(style), int(width), color);
    LOGBRUSH brush = { BS_SOLID, color, 0 };
    return ExtCreatePen(PS_GEOMETRIC | style | PS_ENDCAP_FLAT | PS_JOIN_MITER, DWORD(width), &brush, 0, nullptr);
}

// A step of 1, 2 or 5 times a power of ten giving ticks at least minPixels apart.
double TickStep(double span, int pixels, int minPixels)
{
    // For a span of 100 over 300 pixels with minPixels 50, count is 6, raw 16.7 and power 10; 1 *
    // 10 is too small, so the step is 20, which puts ticks 60 pixels apart.
    const int count = std::max(1, pixels / minPixels);
    const double raw = std::fabs(span) / count;
    // A zero span has no logarithm to work with, so it gets a step of 1.
    if (raw <= 0 || !std::isfinite(raw))
        return 1.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : { 1.0, 2.0, 5.0, 10.0 })
        if (m * power >= raw)
            return m * power;
    // Reached only when rounding leaves 10 * power just below raw.
    return 10.0 * power;
}

// The tick values from low to high (none for a range that is not finite; at most 200).
std::vector<double> Ticks(double low, double high, double step)
{
    std::vector<double> ticks;
    // Written as !(step > 0) so that a NaN step is refused too.
    if (!std::isfinite(low) || !std::isfinite(high) || !(step > 0))
        return ticks;
    const double first = std::ceil(low / step) * step;
    for (int i = 0; i < 200; ++i) {
        // Multiplying from the first tick avoids the error that repeated adding would build up.
        const double v = first + i * step;
        // The tolerance saves the last tick from rounding: 3 * 0.1 comes out slightly above 0.3
        // and would otherwise be dropped.
        if (v > high + step * 1e-9)
            break;
        ticks.push_back(v);
    }
    return ticks;
}

std::string FormatTick(double v, double step)
{
    char text[32];
    // Step 0.2 gives 1 decimal and 0.05 gives 2. The 1e-9 keeps a logarithm rounded slightly above
    // a whole number from adding a digit.
    const int decimals = step >= 1.0 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
    // A tick meant to be zero may be a tiny negative number, which would print as -0.0.
    snprintf(text, sizeof text, "%.*f", std::min(decimals, 6), std::fabs(v) < step * 1e-6 ? 0.0 : v);
    return text;
}

void DrawGridAndAxes(HDC hdc, const ChartModel& model, const ChartGeometry& geo)
{
    const RECT& plot = geo.Plot();
    const ChartAxis& ax = model.AxisX();
    const ChartAxis& ay = model.AxisY();
    // Ticks needs low before high, while the model's axis may run backwards.
    const double xLow = std::min(ax.min, ax.max), xHigh = std::max(ax.min, ax.max);
    const double yLow = std::min(ay.min, ay.max), yHigh = std::max(ay.min, ay.max);
    const double xStep = TickStep(xHigh - xLow, plot.right - plot.left, 50);
    const double yStep = TickStep(yHigh - yLow, plot.bottom - plot.top, 28);
    const std::vector<double> xTicks = Ticks(xLow, xHigh, xStep), yTicks = Ticks(yLow, yHigh, yStep);

    HPEN grid = CreatePen(PS_SOLID, 1, kGrid);
    HPEN axis = CreatePen(PS_SOLID, 1, kAxis);
    {
        // The inner scope restores and deletes the grid pen before the axis pen is selected.
        Selected pen(hdc, grid, true);
        for (double v : xTicks) {
            // Only x is used here; yLow merely completes the point.
            const long px = geo.ToPixel(v, yLow).x;
            MoveToEx(hdc, px, plot.top, nullptr);
            LineTo(hdc, px, plot.bottom);
        }
        for (double v : yTicks) {
            const long py = geo.ToPixel(xLow, v).y;
            MoveToEx(hdc, plot.left, py, nullptr);
            LineTo(hdc, plot.right, py);
        }
    }
    Selected pen(hdc, axis, true);
    // Without the null brush, Rectangle would fill the plot and wipe out the grid.
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, plot.left, plot.top, plot.right + 1, plot.bottom + 1);
    SetTextColor(hdc, kAxis);
    for (double v : xTicks) {
        const long px = geo.ToPixel(v, yLow).x;
        MoveToEx(hdc, px, plot.bottom, nullptr);
        LineTo(hdc, px, plot.bottom + 4);
        const std::string text = FormatTick(v, xStep);
        RECT r = { px - 30, plot.bottom + 5, px + 30, plot.bottom + 20 };
        DrawTextA(hdc, text.c_str(), int(text.size()), &r, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    for (double v : yTicks) {
        const long py = geo.ToPixel(xLow, v).y;
        MoveToEx(hdc, plot.left - 4, py, nullptr);
        LineTo(hdc, plot.left, py);
        const std::string text = FormatTick(v, yStep);
        RECT r = { 0, py - 8, plot.left - 6, py + 8 };
        DrawTextA(hdc, text.c_str(), int(text.size()), &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // Titles: X centred under its tick labels, Y above the axis.
    RECT rx = { plot.left, plot.bottom + 19, plot.right, plot.bottom + 35 };
    DrawTextA(hdc, ax.title.c_str(), int(ax.title.size()), &rx, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    RECT ry = { 2, 2, plot.right, plot.top - 6 };
    DrawTextA(hdc, ay.title.c_str(), int(ay.title.size()), &ry, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawSymbol(HDC hdc, long shape, POINT p, long size)
{
    // Figures reach h pixels to each side of the point: size 7 gives h = 3 and a square 7 pixels
    // wide. The extra 1 in the calls below makes up for GDI leaving out the right and bottom
    // edges.
    const long h = std::max(1L, size / 2);
    switch (shape) {
    case 1:
        Ellipse(hdc, p.x - h, p.y - h, p.x + h + 1, p.y + h + 1);
        break;
    case 2:
        Rectangle(hdc, p.x - h, p.y - h, p.x + h + 1, p.y + h + 1);
        break;
    case 3: {
        POINT t[3] = { { p.x, p.y - h }, { p.x + h, p.y + h }, { p.x - h, p.y + h } };
        Polygon(hdc, t, 3);
        break;
    }
    case 4: {
        POINT d[4] = { { p.x, p.y - h }, { p.x + h, p.y }, { p.x, p.y + h }, { p.x - h, p.y } };
        Polygon(hdc, d, 4);
        break;
    }
    case 5:
        MoveToEx(hdc, p.x - h, p.y - h, nullptr);
        // LineTo does not paint its end pixel, so the stroke aims one further.
        LineTo(hdc, p.x + h + 1, p.y + h + 1);
        MoveToEx(hdc, p.x + h, p.y - h, nullptr);
        LineTo(hdc, p.x - h - 1, p.y + h + 1);
        break;
    default:
        break;
    }
}

void DrawSeries(HDC hdc, const ChartModel& model, const ChartGeometry& geo)
{
    const RECT& plot = geo.Plot();
    // Saving the context lets RestoreDC remove the clip region, so the labels can extend beyond
    // the plot.
    const int saved = SaveDC(hdc);
    IntersectClipRect(hdc, plot.left, plot.top, plot.right + 1, plot.bottom + 1);
    for (const ChartSeries& series : model.AllSeries()) {
        // Runs of points between missing values, each drawn as one line.
        std::vector<POINT> run;
        // Collects the points of all runs, so that symbols are painted after the line and lie on
        // top of it.
        std::vector<POINT> drawn;
        {
            Selected pen(hdc, MakePen(series.pattern, series.width, series.color), true);
            auto flush = [&] {
                // A lone point between two holes makes no line and shows only through its symbol.
                if (run.size() > 1 && series.pattern != 0)
                    Polyline(hdc, run.data(), int(run.size()));
                run.clear();
            };
            for (std::size_t i = 0; i < series.x.size(); ++i) {
                if (model.IsHole(series.x[i], series.y[i])) {
                    flush();
                    continue;
                }
                const POINT p = geo.ToPixel(series.x[i], series.y[i]);
                run.push_back(p);
                drawn.push_back(p);
            }
            // The last run has no hole after it to end it.
            flush();
        }
        if (series.symbol == 0)
            continue;
        Selected pen(hdc, CreatePen(PS_SOLID, 1, series.SymbolColor()), true);
        Selected brush(hdc, CreateSolidBrush(series.SymbolColor()), true);
        for (const POINT& p : drawn)
            DrawSymbol(hdc, series.symbol, p, series.symbolSize);
    }
    RestoreDC(hdc, saved);
}

// Where a label's anchor lies, or false when its point is not drawn.
bool LabelAnchor(const ChartModel& model, const ChartGeometry& geo, const ChartLabel& label, POINT& anchor)
{
    const auto& all = model.AllSeries();
    // Series and point numbers start at 1, hence the subtraction when indexing.
    if (label.series < 1 || label.series > long(all.size()))
        return false;
    const ChartSeries& series = all[std::size_t(label.series - 1)];
    if (label.point < 1 || label.point > long(series.x.size()))
        return false;
    const double x = series.x[std::size_t(label.point - 1)], y = series.y[std::size_t(label.point - 1)];
    if (model.IsHole(x, y))
        return false;
    anchor = geo.ToPixel(x, y);
    if (label.attach == 3)
        anchor.y = geo.Plot().top;
    return true;
}

void DrawLabels(HDC hdc, const ChartModel& model, const ChartGeometry& geo)
{
    SetBkMode(hdc, TRANSPARENT);
    for (const ChartLabel& label : model.Labels()) {
        if (!label.shown || label.bounds.right <= label.bounds.left)
            continue;
        RECT r = label.bounds;
        POINT anchor;
        if (label.connected && LabelAnchor(model, geo, label, anchor)) {
            Selected pen(hdc, CreatePen(PS_SOLID, 1, RGB(64, 64, 64)), true);
            MoveToEx(hdc, anchor.x, anchor.y, nullptr);
            // The line ends at the point of the label box nearest to the anchor. An anchor inside
            // the box clamps to itself and gives no line. The box is filled afterwards.
            LineTo(hdc, std::clamp(anchor.x, r.left, r.right - 1), std::clamp(anchor.y, r.top, r.bottom - 1));
        }
        HBRUSH fill = CreateSolidBrush(label.fill);
        FillRect(hdc, &r, fill);
        DeleteObject(fill);
        if (label.border != 0 && label.borderWidth > 0) {
            HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
            RECT f = r;
            // Each pass draws a frame one pixel thick and shrinks f, so the border grows inwards
            // and f ends up as the area inside it.
            for (long i = 0; i < label.borderWidth; ++i) {
                FrameRect(hdc, &f, frame);
                InflateRect(&f, -1, -1);
            }
            DeleteObject(frame);
            if (label.border == 6) {
                // Raised: a light inner edge at the top and left.
                HBRUSH light = CreateSolidBrush(RGB(255, 255, 255));
                RECT top = { f.left, f.top, f.right, f.top + 1 }, left = { f.left, f.top, f.left + 1, f.bottom };
                FillRect(hdc, &top, light);
                FillRect(hdc, &left, light);
                DeleteObject(light);
            }
        }
        RECT text = r;
        // Must match the inset in LayOutLabels, or the text no longer fits the box measured for
        // it.
        const long inset = (label.border != 0 ? label.borderWidth : 0) + kLabelPadding;
        InflateRect(&text, -inset, -inset);
        SetTextColor(hdc, RGB(0, 0, 0));
        DrawTextA(hdc, label.text.c_str(), int(label.text.size()), &text, DT_LEFT | DT_TOP | DT_NOPREFIX);
    }
}

} // namespace

RECT ChartRenderer::PlotRect(const RECT& client)
{
    // The right and bottom values are the last plot pixels, hence the extra 1: a client of 400 by
    // 300 gives 46, 24, 383, 263. Fills and clips add 1 back.
    RECT plot = { client.left + kMarginLeft, client.top + kMarginTop, client.right - kMarginRight - 1,
                  client.bottom - kMarginBottom - 1 };
    // A window smaller than the margins still gets a plot with a positive extent.
    if (plot.right <= plot.left)
        plot.right = plot.left + 1;
    if (plot.bottom <= plot.top)
        plot.bottom = plot.top + 1;
    return plot;
}

void ChartRenderer::LayOutLabels(ChartModel& model, const RECT& client, HDC hdc, HFONT font)
{
    const ChartGeometry geo(model, PlotRect(client));
    // Text is measured in the selected font, so Draw must be given the same one.
    Selected selected(hdc, font, false);
    for (ChartLabel& label : model.Labels()) {
        // Reset first, so that a label now hidden or without an anchor does not keep its old
        // rectangle.
        label.bounds = kNoBounds;
        POINT a;
        if (!label.shown || !LabelAnchor(model, geo, label, a))
            continue;
        RECT text = { 0, 0, 0, 0 };
        // An empty text is measured as a space to keep the box one line high.
        const std::string shown = label.text.empty() ? std::string(" ") : label.text;
        DrawTextA(hdc, shown.c_str(), int(shown.size()), &text, DT_CALCRECT | DT_LEFT | DT_TOP | DT_NOPREFIX);
        const long inset = (label.border != 0 ? label.borderWidth : 0) + kLabelPadding;
        // A text of 40 by 13 without border has inset 3, so w is 46 and h is 19. At position 16
        // with offset 10 and anchor (200, 100), left is 177 and top 71, which leaves the bottom
        // edge 10 above the anchor.
        const long w = text.right + 2 * inset, h = text.bottom + 2 * inset, o = label.offset;
        long left, top;
        switch (label.position) {
        case 16: left = a.x - w / 2; top = a.y - o - h; break;   // above
        case 17: left = a.x - o - w; top = a.y - o - h; break;   // above, to the left
        case 18: left = a.x + o; top = a.y - o - h; break;       // above, to the right
        case 32: left = a.x - w / 2; top = a.y + o; break;       // below
        case 33: left = a.x + o; top = a.y + o; break;           // below, to the right
        case 34: left = a.x - o - w; top = a.y + o; break;       // below, to the left
        case 2: left = a.x + o; top = a.y - h / 2; break;        // right
        case 4: left = a.x - o - w; top = a.y - h / 2; break;    // left
        default: left = a.x - w / 2; top = a.y - h / 2; break;   // centred on the point
        }
        // Kept inside the chart window.
        left = std::max(client.left, std::min(left, client.right - w));
        // The outer max wins when the label is larger than the window, so its top left corner
        // stays visible.
        top = std::max(client.top, std::min(top, client.bottom - h));
        label.bounds = { left, top, left + w, top + h };
    }
}

void ChartRenderer::Draw(HDC hdc, const ChartModel& model, const RECT& client, HFONT font)
{
    Selected selected(hdc, font, false);
    HBRUSH back = CreateSolidBrush(kBackground);
    FillRect(hdc, &client, back);
    DeleteObject(back);
    const ChartGeometry geo(model, PlotRect(client));
    const RECT& plot = geo.Plot();
    HBRUSH plotBack = CreateSolidBrush(kPlotBackground);
    RECT inner = { plot.left, plot.top, plot.right + 1, plot.bottom + 1 };
    FillRect(hdc, &inner, plotBack);
    DeleteObject(plotBack);
    SetBkMode(hdc, TRANSPARENT);
    DrawGridAndAxes(hdc, model, geo);
    DrawSeries(hdc, model, geo);
    DrawLabels(hdc, model, geo);
}

} // namespace chart
