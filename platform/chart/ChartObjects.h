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
    CChartText(ChartModelPtr model, std::function<std::string&()> text) : CChartObject(std::move(model)), m_text(std::move(text)) {}
    HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override;
    HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override;

private:
    std::function<std::string&()> m_text;
};

class CChartValue : public CChartObject<IChartValue>
{
public:
    CChartValue(ChartModelPtr model, std::function<double&()> value) : CChartObject(std::move(model)), m_value(std::move(value)) {}
    HRESULT STDMETHODCALLTYPE get_Value(double* value) override;
    HRESULT STDMETHODCALLTYPE put_Value(double value) override;

private:
    std::function<double&()> m_value;
};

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

class CChartAxis : public CChartObject<IChartAxis>
{
public:
    CChartAxis(ChartModelPtr model, std::string name) : CChartObject(std::move(model)), m_name(std::move(name)) {}
    HRESULT STDMETHODCALLTYPE get_Title(IChartText** title) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_Min(IChartValue** value) override;
    HRESULT STDMETHODCALLTYPE get_Max(IChartValue** value) override;
    HRESULT STDMETHODCALLTYPE get_DataMin(IChartValue** value) override;
    HRESULT STDMETHODCALLTYPE get_DataMax(IChartValue** value) override;

private:
    HRESULT Bound(IChartValue** value, bool max);
    std::string m_name;
};

class CChartGroups : public CChartObject<IChartGroups>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Count(long* count) override;
    HRESULT STDMETHODCALLTYPE get_Item(long index, IChartGroup** group) override;
};

class CChartGroup : public CChartObject<IChartGroup>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Data(IChartData** data) override;
    HRESULT STDMETHODCALLTYPE get_Styles(IChartStyles** styles) override;
    HRESULT STDMETHODCALLTYPE CoordToDataCoord(long x, long y, double* dataX, double* dataY) override;
    HRESULT STDMETHODCALLTYPE DataCoordToCoord(double dataX, double dataY, long* x, long* y) override;
    HRESULT STDMETHODCALLTYPE CoordToDataIndex(long x, long y, long focus, long* series, long* point, long* distance) override;
};

class CChartData : public CChartObject<IChartData>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Layout(long* layout) override;
    HRESULT STDMETHODCALLTYPE put_Layout(long layout) override;
    HRESULT STDMETHODCALLTYPE get_NumSeries(long* count) override;
    HRESULT STDMETHODCALLTYPE put_NumSeries(long count) override;
    HRESULT STDMETHODCALLTYPE get_HoleValue(double* value) override;
    HRESULT STDMETHODCALLTYPE put_HoleValue(double value) override;
    HRESULT STDMETHODCALLTYPE get_NumPoints(long series, long* count) override;
    HRESULT STDMETHODCALLTYPE put_NumPoints(long series, long count) override;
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
    HRESULT STDMETHODCALLTYPE put_Shape(long shape) override;
    HRESULT STDMETHODCALLTYPE get_Color(OLE_COLOR* color) override;
    HRESULT STDMETHODCALLTYPE put_Color(OLE_COLOR color) override;
    HRESULT STDMETHODCALLTYPE get_Size(long* size) override;
    HRESULT STDMETHODCALLTYPE put_Size(long size) override;

private:
    long m_series;
};

class CChartLabels : public CChartObject<IChartLabels>
{
public:
    using CChartObject::CChartObject;
    HRESULT STDMETHODCALLTYPE get_Count(long* count) override;
    HRESULT STDMETHODCALLTYPE Add(IChartLabel** label) override;
    HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IChartLabel** label) override;
    HRESULT STDMETHODCALLTYPE RemoveAll() override;
};

class CChartLabelObject : public CChartObject<IChartLabel>
{
public:
    CChartLabelObject(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_Border(IChartBorder** border) override;
    HRESULT STDMETHODCALLTYPE get_Interior(IChartInterior** interior) override;
    HRESULT STDMETHODCALLTYPE get_Text(IChartText** text) override;
    HRESULT STDMETHODCALLTYPE get_AttachDataIndex(IChartDataIndex** index) override;
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override;
    HRESULT STDMETHODCALLTYPE get_IsShowing(VARIANT_BOOL* shown) override;
    HRESULT STDMETHODCALLTYPE put_IsShowing(VARIANT_BOOL shown) override;
    HRESULT STDMETHODCALLTYPE get_IsConnected(VARIANT_BOOL* connected) override;
    HRESULT STDMETHODCALLTYPE put_IsConnected(VARIANT_BOOL connected) override;
    HRESULT STDMETHODCALLTYPE get_AttachMethod(long* method) override;
    HRESULT STDMETHODCALLTYPE put_AttachMethod(long method) override;
    HRESULT STDMETHODCALLTYPE get_Anchor(long* anchor) override;
    HRESULT STDMETHODCALLTYPE put_Anchor(long anchor) override;
    HRESULT STDMETHODCALLTYPE get_Offset(long* offset) override;
    HRESULT STDMETHODCALLTYPE put_Offset(long offset) override;
    HRESULT STDMETHODCALLTYPE get_Dimensions(IChartRect** bounds) override;

private:
    ChartLabel& Label() { return m_model->Label(m_id); }
    unsigned m_id;
};

class CChartInterior : public CChartObject<IChartInterior>
{
public:
    CChartInterior(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_BackgroundColor(OLE_COLOR* color) override;
    HRESULT STDMETHODCALLTYPE put_BackgroundColor(OLE_COLOR color) override;

private:
    unsigned m_id;
};

class CChartBorder : public CChartObject<IChartBorder>
{
public:
    CChartBorder(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_Width(long* width) override;
    HRESULT STDMETHODCALLTYPE put_Width(long width) override;
    HRESULT STDMETHODCALLTYPE get_Type(long* type) override;
    HRESULT STDMETHODCALLTYPE put_Type(long type) override;

private:
    unsigned m_id;
};

class CChartDataIndex : public CChartObject<IChartDataIndex>
{
public:
    CChartDataIndex(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_Series(long* series) override;
    HRESULT STDMETHODCALLTYPE put_Series(long series) override;
    HRESULT STDMETHODCALLTYPE get_Point(long* point) override;
    HRESULT STDMETHODCALLTYPE put_Point(long point) override;
    HRESULT STDMETHODCALLTYPE get_ChartGroup(long* group) override;
    HRESULT STDMETHODCALLTYPE put_ChartGroup(long group) override;

private:
    unsigned m_id;
};

class CChartRect : public CChartObject<IChartRect>
{
public:
    CChartRect(ChartModelPtr model, unsigned id) : CChartObject(std::move(model)), m_id(id) {}
    HRESULT STDMETHODCALLTYPE get_Left(IChartCoord** left) override;
    HRESULT STDMETHODCALLTYPE get_Top(IChartCoord** top) override;
    HRESULT STDMETHODCALLTYPE get_Width(IChartCoord** width) override;
    HRESULT STDMETHODCALLTYPE get_Height(IChartCoord** height) override;

private:
    HRESULT Part(IChartCoord** out, int part);
    unsigned m_id;
};

} // namespace chart
