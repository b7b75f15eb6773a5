/*
 * Serves the chart's COM property tree: plot area to axes, series group to data and styles, label
 * list to the parts of a label. The objects reach into the shared model anew on each call, by a
 * name, series number, label id or accessor, so they show current values and fail once their
 * target is gone. Getters write through Out, and a setter that uses Assign notifies the view only
 * on a change. Run turns a thrown ChartError into a status, so throwing checks belong inside it.
 */
#include "ChartObjects.h"

#include "ChartGeometry.h"

#include <cmath>

namespace chart {

namespace {

// T is deduced from both arguments and must agree, which is why callers write 2L or cast to
// OLE_COLOR. The throw needs a surrounding Run.
template <class T>
void Out(T* out, T value)
{
    if (!out)
        throw ChartError(E_POINTER, "A required argument is missing");
    *out = value;
}

// The high bit marks a system colour whose index is in the low word: 0x8000000F asks GetSysColor
// for entry 15. Otherwise the low 24 bits are the colour, so 0x000000FF is red. Setters store the
// resolved colour, so reading the property back does not return the index.
COLORREF ToColor(OLE_COLOR color)
{
    return (color & 0x80000000u) ? GetSysColor(int(color & 0xFFFF)) : COLORREF(color & 0xFFFFFF);
}

// The mapping of the plot as it is drawn now (a default size while the control has no window).
ChartGeometry GeometryOf(ChartModel& model)
{
    RECT plot = { 48, 14, 304, 162 };
    if (model.View())
        plot = model.View()->PlotRect();
    // Built for each call, so it uses the axis ranges and plot rectangle of the moment and must
    // not be kept.
    return ChartGeometry(model, plot);
}

// Sets a value of the model and repaints when it changed.
template <class T>
void Assign(ChartModel& model, T& field, const T& value)
{
    // Writing the value already held costs no repaint. A NaN differs from itself, so storing one
    // notifies each time.
    if (field == value)
        return;
    field = value;
    model.Changed();
}

} // namespace

// m_text finds its string on each call, so one class serves axis titles and label texts, and a
// text whose label was removed fails with E_FAIL.
HRESULT CChartText::get_Text(BSTR* text)
{
    return Run([&] { Out(text, ToBstr(m_text())); });
}

HRESULT CChartText::put_Text(BSTR text)
{
    return Run([&] { Assign(*m_model, m_text(), FromBstr(text)); });
}

HRESULT CChartValue::get_Value(double* value)
{
    return Run([&] { Out(value, m_value()); });
}

HRESULT CChartValue::put_Value(double value)
{
    return Run([&] {
        if (!std::isfinite(value))
            throw ChartError(E_INVALIDARG, "An axis bound must be a finite number");
        Assign(*m_model, m_value(), value);
    });
}

HRESULT CChartCoord::get_Value(long* value)
{
    return Run([&] { Out(value, m_value()); });
}

HRESULT CChartPlotArea::get_Axes(IChartAxes** axes)
{
    return Make<CChartAxes>(axes);
}

HRESULT CChartAxes::get_Count(long* count)
{
    return Run([&] { Out(count, 2L); });
}

HRESULT CChartAxes::get_Item(VARIANT name, IChartAxis** axis)
{
    return Run([&] {
        VARIANT text;
        VariantInit(&text);
        // Any convertible type is accepted, but the number 1 becomes "1", which Axis then refuses
        // as unknown.
        if (FAILED(VariantChangeType(&text, &name, 0, VT_BSTR)))
            throw ChartError(DISP_E_TYPEMISMATCH, "An axis is named by a text (\"X\" or \"Y\")");
        const std::string key = FromBstr(V_BSTR(&text));
        // Cleared before Axis can throw, so that a wrong name does not leak the converted string.
        VariantClear(&text);
        // Keeps the model's spelling: asking for "x" gives an axis object named "X".
        const std::string found = m_model->Axis(key).name;
        if (!axis)
            throw ChartError(E_POINTER, "A required argument is missing");
        *axis = new CChartAxis(m_model, found);
    });
}

// The accessor captures the name by value because the axis object may be released while the text
// object lives on. A raw model pointer will do, since Make hands the new object the shared model
// as well.
HRESULT CChartAxis::get_Title(IChartText** title)
{
    ChartModel* model = m_model.get();
    const std::string name = m_name;
    return Make<CChartText>(title, [model, name]() -> std::string& { return model->Axis(name).title; });
}

HRESULT CChartAxis::get_Name(BSTR* name)
{
    return Run([&] { Out(name, ToBstr(m_name)); });
}

HRESULT CChartAxis::Bound(IChartValue** value, bool max)
{
    ChartModel* model = m_model.get();
    const std::string name = m_name;
    // Returning double& lets put_Value write into the axis itself; a plain double would be a copy.
    return Make<CChartValue>(value, [model, name, max]() -> double& {
        ChartAxis& axis = model->Axis(name);
        return max ? axis.max : axis.min;
    });
}

// Both pairs are the axis range: the second pair is the same minimum and maximum.
HRESULT CChartAxis::get_Min(IChartValue** value) { return Bound(value, false); }
HRESULT CChartAxis::get_Max(IChartValue** value) { return Bound(value, true); }
HRESULT CChartAxis::get_AltMin(IChartValue** value) { return Bound(value, false); }
HRESULT CChartAxis::get_AltMax(IChartValue** value) { return Bound(value, true); }

HRESULT CChartSeriesGroups::get_Count(long* count)
{
    return Run([&] { Out(count, 1L); });
}

HRESULT CChartSeriesGroups::get_Item(long index, IChartSeriesGroup** group)
{
    if (index != 1)
        return RaiseError(DISP_E_BADINDEX, "Series group " + std::to_string(index) + " does not exist: the chart has 1 group",
                          __uuidof(IChartSeriesGroups));
    return Make<CChartSeriesGroup>(group);
}

HRESULT CChartSeriesGroup::get_Data(IChartData** data)
{
    return Make<CChartData>(data);
}

HRESULT CChartSeriesGroup::get_Styles(IChartStyles** styles)
{
    return Make<CChartStyles>(styles);
}

HRESULT CChartSeriesGroup::PixelToData(long x, long y, double* dataX, double* dataY)
{
    return Run([&] {
        double dx = 0, dy = 0;
        GeometryOf(*m_model).ToData(x, y, dx, dy);
        Out(dataX, dx);
        Out(dataY, dy);
    });
}

HRESULT CChartSeriesGroup::DataToPixel(double dataX, double dataY, long* x, long* y)
{
    return Run([&] {
        const POINT p = GeometryOf(*m_model).ToPixel(dataX, dataY);
        Out(x, long(p.x));
        Out(y, long(p.y));
    });
}

HRESULT CChartSeriesGroup::PickNearestPoint(long x, long y, long focus, long* series, long* point, long* distance)
{
    return Run([&] {
        // PickResult starts with -1 in all three fields, so whatever Pick leaves unset reaches the
        // caller as -1.
        const PickResult pick = GeometryOf(*m_model).Pick(*m_model, x, y, focus);
        Out(series, pick.series);
        Out(point, pick.point);
        Out(distance, pick.distance);
    });
}

HRESULT CChartData::get_DataMode(long* layout)
{
    return Run([&] { Out(layout, m_model->Layout()); });
}

HRESULT CChartData::put_DataMode(long layout)
{
    return Run([&] { m_model->SetLayout(layout); });
}

HRESULT CChartData::get_SeriesCount(long* count)
{
    return Run([&] { Out(count, m_model->SeriesCount()); });
}

HRESULT CChartData::put_SeriesCount(long count)
{
    return Run([&] { m_model->SetSeriesCount(count); });
}

HRESULT CChartData::get_MissingValue(double* value)
{
    return Run([&] { Out(value, m_model->MissingValue()); });
}

HRESULT CChartData::put_MissingValue(double value)
{
    return Run([&] {
        // SetHoleValue tells nobody, hence the explicit Changed. Stored points are not rewritten;
        // IsHole compares them with the new value from now on.
        m_model->SetHoleValue(value);
        m_model->Changed();
    });
}

HRESULT CChartData::get_PointCount(long series, long* count)
{
    return Run([&] { Out(count, m_model->PointCount(series)); });
}

HRESULT CChartData::put_PointCount(long series, long count)
{
    return Run([&] { m_model->SetPointCount(series, count); });
}

HRESULT CChartData::get_X(long series, long point, double* value)
{
    return Run([&] { Out(value, m_model->PointX(series, point)); });
}

HRESULT CChartData::put_X(long series, long point, double value)
{
    // PointX checks both numbers before Assign runs, so a bad index changes nothing. Each
    // differing value notifies the view, so 1000 new values mean 1000 notifications; an open batch
    // lets the view hold back its repaints.
    return Run([&] { Assign(*m_model, m_model->PointX(series, point), value); });
}

HRESULT CChartData::get_Y(long series, long point, double* value)
{
    return Run([&] { Out(value, m_model->PointY(series, point)); });
}

HRESULT CChartData::put_Y(long series, long point, double value)
{
    return Run([&] { Assign(*m_model, m_model->PointY(series, point), value); });
}

HRESULT CChartStyles::get_Count(long* count)
{
    return Run([&] { Out(count, m_model->SeriesCount()); });
}

HRESULT CChartStyles::get_Item(long series, IChartStyle** style)
{
    return Run([&] {
        // Called for its check alone, so a wrong number is refused here and not at the first use
        // of the style. The style keeps the number: if the series count later falls below it, its
        // line and symbol calls fail with DISP_E_BADINDEX.
        m_model->Series(series);
        if (!style)
            throw ChartError(E_POINTER, "A required argument is missing");
        *style = new CChartStyle(m_model, series);
    });
}

HRESULT CChartStyle::get_Line(IChartLine** line)
{
    return Make<CChartLine>(line, m_series);
}

HRESULT CChartStyle::get_Symbol(IChartSymbol** symbol)
{
    return Make<CChartSymbol>(symbol, m_series);
}

HRESULT CChartLine::get_Pattern(long* pattern)
{
    return Run([&] { Out(pattern, m_model->Series(m_series).pattern); });
}

HRESULT CChartLine::put_Pattern(long pattern)
{
    return Run([&] {
        if (pattern < 0 || pattern > 5)
            throw ChartError(E_INVALIDARG, "Line patterns run from 0 (none) to 5, not " + std::to_string(pattern));
        Assign(*m_model, m_model->Series(m_series).pattern, pattern);
    });
}

HRESULT CChartLine::get_Color(OLE_COLOR* color)
{
    return Run([&] { Out(color, OLE_COLOR(m_model->Series(m_series).color)); });
}

HRESULT CChartLine::put_Color(OLE_COLOR color)
{
    return Run([&] { Assign(*m_model, m_model->Series(m_series).color, ToColor(color)); });
}

HRESULT CChartLine::get_Width(long* width)
{
    return Run([&] { Out(width, m_model->Series(m_series).width); });
}

HRESULT CChartLine::put_Width(long width)
{
    return Run([&] {
        // Width 0 is refused; a line is hidden with pattern 0 instead.
        if (width < 1 || width > 20)
            throw ChartError(E_INVALIDARG, "Line widths run from 1 to 20 pixels, not " + std::to_string(width));
        Assign(*m_model, m_model->Series(m_series).width, width);
    });
}

HRESULT CChartSymbol::get_Shape(long* shape)
{
    return Run([&] { Out(shape, m_model->Series(m_series).symbol); });
}

HRESULT CChartSymbol::put_Shape(long shape)
{
    return Run([&] {
        if (shape < 0 || shape > 5)
            throw ChartError(E_INVALIDARG, "Symbol shapes run from 0 (none) to 5, not " + std::to_string(shape));
        Assign(*m_model, m_model->Series(m_series).symbol, shape);
    });
}

HRESULT CChartSymbol::get_Color(OLE_COLOR* color)
{
    // SymbolColor() gives the line's colour while the symbol has none of its own, so CLR_INVALID
    // is not passed to the caller.
    return Run([&] { Out(color, OLE_COLOR(m_model->Series(m_series).SymbolColor())); });
}

HRESULT CChartSymbol::put_Color(OLE_COLOR color)
{
    // The first put ends the tie to the line's colour, even if the colour is the same. ToColor
    // yields at most 24 bits, so no value passed here can restore CLR_INVALID.
    return Run([&] { Assign(*m_model, m_model->Series(m_series).symbolColor, ToColor(color)); });
}

HRESULT CChartSymbol::get_Size(long* size)
{
    return Run([&] { Out(size, m_model->Series(m_series).symbolSize); });
}

HRESULT CChartSymbol::put_Size(long size)
{
    return Run([&] {
        if (size < 1 || size > 30)
            throw ChartError(E_INVALIDARG, "Symbol sizes run from 1 to 30 pixels, not " + std::to_string(size));
        Assign(*m_model, m_model->Series(m_series).symbolSize, size);
    });
}

HRESULT CChartLabelList::get_Count(long* count)
{
    return Run([&] { Out(count, m_model->LabelCount()); });
}

HRESULT CChartLabelList::Add(IChartLabel** label)
{
    return Run([&] {
        // Checked before AddLabel, because a label added first would stay in the chart with no
        // object handed out for it. The new label is hidden until put_Shown.
        if (!label)
            throw ChartError(E_POINTER, "A required argument is missing");
        *label = new CChartLabelObject(m_model, m_model->AddLabel());
    });
}

HRESULT CChartLabelList::get_Item(VARIANT index, IChartLabel** label)
{
    return Run([&] {
        // Script callers may pass a variable as a reference to a VARIANT; unwrapping it lets the
        // type tests below see the real value.
        VARIANT* v = V_VT(&index) == (VT_VARIANT | VT_BYREF) ? V_VARIANTREF(&index) : &index;
        unsigned id = 0;
        // A text is taken as a name even if it holds digits: "2" looks for a label with that name,
        // while the number 2, or 2.0 after conversion, takes the second label.
        if (V_VT(v) == VT_BSTR || V_VT(v) == (VT_BSTR | VT_BYREF)) {
            id = m_model->LabelByName(FromBstr(V_VT(v) == VT_BSTR ? V_BSTR(v) : *V_BSTRREF(v)));
        } else {
            VARIANT number;
            VariantInit(&number);
            if (FAILED(VariantChangeType(&number, v, 0, VT_I4)))
                throw ChartError(DISP_E_TYPEMISMATCH, "A label is named by its number (from 1) or its name");
            id = m_model->LabelByIndex(V_I4(&number));
        }
        if (!label)
            throw ChartError(E_POINTER, "A required argument is missing");
        *label = new CChartLabelObject(m_model, id);
    });
}

// Fill, border and anchor objects of a removed label keep its id, which new labels do not take
// over, so their calls fail with E_FAIL.
HRESULT CChartLabelList::RemoveAll()
{
    return Run([&] { m_model->RemoveAllLabels(); });
}

HRESULT CChartLabelObject::get_Border(IChartBorder** border)
{
    // Label() is called only to refuse a removed label now; its result is dropped. Make has a Run
    // of its own, so hr carries this first status past it.
    const HRESULT hr = Run([&] { Label(); });
    return FAILED(hr) ? hr : Make<CChartBorder>(border, m_id);
}

HRESULT CChartLabelObject::get_Fill(IChartFill** interior)
{
    const HRESULT hr = Run([&] { Label(); });
    return FAILED(hr) ? hr : Make<CChartFill>(interior, m_id);
}

HRESULT CChartLabelObject::get_Text(IChartText** text)
{
    ChartModel* model = m_model.get();
    const unsigned id = m_id;
    const HRESULT hr = Run([&] { Label(); });
    // Captures the id and looks the label up on each use, because adding labels can move the
    // storage of m_labels and leave a kept reference dangling.
    return FAILED(hr) ? hr : Make<CChartText>(text, [model, id]() -> std::string& { return model->Label(id).text; });
}

HRESULT CChartLabelObject::get_AnchorPoint(IChartAnchorPoint** index)
{
    const HRESULT hr = Run([&] { Label(); });
    return FAILED(hr) ? hr : Make<CChartAnchorPoint>(index, m_id);
}

HRESULT CChartLabelObject::get_Name(BSTR* name)
{
    return Run([&] { Out(name, ToBstr(Label().name)); });
}

HRESULT CChartLabelObject::put_Name(BSTR name)
{
    // Set directly, without notifying the view. Duplicates are accepted, and LabelByName then
    // returns the first.
    return Run([&] { Label().name = FromBstr(name); });
}

HRESULT CChartLabelObject::get_Shown(VARIANT_BOOL* shown)
{
    // VARIANT_TRUE is -1, not 1, hence the mapping from bool; the cast gives Out matching types.
    return Run([&] { Out(shown, VARIANT_BOOL(Label().shown ? VARIANT_TRUE : VARIANT_FALSE)); });
}

HRESULT CChartLabelObject::put_Shown(VARIANT_BOOL shown)
{
    // Comparing with VARIANT_FALSE takes 1 and -1 alike as true, so Assign sees no change between
    // them.
    return Run([&] { Assign(*m_model, Label().shown, shown != VARIANT_FALSE); });
}

HRESULT CChartLabelObject::get_LeaderLine(VARIANT_BOOL* connected)
{
    return Run([&] { Out(connected, VARIANT_BOOL(Label().connected ? VARIANT_TRUE : VARIANT_FALSE)); });
}

HRESULT CChartLabelObject::put_LeaderLine(VARIANT_BOOL connected)
{
    return Run([&] { Assign(*m_model, Label().connected, connected != VARIANT_FALSE); });
}

HRESULT CChartLabelObject::get_AttachMode(long* method)
{
    return Run([&] { Out(method, Label().attach); });
}

HRESULT CChartLabelObject::put_AttachMode(long method)
{
    return Run([&] {
        if (method != 2 && method != 3)
            throw ChartError(E_INVALIDARG, "A label is attached to a series point (2) or to a point's X (3), not " +
                                               std::to_string(method));
        Assign(*m_model, Label().attach, method);
    });
}

HRESULT CChartLabelObject::get_Position(long* anchor)
{
    return Run([&] { Out(anchor, Label().position); });
}

HRESULT CChartLabelObject::put_Position(long anchor)
{
    return Run([&] { Assign(*m_model, Label().position, anchor); });
}

HRESULT CChartLabelObject::get_Offset(long* offset)
{
    return Run([&] { Out(offset, Label().offset); });
}

HRESULT CChartLabelObject::put_Offset(long offset)
{
    return Run([&] {
        if (offset < 0 || offset > 1000)
            throw ChartError(E_INVALIDARG, "A label's offset runs from 0 to 1000 pixels, not " + std::to_string(offset));
        Assign(*m_model, Label().offset, offset);
    });
}

HRESULT CChartLabelObject::get_Bounds(IChartBounds** bounds)
{
    const HRESULT hr = Run([&] { Label(); });
    return FAILED(hr) ? hr : Make<CChartBounds>(bounds, m_id);
}

HRESULT CChartFill::get_FillColor(OLE_COLOR* color)
{
    return Run([&] { Out(color, OLE_COLOR(m_model->Label(m_id).fill)); });
}

HRESULT CChartFill::put_FillColor(OLE_COLOR color)
{
    return Run([&] { Assign(*m_model, m_model->Label(m_id).fill, ToColor(color)); });
}

HRESULT CChartBorder::get_Width(long* width)
{
    return Run([&] { Out(width, m_model->Label(m_id).borderWidth); });
}

HRESULT CChartBorder::put_Width(long width)
{
    return Run([&] {
        if (width < 0 || width > 10)
            throw ChartError(E_INVALIDARG, "Border widths run from 0 to 10 pixels, not " + std::to_string(width));
        Assign(*m_model, m_model->Label(m_id).borderWidth, width);
    });
}

HRESULT CChartBorder::get_Type(long* type)
{
    return Run([&] { Out(type, m_model->Label(m_id).border); });
}

HRESULT CChartBorder::put_Type(long type)
{
    return Run([&] {
        if (type < 0 || type > 9)
            throw ChartError(E_INVALIDARG, "Border types run from 0 (none) to 9, not " + std::to_string(type));
        Assign(*m_model, m_model->Label(m_id).border, type);
    });
}

HRESULT CChartAnchorPoint::get_Series(long* series)
{
    return Run([&] { Out(series, m_model->Label(m_id).series); });
}

HRESULT CChartAnchorPoint::put_Series(long series)
{
    // Stored as given, so an anchor can name a series before it has been added.
    return Run([&] { Assign(*m_model, m_model->Label(m_id).series, series); });
}

HRESULT CChartAnchorPoint::get_Point(long* point)
{
    return Run([&] { Out(point, m_model->Label(m_id).point); });
}

HRESULT CChartAnchorPoint::put_Point(long point)
{
    return Run([&] { Assign(*m_model, m_model->Label(m_id).point, point); });
}

HRESULT CChartAnchorPoint::get_Group(long* group)
{
    return Run([&] { Out(group, m_model->Label(m_id).group); });
}

HRESULT CChartAnchorPoint::put_Group(long group)
{
    return Run([&] { Assign(*m_model, m_model->Label(m_id).group, group); });
}

// Hands out a live coordinate, not a fixed number: the accessor runs at each read of its Value.
// part is 0 for left, 1 for top, 2 for width and anything else for height.
HRESULT CChartBounds::Part(IChartCoord** out, int part)
{
    ChartModel* model = m_model.get();
    const unsigned id = m_id;
    return Make<CChartCoord>(out, [model, id, part]() -> long {
        // Looked up first, so a removed label is refused before any layout work. The rectangle is
        // read only after LayOutLabels, so that it matches what is drawn now.
        ChartLabel& label = model->Label(id);
        if (model->View())
            model->View()->LayOutLabels();
        const RECT& r = label.bounds;
        switch (part) {
        case 0: return r.left;
        case 1: return r.top;
        // Bounds of 10, 20, 70, 45 give a width of 70 - 10 = 60 and a height of 45 - 20 = 25. A
        // label with kNoBounds gives 0 for both, and -32768 for left and top.
        case 2: return r.right - r.left;
        default: return r.bottom - r.top;
        }
    });
}

HRESULT CChartBounds::get_Left(IChartCoord** left) { return Part(left, 0); }
HRESULT CChartBounds::get_Top(IChartCoord** top) { return Part(top, 1); }
HRESULT CChartBounds::get_Width(IChartCoord** width) { return Part(width, 2); }
HRESULT CChartBounds::get_Height(IChartCoord** height) { return Part(height, 3); }

} // namespace chart
