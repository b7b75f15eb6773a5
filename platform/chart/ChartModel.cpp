/*
 * Keeps the chart's data behind numbered and named lookups that throw ChartError for a bad one.
 * Series, points and labels are counted from 1 by callers and stored from 0, so a number is
 * checked before 1 is subtracted. Edits that resize the data, or add or clear labels, end in
 * Changed, which hands control to the view. LoadDesign splits a text into entries, and
 * ApplyDesignKey routes each to the same setters or straight to a field.
 */
#include "ChartModel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace chart {

namespace {

// Both limits are tested before a resize, so a wild count is refused and not allocated. At the
// limits the points take 100 * 100000 * 2 doubles, or 160 MB.
const long kMaxSeries = 100;
const long kMaxPoints = 100000;

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal gets no end for b and would read past a
    // shorter one. The casts matter because toupper is undefined for negative char values.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return toupper(static_cast<unsigned char>(x)) == toupper(static_cast<unsigned char>(y)); });
}

double ParseDouble(const std::string& key, const std::string& value)
{
    char* end = nullptr;
    const double d = strtod(value.c_str(), &end);
    // strtod stops at the first character it cannot use, so *end is nonzero for "12px". An empty
    // value leaves end on the terminator and needs its own test.
    if (value.empty() || *end)
        throw ChartError(E_INVALIDARG, "Design entry " + key + ": \"" + value + "\" is not a number");
    return d;
}

long ParseLong(const std::string& key, const std::string& value)
{
    char* end = nullptr;
    const long n = strtol(value.c_str(), &end, 10);
    if (value.empty() || *end)
        throw ChartError(E_INVALIDARG, "Design entry " + key + ": \"" + value + "\" is not a whole number");
    return n;
}

// "r,g,b" with each part 0 to 255.
COLORREF ParseColor(const std::string& key, const std::string& value)
{
    std::istringstream in(value);
    std::string part;
    int rgb[3];
    int n = 0;
    while (std::getline(in, part, ',')) {
        if (n == 3)
            break;
        const long c = ParseLong(key, Trim(part));
        if (c < 0 || c > 255)
            throw ChartError(E_INVALIDARG, "Design entry " + key + ": colour parts run from 0 to 255");
        rgb[n++] = int(c);
    }
    if (n != 3 || std::getline(in, part, ','))
        throw ChartError(E_INVALIDARG, "Design entry " + key + ": a colour is written r,g,b");
    return RGB(rgb[0], rgb[1], rgb[2]);
}

} // namespace

// The axis names must be set here because Axis finds an axis by them. No view is attached yet, so
// the Changed in SetSeriesCount reaches nobody.
ChartModel::ChartModel()
{
    m_axes[0].name = "X";
    m_axes[1].name = "Y";
    SetSeriesCount(1);
}

ChartAxis& ChartModel::Axis(const std::string& name)
{
    for (ChartAxis& axis : m_axes)
        if (EqualNoCase(axis.name, name))
            return axis;
    throw ChartError(DISP_E_BADINDEX, "The chart has no axis \"" + name + "\": its axes are \"X\" and \"Y\"");
}

void ChartModel::SetSeriesCount(long count)
{
    if (count < 0 || count > kMaxSeries)
        throw ChartError(E_INVALIDARG, "A chart holds 0 to " + std::to_string(kMaxSeries) + " series, not " +
                                           std::to_string(count));
    // Read before the resize, which may leave no first series. Added series take this count, so
    // series that share one point count go on sharing it.
    const std::size_t points = m_series.empty() ? 0 : m_series.front().x.size();
    const std::size_t old = m_series.size();
    m_series.resize(std::size_t(count));
    static const COLORREF kColors[] = { RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0), RGB(200, 0, 200), RGB(0, 160, 160),
                                        RGB(160, 120, 0) };
    // Only added series are filled; the others keep their data and style. The colours repeat after
    // six, so the seventh series, i = 6, is red again. New points hold the missing value until
    // they are written.
    for (std::size_t i = old; i < m_series.size(); ++i) {
        m_series[i].color = kColors[i % 6];
        m_series[i].x.assign(points, m_hole);
        m_series[i].y.assign(points, m_hole);
    }
    Changed();
}

void ChartModel::CheckSeries(long series) const
{
    if (series < 1 || series > SeriesCount())
        throw ChartError(DISP_E_BADINDEX, "Series " + std::to_string(series) + " does not exist: the chart has " +
                                              std::to_string(SeriesCount()) + " series, counted from 1");
}

void ChartModel::CheckPoint(long series, long point)
{
    CheckSeries(series);
    const long count = PointCount(series);
    if (point < 1 || point > count)
        throw ChartError(DISP_E_BADINDEX, "Point " + std::to_string(point) + " of series " + std::to_string(series) +
                                              " does not exist: the series has " + std::to_string(count) +
                                              " points, counted from 1");
}

ChartSeries& ChartModel::Series(long series)
{
    CheckSeries(series);
    return m_series[std::size_t(series - 1)];
}

long ChartModel::PointCount(long series)
{
    return long(Series(series).x.size());
}

void ChartModel::SetPointCount(long series, long count)
{
    CheckSeries(series);
    if (count < 0 || count > kMaxPoints)
        throw ChartError(E_INVALIDARG, "A series holds 0 to " + std::to_string(kMaxPoints) + " points, not " +
                                           std::to_string(count));
    // Array layout: all series share one point count; general layout: each has its own.
    for (long s = 1; s <= SeriesCount(); ++s) {
        if (m_layout != 1 && s != series)
            continue;
        ChartSeries& data = m_series[std::size_t(s - 1)];
        // Growing pads with the current missing value, so the new points count as holes; shrinking
        // drops the tail.
        data.x.resize(std::size_t(count), m_hole);
        data.y.resize(std::size_t(count), m_hole);
    }
    Changed();
}

double& ChartModel::PointX(long series, long point)
{
    CheckPoint(series, point);
    return m_series[std::size_t(series - 1)].x[std::size_t(point - 1)];
}

double& ChartModel::PointY(long series, long point)
{
    CheckPoint(series, point);
    return m_series[std::size_t(series - 1)].y[std::size_t(point - 1)];
}

// Sets the rule for later SetPointCount calls only. Series with 5 and 8 points keep those counts
// after a switch to layout 1, until the next count is set.
void ChartModel::SetLayout(long layout)
{
    if (layout != 1 && layout != 2)
        throw ChartError(E_INVALIDARG, "The data layout is 1 (array) or 2 (general), not " + std::to_string(layout));
    m_layout = layout;
}

unsigned ChartModel::AddLabel()
{
    ChartLabel label;
    // Ids count up and RemoveAllLabels does not restart them, so an id still held by a caller does
    // not pass to a newer label.
    label.id = m_nextLabelId++;
    m_labels.push_back(label);
    Changed();
    return label.id;
}

unsigned ChartModel::LabelByIndex(long index) const
{
    if (index < 1 || index > LabelCount())
        throw ChartError(DISP_E_BADINDEX, "Label " + std::to_string(index) + " does not exist: the chart has " +
                                              std::to_string(LabelCount()) + " labels, counted from 1");
    return m_labels[std::size_t(index - 1)].id;
}

// Case matters here, unlike in Axis; if labels share a name, the earliest added wins.
unsigned ChartModel::LabelByName(const std::string& name) const
{
    for (const ChartLabel& label : m_labels)
        if (label.name == name)
            return label.id;
    throw ChartError(DISP_E_BADINDEX, "The chart has no label named \"" + name + "\"");
}

ChartLabel& ChartModel::Label(unsigned id)
{
    for (ChartLabel& label : m_labels)
        if (label.id == id)
            return label;
    throw ChartError(E_FAIL, "The label has been removed from the chart");
}

void ChartModel::RemoveAllLabels()
{
    m_labels.clear();
    Changed();
}

void ChartModel::SetBatched(bool batched)
{
    // m_batched is updated before Changed, so a view that asks Batched() finds the batch closed.
    // It is a flag, not a count: one false ends the batch however many trues came before, and a
    // false with no batch open notifies nobody.
    const bool ending = m_batched && !batched;
    m_batched = batched;
    if (ending)
        Changed();
}

void ChartModel::Changed()
{
    if (m_view)
        m_view->ModelChanged();
}

void ChartModel::LoadDesign(const std::string& text)
{
    std::string entry;
    // Runs one step past the end, where a made-up '\n' flushes a last entry that has no newline of
    // its own.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\n';
        if (c != '\n' && c != ';' && c != '\0') {
            entry += c;
            continue;
        }
        entry = Trim(entry);
        if (!entry.empty() && entry[0] != '#') {
            // Splits at the first '=', so a title may contain '=' but not ';', which has already
            // ended the entry.
            const auto eq = entry.find('=');
            if (eq == std::string::npos)
                throw ChartError(E_INVALIDARG, "Design entry \"" + entry + "\" has no '='");
            // Entries take effect one by one in text order. MissingValue has to precede Points if
            // the new points are to be filled with it.
            ApplyDesignKey(Trim(entry.substr(0, eq)), Trim(entry.substr(eq + 1)));
        }
        entry.clear();
        if (c == '\0')
            break;
    }
}

void ChartModel::ApplyDesignKey(const std::string& key, const std::string& value)
{
    const auto dot = key.find('.');
    const std::string head = key.substr(0, dot);
    const std::string field = dot == std::string::npos ? std::string() : key.substr(dot + 1);
    if (dot == std::string::npos) {
        if (EqualNoCase(key, "Series"))
            SetSeriesCount(ParseLong(key, value));
        else if (EqualNoCase(key, "Points")) {
            // SetPointCount resizes every series only under layout 1, so the layout is switched
            // for this call and then put back. Series 1 must exist: "Points" after "Series=0" is
            // refused.
            const long layout = m_layout;
            m_layout = 1;
            SetPointCount(1, ParseLong(key, value));
            m_layout = layout;
        }
        else if (EqualNoCase(key, "Layout"))
            SetLayout(ParseLong(key, value));
        else if (EqualNoCase(key, "MissingValue"))
            m_hole = ParseDouble(key, value);
        else
            throw ChartError(E_INVALIDARG, "Unknown design entry \"" + key + "\"");
        return;
    }
    if (EqualNoCase(head, "X") || EqualNoCase(head, "Y")) {
        ChartAxis& axis = Axis(head);
        if (EqualNoCase(field, "Title"))
            axis.title = value;
        else if (EqualNoCase(field, "Min") || EqualNoCase(field, "Max")) {
            const double bound = ParseDouble(key, value);
            // strtod also reads "inf" and "nan", which would leave the axis without a usable
            // range.
            if (!std::isfinite(bound))
                throw ChartError(E_INVALIDARG, "Design entry " + key + ": an axis bound must be a finite number");
            (EqualNoCase(field, "Min") ? axis.min : axis.max) = bound;
        }
        else
            throw ChartError(E_INVALIDARG, "Unknown design entry \"" + key + "\"");
        return;
    }
    if (head.size() > 6 && EqualNoCase(head.substr(0, 6), "Series")) {
        // "SeriesN" or "SeriesN-M": one series or a run of them.
        const std::string range = head.substr(6);
        const auto dash = range.find('-');
        // For "Series2-4" the range is "2-4" and dash is 1, giving first 2 and last 4. "Series2"
        // has no dash, so both are 2.
        const long first = ParseLong(key, range.substr(0, dash));
        const long last = dash == std::string::npos ? first : ParseLong(key, range.substr(dash + 1));
        for (long s = first; s <= last; ++s) {
            // The lookup refuses a number above the series count, so a Series entry has to come
            // before the styles of the series it adds.
            ChartSeries& series = Series(s);
            if (EqualNoCase(field, "Color"))
                series.color = ParseColor(key, value);
            else if (EqualNoCase(field, "Pattern"))
                series.pattern = ParseLong(key, value);
            else if (EqualNoCase(field, "Width"))
                series.width = ParseLong(key, value);
            else if (EqualNoCase(field, "Symbol"))
                series.symbol = ParseLong(key, value);
            else if (EqualNoCase(field, "SymbolColor"))
                series.symbolColor = ParseColor(key, value);
            else if (EqualNoCase(field, "SymbolSize"))
                series.symbolSize = ParseLong(key, value);
            else
                throw ChartError(E_INVALIDARG, "Unknown design entry \"" + key + "\"");
        }
        return;
    }
    throw ChartError(E_INVALIDARG, "Unknown design entry \"" + key + "\"");
}

} // namespace chart
