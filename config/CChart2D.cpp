/*
 * Drives a chart control by late-bound dispatch calls. The CChart2D methods are thin wrappers:
 * they fetch the sub-object they need and get, put or call a member of it by dispatch id. Apart
 * from GetChartDispatch, they all end in Call, which packs the arguments, invokes and turns a
 * failure into a thrown COM error, so callers get no error codes. A caller starts at
 * GetChartDispatch, walks to a group, data, axis or label object and passes that pointer to the
 * next method; the smart pointers release what they hold.
 */
#include "CChart2D.h"

#include <initializer_list>
#include <vector>

namespace {

// Dispatch ids of the chart control and its sub-objects.
enum : DISPID
{
    // An id has meaning only on its own object: 9 is the groups on the chart, the axes on the plot
    // area and a pixel conversion on a group. The prefix tells which object to call it on.
    DISPID_CHART_BATCH = 6,
    DISPID_CHART_PLOTAREA = 8,
    DISPID_CHART_GROUPS = 9,
    DISPID_CHART_LABELS = 10,
    DISPID_PLOTAREA_AXES = 9,
    DISPID_AXES_ITEM = 3,
    DISPID_AXIS_TITLE = 1,
    DISPID_TEXT_TEXT = 1,
    DISPID_VALUE_VALUE = 1,
    DISPID_GROUPS_ITEM = 3,
    DISPID_GROUP_DATA = 4,
    DISPID_GROUP_STYLES = 5,
    DISPID_GROUP_PIXELTODATA = 9,
    DISPID_GROUP_DATATOPIXEL = 10,
    DISPID_GROUP_PICK = 11,
    DISPID_STYLES_ITEM = 5,
    DISPID_STYLE_LINE = 1,
    DISPID_STYLE_SYMBOL = 3,
    DISPID_LINE_PATTERN = 1,
    DISPID_LINE_COLOR = 2,
    DISPID_SYMBOL_SHAPE = 1,
    DISPID_DATA_LAYOUT = 1,
    DISPID_DATA_SERIESCOUNT = 2,
    DISPID_DATA_HOLE = 5,
    DISPID_DATA_POINTCOUNT = 16,
    DISPID_DATA_X = 19,
    DISPID_DATA_Y = 20,
    DISPID_LABELS_COUNT = 1,
    DISPID_LABELS_ADD = 3,
    DISPID_LABELS_ITEM = 5,
    DISPID_LABELS_REMOVEALL = 6,
    DISPID_LABEL_BORDER = 1,
    DISPID_LABEL_INTERIOR = 2,
    DISPID_LABEL_TEXT = 3,
    DISPID_LABEL_ANCHOR = 6,
    DISPID_LABEL_NAME = 7,
    DISPID_LABEL_SHOWN = 8,
    DISPID_LABEL_FLAG = 9,
    DISPID_LABEL_ATTACH = 11,
    DISPID_LABEL_POSITION = 12,
    DISPID_LABEL_OFFSET = 13,
    DISPID_LABEL_BOUNDS = 16,
    DISPID_BORDER_TYPE = 2,
    DISPID_INTERIOR_COLOR = 1,
    DISPID_INDEX_SERIES = 1,
    DISPID_INDEX_POINT = 2,
    DISPID_INDEX_GROUP = 3,
    DISPID_COORD_VALUE = 1
};

// Raises the failure of a dispatch call, with the callee's description when it gave one.
[[noreturn]] void ThrowDispatchError(HRESULT hr, EXCEPINFO& excep, IDispatch* pObject)
{
    // Only DISP_E_EXCEPTION comes with a filled EXCEPINFO; other failures are raised by their
    // HRESULT alone.
    if (hr != DISP_E_EXCEPTION)
        AfxThrowComError(hr, pObject, IID_IDispatch);
    // A callee may put off filling in the texts until asked, so this must run before they are
    // read.
    if (excep.pfnDeferredFillIn)
        excep.pfnDeferredFillIn(&excep);
    // The callee sets either scode or wCode. A wCode of 5 becomes 0x80040205; with neither set,
    // the error is E_FAIL.
    const HRESULT status = excep.scode ? excep.scode : excep.wCode ? MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200 + excep.wCode) : E_FAIL;
    IErrorInfo* pInfo = nullptr;
    ICreateErrorInfo* pCreate = nullptr;
    // If no error object can be made, pInfo stays null and the error is thrown without a
    // description.
    if (SUCCEEDED(CreateErrorInfo(&pCreate))) {
        pCreate->SetDescription(excep.bstrDescription);
        pCreate->SetSource(excep.bstrSource);
        pCreate->SetGUID(IID_IDispatch);
        pCreate->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&pInfo));
        pCreate->Release();
    }
    // The caller of Invoke owns these strings; the error object has its own copies by now.
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrHelpFile);
    // The false hands over our reference to pInfo without adding another.
    throw _com_error(status, pInfo, false);
}

// One late-bound call; the arguments are given first to last.
_variant_t Call(IDispatch* pObject, DISPID id, WORD flags, std::initializer_list<_variant_t> args = {})
{
    // A null object, such as the result of GetChartDispatch without a control, ends here as
    // E_POINTER.
    if (!pObject)
        AfxThrowComError(E_POINTER, nullptr, IID_NULL);
    // Invoke expects the last argument first: SetPointX with 1, 5, 2.5 is sent as 2.5, 5, 1.
    std::vector<VARIANT> reversed(args.size());
    std::size_t i = args.size();
    for (const _variant_t& a : args)
        reversed[--i] = a;  // shallow copies: the list owns the values
    // A property put must name its new value with this id. Named arguments come first in the
    // reversed array, so callers have to give the value last, after any indexes.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = { reversed.data(), nullptr, UINT(reversed.size()), 0 };
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    _variant_t result;
    EXCEPINFO excep = {};
    UINT argError = 0;
    const HRESULT hr = pObject->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &excep, &argError);
    if (FAILED(hr))
        ThrowDispatchError(hr, excep, pObject);
    return result;
}

// Reads a property that must be an object. A result of another type or a null pointer throws
// E_NOINTERFACE, so the pointer returned is never null.
IDispatchPtr GetObject(IDispatch* pObject, DISPID id, std::initializer_list<_variant_t> args = {})
{
    _variant_t v = Call(pObject, id, DISPATCH_PROPERTYGET, args);
    if (V_VT(&v) != VT_DISPATCH || !V_DISPATCH(&v))
        AfxThrowComError(E_NOINTERFACE, nullptr, IID_NULL);
    // Takes a reference of its own, since v releases its one on return.
    return IDispatchPtr(V_DISPATCH(&v));
}

void Put(IDispatch* pObject, DISPID id, std::initializer_list<_variant_t> args)
{
    Call(pObject, id, DISPATCH_PROPERTYPUT, args);
}

long GetLong(IDispatch* pObject, DISPID id, std::initializer_list<_variant_t> args = {})
{
    _variant_t v = Call(pObject, id, DISPATCH_PROPERTYGET, args);
    // The control may answer with another numeric type; a value that can't be converted throws.
    v.ChangeType(VT_I4);
    return V_I4(&v);
}

double GetDouble(IDispatch* pObject, DISPID id, std::initializer_list<_variant_t> args = {})
{
    _variant_t v = Call(pObject, id, DISPATCH_PROPERTYGET, args);
    v.ChangeType(VT_R8);
    return V_R8(&v);
}

// BOOL is a plain int and would be sent as an integer, so the variant type is given explicitly;
// true is VARIANT_TRUE, which is -1.
_variant_t Bool(BOOL b)
{
    return _variant_t(b ? VARIANT_TRUE : VARIANT_FALSE, VT_BOOL);
}

_variant_t Color(COLORREF cr)
{
    // Drops the top byte, which can carry palette flags: 0x020000FF is sent as 0x0000FF.
    return _variant_t(long(cr & 0xFFFFFF));
}

// An out argument: a reference to the caller's variable.
_variant_t RefTo(double* p)
{
    // Only the address is stored. The callee writes through it during Invoke, so the variable must
    // live until the call returns, and nothing has to be copied back.
    VARIANT v;
    V_VT(&v) = VT_R8 | VT_BYREF;
    V_R8REF(&v) = p;
    return _variant_t(v);
}

_variant_t RefTo(long* p)
{
    VARIANT v;
    V_VT(&v) = VT_I4 | VT_BYREF;
    V_I4REF(&v) = p;
    return _variant_t(v);
}

IDispatchPtr LineOf(IDispatch* pGroup, long nSeries)
{
    return GetObject(CChart2D::GetSeriesStyle(pGroup, nSeries), DISPID_STYLE_LINE);
}

} // namespace

// Returns null when there is no control or it has no IDispatch. The reference that QueryInterface
// adds is owned by the returned pointer.
IDispatchPtr CChart2D::GetChartDispatch() const
{
    IUnknown* pUnk = GetControlUnknown();
    IDispatchPtr pChart;
    if (pUnk)
        pUnk->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&pChart));
    return pChart;
}

// The flag stays as set until the next call; nothing here resets it, not even when a call in
// between throws.
void CChart2D::SetBatchUpdate(IDispatch* pChart, BOOL bBatch)
{
    Put(pChart, DISPID_CHART_BATCH, { Bool(bBatch) });
}

IDispatchPtr CChart2D::GetPlotArea(IDispatch* pChart)
{
    return GetObject(pChart, DISPID_CHART_PLOTAREA);
}

IDispatchPtr CChart2D::GetSeriesGroups(IDispatch* pChart)
{
    return GetObject(pChart, DISPID_CHART_GROUPS);
}

// The index goes to the control unchanged, as do the series, point and label indexes below, so
// callers must count as the control does.
IDispatchPtr CChart2D::GetSeriesGroup(IDispatch* pChart, long nGroup)
{
    return GetObject(GetSeriesGroups(pChart), DISPID_GROUPS_ITEM, { nGroup });
}

IDispatchPtr CChart2D::GetLabelList(IDispatch* pChart)
{
    return GetObject(pChart, DISPID_CHART_LABELS);
}

IDispatchPtr CChart2D::GetPlotAxis(IDispatch* pChart, LPCSTR lpszAxis)
{
    IDispatchPtr pAxes = GetObject(GetPlotArea(pChart), DISPID_PLOTAREA_AXES);
    return GetObject(pAxes, DISPID_AXES_ITEM, { _variant_t(lpszAxis) });
}

void CChart2D::SetAxisTitle(IDispatch* pAxis, LPCSTR lpszTitle)
{
    // The title is an object of its own, and the text is a property of that object.
    Put(GetObject(pAxis, DISPID_AXIS_TITLE), DISPID_TEXT_TEXT, { _variant_t(lpszTitle) });
}

void CChart2D::SetAxisRange(IDispatch* pAxis, ChartAxisBound bound, double dValue)
{
    // The enum value itself serves as the dispatch id of the bound object, so ChartAxisBound must
    // keep the control's ids.
    Put(GetObject(pAxis, DISPID(bound)), DISPID_VALUE_VALUE, { dValue });
}

IDispatchPtr CChart2D::GetSeriesData(IDispatch* pGroup)
{
    return GetObject(pGroup, DISPID_GROUP_DATA);
}

IDispatchPtr CChart2D::GetSeriesStyle(IDispatch* pGroup, long nSeries)
{
    // Two steps: the group's style collection, then the item for the series.
    return GetObject(GetObject(pGroup, DISPID_GROUP_STYLES), DISPID_STYLES_ITEM, { nSeries });
}

void CChart2D::SetSeriesColor(IDispatch* pGroup, long nSeries, COLORREF crColor)
{
    Put(LineOf(pGroup, nSeries), DISPID_LINE_COLOR, { Color(crColor) });
}

void CChart2D::SetSeriesLinePattern(IDispatch* pGroup, long nSeries, long nPattern)
{
    Put(LineOf(pGroup, nSeries), DISPID_LINE_PATTERN, { nPattern });
}

void CChart2D::SetSeriesSymbol(IDispatch* pGroup, long nSeries, long nShape)
{
    Put(GetObject(GetSeriesStyle(pGroup, nSeries), DISPID_STYLE_SYMBOL), DISPID_SYMBOL_SHAPE, { nShape });
}

void CChart2D::PixelToData(IDispatch* pGroup, long x, long y, double& dDataX, double& dDataY)
{
    // The control writes the results straight into the caller's two doubles.
    Call(pGroup, DISPID_GROUP_PIXELTODATA, DISPATCH_METHOD, { x, y, RefTo(&dDataX), RefTo(&dDataY) });
}

void CChart2D::DataToPixel(IDispatch* pGroup, double dDataX, double dDataY, long& x, long& y)
{
    Call(pGroup, DISPID_GROUP_DATATOPIXEL, DISPATCH_METHOD, { dDataX, dDataY, RefTo(&x), RefTo(&y) });
}

void CChart2D::PickNearestPoint(IDispatch* pGroup, long x, long y, long nFocus, long& nSeries, long& nPoint, long& nDistance)
{
    // Preset so that an output the control leaves alone reads as -1, not as an old value.
    nSeries = nPoint = nDistance = -1;
    Call(pGroup, DISPID_GROUP_PICK, DISPATCH_METHOD, { x, y, nFocus, RefTo(&nSeries), RefTo(&nPoint), RefTo(&nDistance) });
}

void CChart2D::SetDataMode(IDispatch* pData, long nMode)
{
    Put(pData, DISPID_DATA_LAYOUT, { nMode });
}

void CChart2D::SetSeriesCount(IDispatch* pData, long nCount)
{
    Put(pData, DISPID_DATA_SERIESCOUNT, { nCount });
}

double CChart2D::GetMissingValue(IDispatch* pData)
{
    return GetDouble(pData, DISPID_DATA_HOLE);
}

void CChart2D::SetPointCount(IDispatch* pData, long nSeries, long nCount)
{
    // The series is the index and the count is the new value, so the count stands last.
    Put(pData, DISPID_DATA_POINTCOUNT, { nSeries, nCount });
}

void CChart2D::SetPointX(IDispatch* pData, long nSeries, long nPoint, double dValue)
{
    Put(pData, DISPID_DATA_X, { nSeries, nPoint, dValue });
}

double CChart2D::GetPointX(IDispatch* pData, long nSeries, long nPoint)
{
    return GetDouble(pData, DISPID_DATA_X, { nSeries, nPoint });
}

void CChart2D::SetPointY(IDispatch* pData, long nSeries, long nPoint, double dValue)
{
    Put(pData, DISPID_DATA_Y, { nSeries, nPoint, dValue });
}

double CChart2D::GetPointY(IDispatch* pData, long nSeries, long nPoint)
{
    return GetDouble(pData, DISPID_DATA_Y, { nSeries, nPoint });
}

long CChart2D::GetLabelCount(IDispatch* pLabels)
{
    return GetLong(pLabels, DISPID_LABELS_COUNT);
}

IDispatchPtr CChart2D::AddLabel(IDispatch* pLabels)
{
    // Adding is a method, not a property, so GetObject doesn't fit and its check on the result is
    // repeated here.
    _variant_t v = Call(pLabels, DISPID_LABELS_ADD, DISPATCH_METHOD);
    if (V_VT(&v) != VT_DISPATCH || !V_DISPATCH(&v))
        AfxThrowComError(E_NOINTERFACE, nullptr, IID_NULL);
    return IDispatchPtr(V_DISPATCH(&v));
}

IDispatchPtr CChart2D::GetLabel(IDispatch* pLabels, long nIndex)
{
    return GetObject(pLabels, DISPID_LABELS_ITEM, { nIndex });
}

// Uses the same member as the overload by number; the type of the variant, text or long, tells the
// control which kind of key it gets.
IDispatchPtr CChart2D::GetLabel(IDispatch* pLabels, LPCSTR lpszName)
{
    return GetObject(pLabels, DISPID_LABELS_ITEM, { _variant_t(lpszName) });
}

void CChart2D::RemoveAllLabels(IDispatch* pLabels)
{
    Call(pLabels, DISPID_LABELS_REMOVEALL, DISPATCH_METHOD);
}

void CChart2D::SetLabelName(IDispatch* pLabel, LPCSTR lpszName)
{
    Put(pLabel, DISPID_LABEL_NAME, { _variant_t(lpszName) });
}

void CChart2D::SetLabelText(IDispatch* pLabel, LPCSTR lpszText)
{
    Put(GetObject(pLabel, DISPID_LABEL_TEXT), DISPID_TEXT_TEXT, { _variant_t(lpszText) });
}

void CChart2D::SetLabelFillColor(IDispatch* pLabel, COLORREF crFill)
{
    Put(GetObject(pLabel, DISPID_LABEL_INTERIOR), DISPID_INTERIOR_COLOR, { Color(crFill) });
}

COLORREF CChart2D::GetLabelFillColor(IDispatch* pLabel)
{
    // Gives back the number as the control reports it, without the mask that Color applies when
    // setting.
    return COLORREF(GetLong(GetObject(pLabel, DISPID_LABEL_INTERIOR), DISPID_INTERIOR_COLOR));
}

void CChart2D::SetLabelBorder(IDispatch* pLabel, long nType)
{
    Put(GetObject(pLabel, DISPID_LABEL_BORDER), DISPID_BORDER_TYPE, { nType });
}

void CChart2D::SetLabelAttachMode(IDispatch* pLabel, long nMode)
{
    Put(pLabel, DISPID_LABEL_ATTACH, { nMode });
}

void CChart2D::SetLabelAnchor(IDispatch* pLabel, long nSeries, long nPoint, long nGroup)
{
    // Fetched once; series, point and group are then set on this one index object.
    IDispatchPtr pIndex = GetObject(pLabel, DISPID_LABEL_ANCHOR);
    Put(pIndex, DISPID_INDEX_SERIES, { nSeries });
    Put(pIndex, DISPID_INDEX_POINT, { nPoint });
    Put(pIndex, DISPID_INDEX_GROUP, { nGroup });
}

// Reads back series and point only; the group isn't returned.
void CChart2D::GetLabelAnchor(IDispatch* pLabel, long& nSeries, long& nPoint)
{
    IDispatchPtr pIndex = GetObject(pLabel, DISPID_LABEL_ANCHOR);
    nSeries = GetLong(pIndex, DISPID_INDEX_SERIES);
    nPoint = GetLong(pIndex, DISPID_INDEX_POINT);
}

void CChart2D::SetLabelPosition(IDispatch* pLabel, long nPosition)
{
    Put(pLabel, DISPID_LABEL_POSITION, { nPosition });
}

void CChart2D::SetLabelOffset(IDispatch* pLabel, long nOffset)
{
    Put(pLabel, DISPID_LABEL_OFFSET, { nOffset });
}

void CChart2D::SetLabelFlag(IDispatch* pLabel, BOOL bFlag)
{
    Put(pLabel, DISPID_LABEL_FLAG, { Bool(bFlag) });
}

void CChart2D::ShowLabel(IDispatch* pLabel, BOOL bShow)
{
    Put(pLabel, DISPID_LABEL_SHOWN, { Bool(bShow) });
}

BOOL CChart2D::IsLabelShown(IDispatch* pLabel)
{
    _variant_t v = Call(pLabel, DISPID_LABEL_SHOWN, DISPATCH_PROPERTYGET);
    v.ChangeType(VT_BOOL);
    // Turns VARIANT_TRUE, -1, into the 1 of a BOOL, so a comparison with TRUE works.
    return V_BOOL(&v) != VARIANT_FALSE;
}

void CChart2D::GetLabelBounds(IDispatch* pLabel, long& nLeft, long& nTop, long& nWidth, long& nHeight)
{
    IDispatchPtr pBounds = GetObject(pLabel, DISPID_LABEL_BOUNDS);
    // The order must match the ids 1 to 4 of the bounds object: id 3 fills parts[2], the width.
    // Each part is an object whose number is read through its value property.
    long* parts[4] = { &nLeft, &nTop, &nWidth, &nHeight };
    for (DISPID id = 1; id <= 4; ++id)
        *parts[id - 1] = GetLong(GetObject(pBounds, id), DISPID_COORD_VALUE);
}
