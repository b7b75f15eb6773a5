// The chart's sub-objects, each a thin view onto the shared model: plot area and axes, series
// groups with their data and styles, and the label list with its labels.
#pragma once

#include "ChartObject.h"

#include <functional>

namespace chart {

// Small value objects reached through an accessor into the model.
class CChartText : public CChartObject<IChartText>
{
public:
    // The accessor hands back a reference, so the string it finds must live on in the model; a
    // function returning a reference to a local copy would leave it dangling.
    CChartText(ChartModelPtr model, std::function<std::string&()> text) : CChartObject(std::move(model)), m_text(std::move(text)) {}
    HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override;
    HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override;

private:
    // Keeps the way to find the string, not the string itself, so the same class can serve
    // different text fields. Anything the function captures must stay valid as long as this
    // object, which a COM client may hold after releasing its parent.
    std::function<std::string&()> m_text;
};

// The numeric twin of CChartText: since the accessor yields a double&, reading and writing can go
// through the same function.
class CChartValue : public CChartObject<IChartValue>
{
public:
    CChartValue(ChartModelPtr model, std::function<double&()> value) : CChartObject(std::move(model)), m_value(std::move(value)) {}
    HRESULT STDMETHODCALLTYPE get_Value(double* value) override;
    HRESULT STDMETHODCALLTYPE put_Value(double value) override;

private:
    std::function<double&()> m_value;
};

// Read-only, unlike CChartValue: the accessor returns a long by value, so it can deliver a
// computed result such as right minus left, and there is nothing to assign through.
class CChartCoord : public CChartObject<IChartCoord>
{
public:
    CChartCoord(ChartModelPtr model, std::function<long()> value) : CChartObject(std::move(model)), m_value(std::move(value)) {}
    HRESULT STDMETHODCALLTYPE get_Value(long* value) override;

private:
    std::function<long()> m_value;
};

class CChartPlotArea : public CChartObject<IChartPlotArea>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Axes(IChartAxes** axes) override;
};

class CChartAxes : public CChartObject<IChartAxes>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Count(long* count) override;
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT name, IChartAxis** axis) override;
};

// Identifies its axis by an own copy of the name rather than by a pointer into the model.
class CChartAxis : public CChartObject<IChartAxis>
{
public:
    CChartAxis(ChartModelPtr model, std::string name) : CChartObject(std::move(model)), m_name(std::move(name)) {}
    HRESULT STDMETHODCALLTYPE get_Title(IChartText** title) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    // The renderer sorts an axis's min and max before it computes ticks, so a range given
    // backwards still gets a grid.
    HRESULT STDMETHODCALLTYPE get_Min(IChartValue** value) override;
    HRESULT STDMETHODCALLTYPE get_Max(IChartValue** value) override;
    HRESULT STDMETHODCALLTYPE get_AltMin(IChartValue** value) override;
    HRESULT STDMETHODCALLTYPE get_AltMax(IChartValue** value) override;

private:
    // The flag tells which end of the range is wanted, so one routine can serve getters for both
    // ends.
    HRESULT Bound(IChartValue** value, bool max);
    std::string m_name;
};

class CChartSeriesGroups : public CChartObject<IChartSeriesGroups>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Count(long* count) override;
    HRESULT STDMETHODCALLTYPE get_Item(long index, IChartSeriesGroup** group) override;
};

// Holds no group number, so two group objects made on the same model stand for the same data.
class CChartSeriesGroup : public CChartObject<IChartSeriesGroup>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Data(IChartData** data) override;
    HRESULT STDMETHODCALLTYPE get_Styles(IChartStyles** styles) override;
    HRESULT STDMETHODCALLTYPE PixelToData(long x, long y, double* dataX, double* dataY) override;
    // Pixels are whole numbers, so a value sent through here and back through PixelToData can
    // return slightly changed.
    HRESULT STDMETHODCALLTYPE DataToPixel(double dataX, double dataY, long* x, long* y) override;
    HRESULT STDMETHODCALLTYPE PickNearestPoint(long x, long y, long focus, long* series, long* point, long* distance) override;
};

class CChartData : public CChartObject<IChartData>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_DataMode(long* layout) override;
    HRESULT STDMETHODCALLTYPE put_DataMode(long layout) override;
    HRESULT STDMETHODCALLTYPE get_SeriesCount(long* count) override;
    HRESULT STDMETHODCALLTYPE put_SeriesCount(long count) override;
    // A point that the model reports as a hole gets no symbol in the renderer and splits the
    // series line in two.
    HRESULT STDMETHODCALLTYPE get_MissingValue(double* value) override;
    HRESULT STDMETHODCALLTYPE put_MissingValue(double value) override;
    HRESULT STDMETHODCALLTYPE get_PointCount(long series, long* count) override;
    // The renderer loops over the size of a series' x array and reads y at the same index, so y
    // must never be shorter than x.
    HRESULT STDMETHODCALLTYPE put_PointCount(long series, long count) override;
    HRESULT STDMETHODCALLTYPE get_X(long series, long point, double* value) override;
    HRESULT STDMETHODCALLTYPE put_X(long series, long point, double value) override;
    HRESULT STDMETHODCALLTYPE get_Y(long series, long point, double* value) override;
    HRESULT STDMETHODCALLTYPE put_Y(long series, long point, double value) override;
};

class CChartStyles : public CChartObject<IChartStyles>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Count(long* count) override;
    HRESULT STDMETHODCALLTYPE get_Item(long series, IChartStyle** style) override;
};

// Stores a series number instead of a pointer to the series, so resizing the series list leaves no
// dangling pointer here. The object can, however, outlive the series that its number names.
class CChartStyle : public CChartObject<IChartStyle>
{
public:
    CChartStyle(ChartModelPtr model, long series) : CChartObject(std::move(model)), m_series(series) {}
    HRESULT STDMETHODCALLTYPE get_Line(IChartLine** line) override;
    HRESULT STDMETHODCALLTYPE get_Symbol(IChartSymbol** symbol) override;

private:
    long m_series;
};

class CChartLine : public CChartObject<IChartLine>
{
public:
    CChartLine(ChartModelPtr model, long series) : CChartObject(std::move(model)), m_series(series) {}
    HRESULT STDMETHODCALLTYPE get_Pattern(long* pattern) override;
    // MakePen in the renderer knows patterns 0 to 5, where 0 draws no line and a number outside
    // that range comes out solid.
    HRESULT STDMETHODCALLTYPE put_Pattern(long pattern) override;
    HRESULT STDMETHODCALLTYPE get_Color(OLE_COLOR* color) override;
    HRESULT STDMETHODCALLTYPE put_Color(OLE_COLOR color) override;
    HRESULT STDMETHODCALLTYPE get_Width(long* width) override;
    HRESULT STDMETHODCALLTYPE put_Width(long width) override;

private:
    long m_series;
};

class CChartSymbol : public CChartObject<IChartSymbol>
{
public:
    CChartSymbol(ChartModelPtr model, long series) : CChartObject(std::move(model)), m_series(series) {}
    HRESULT STDMETHODCALLTYPE get_Shape(long* shape) override;
    // DrawSymbol has figures for 1 to 5. The renderer skips symbols altogether for 0 and draws
    // nothing for other numbers.
    HRESULT STDMETHODCALLTYPE put_Shape(long shape) override;
    HRESULT STDMETHODCALLTYPE get_Color(OLE_COLOR* color) override;
    HRESULT STDMETHODCALLTYPE put_Color(OLE_COLOR color) override;
    HRESULT STDMETHODCALLTYPE get_Size(long* size) override;
    // The renderer works from half the size in whole pixels, at least 1, so sizes 6 and 7 look the
    // same.
    HRESULT STDMETHODCALLTYPE put_Size(long size) override;

private:
    long m_series;
};

class CChartLabelList : public CChartObject<IChartLabelList>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Count(long* count) override;
    HRESULT STDMETHODCALLTYPE Add(IChartLabel** label) override;
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IChartLabel** label) override;
    // Label objects still held by a client, and their fill, border, anchor and bounds objects,
    // keep their id afterwards, as they store only the number.
    HRESULT STDMETHODCALLTYPE RemoveAll() override;
};

// Refers to its label by id; the objects for border, fill, anchor point and bounds are built from
// an id in the same way and need no link back to this one.
class CChartLabelObject : public CChartObject<IChartLabel>
{
public:
    CChartLabelObject(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_Border(IChartBorder** border) override;
    HRESULT STDMETHODCALLTYPE get_Fill(IChartFill** interior) override;
    HRESULT STDMETHODCALLTYPE get_Text(IChartText** text) override;
    HRESULT STDMETHODCALLTYPE get_AnchorPoint(IChartAnchorPoint** index) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
    HRESULT STDMETHODCALLTYPE get_Shown(VARIANT_BOOL* shown) override;
    HRESULT STDMETHODCALLTYPE put_Shown(VARIANT_BOOL shown) override;
    HRESULT STDMETHODCALLTYPE get_LeaderLine(VARIANT_BOOL* connected) override;
    HRESULT STDMETHODCALLTYPE put_LeaderLine(VARIANT_BOOL connected) override;
    HRESULT STDMETHODCALLTYPE get_AttachMode(long* method) override;
    // In the renderer, attach value 3 keeps the point's x but moves the anchor to the top edge of
    // the plot; other values leave it on the point.
    HRESULT STDMETHODCALLTYPE put_AttachMode(long method) override;
    HRESULT STDMETHODCALLTYPE get_Position(long* anchor) override;
    // The codes the layout knows are 16 to 18 above, 32 to 34 below, 2 right and 4 left; another
    // value centres the label on its anchor.
    HRESULT STDMETHODCALLTYPE put_Position(long anchor) override;
    HRESULT STDMETHODCALLTYPE get_Offset(long* offset) override;
    // The layout uses the offset as a gap in pixels between anchor and label, and ignores it for a
    // centred label.
    HRESULT STDMETHODCALLTYPE put_Offset(long offset) override;
    HRESULT STDMETHODCALLTYPE get_Bounds(IChartBounds** bounds) override;

private:
    // Looks the label up anew on each call; a cached reference could dangle once labels are added
    // or removed.
    ChartLabel& Label() { return m_model->Label(m_id); }
    unsigned m_id;
};

class CChartFill : public CChartObject<IChartFill>
{
public:
    CChartFill(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_FillColor(OLE_COLOR* color) override;
    HRESULT STDMETHODCALLTYPE put_FillColor(OLE_COLOR color) override;

private:
    unsigned m_id;
};

class CChartBorder : public CChartObject<IChartBorder>
{
public:
    CChartBorder(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_Width(long* width) override;
    // The width counts only while the border type is not 0: otherwise the renderer neither draws a
    // frame nor reserves space for one.
    HRESULT STDMETHODCALLTYPE put_Width(long width) override;
    HRESULT STDMETHODCALLTYPE get_Type(long* type) override;
    // For the renderer, 0 means no frame, and 6 adds a light inner edge to the black one.
    HRESULT STDMETHODCALLTYPE put_Type(long type) override;

private:
    unsigned m_id;
};

// The renderer counts a label's series and point from 1. If either is out of range, or the point
// is a hole, the layout gives the label no place.
class CChartAnchorPoint : public CChartObject<IChartAnchorPoint>
{
public:
    CChartAnchorPoint(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_Series(long* series) override;
    HRESULT STDMETHODCALLTYPE put_Series(long series) override;
    HRESULT STDMETHODCALLTYPE get_Point(long* point) override;
    HRESULT STDMETHODCALLTYPE put_Point(long point) override;
    HRESULT STDMETHODCALLTYPE get_Group(long* group) override;
    HRESULT STDMETHODCALLTYPE put_Group(long group) override;

private:
    unsigned m_id;
};

// LayOutLabels recomputes the label rectangle from scratch, so values read before a new layout
// describe the previous one.
class CChartBounds : public CChartObject<IChartBounds>
{
public:
    CChartBounds(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_Left(IChartCoord** left) override;
    HRESULT STDMETHODCALLTYPE get_Top(IChartCoord** top) override;
    HRESULT STDMETHODCALLTYPE get_Width(IChartCoord** width) override;
    HRESULT STDMETHODCALLTYPE get_Height(IChartCoord** height) override;

private:
    HRESULT Part(IChartCoord** out, int part);
    unsigned m_id;
};

} // namespace chart
