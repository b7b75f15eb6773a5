/*
 * Puts a page view into a real window, finds the chart control inside it and reads the chart back
 * through CChart2D's static calls, so that a test compares what the control holds and not only the
 * page's own members. A PageWindow comes first, since its chart pointer and chart window feed the
 * readers and the mouse helpers. Hover then rests the pointer on a label, and Drag presses
 * wherever the pointer was left. All mouse helpers share the one system pointer, so their order
 * within a test matters.
 */
#include "ChartViewTestSupport.h"

#include "GuiTestSupport.h"

#include "afx/CDocTemplate.h"
#include "afx/CDocument.h"
#include "afx/CRect.h"

#include <oleidl.h>

#include <gtest/gtest.h>

namespace charttest {

namespace {

// OLE on the test's thread for the whole program, as the application initialises it at start:
// every page that hosts a chart needs it.
class OleEnvironment : public testing::Environment
{
public:
    void SetUp() override { ::OleInitialize(nullptr); }
    void TearDown() override { ::OleUninitialize(); }
};
// googletest takes ownership of the registered environment, so nothing here deletes it.
const testing::Environment* const g_pOle = testing::AddGlobalTestEnvironment(new OleEnvironment);

// A property of a chart object by dispatch id (the control's own published ids).
_variant_t GetProperty(IDispatch* pObject, DISPID dispid)
{
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    _variant_t result;
    const HRESULT hr =
        pObject->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
    // A failed read becomes a _com_error exception, so an empty variant is not mistaken for the
    // property's value.
    if (FAILED(hr))
        _com_issue_error(hr);
    return result;
}

IDispatchPtr LabelOf(IDispatch* pChart, long nLabel)
{
    return CChart2D::GetLabel(CChart2D::GetLabelList(pChart), nLabel);
}

} // namespace

PageWindow::PageWindow(CFormView* pView, int cx, int cy, CDocument* pDoc, int x, int y)
{
    m_frame.CreateEx(WS_EX_TOPMOST, "Static", "page", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy, nullptr, nullptr);
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    // The view starts at half its final size, so the MoveWindow after the initial update is a real
    // change of size and sends the page a WM_SIZE.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx / 2, cy / 2), &m_frame, 59648,
                       &context)) {
        delete pView;
        ADD_FAILURE() << "the page's window was not created";
        return;
    }
    m_hView = pView->m_hWnd;
    pView->SendMessage(WM_INITIALUPDATE, 0, 0);
    ::MoveWindow(m_hView, 0, 0, cx, cy, TRUE);
    HWND hSite = ::GetDlgItem(m_hView, IDC_CHART);
    // FromHandlePermanent gives null for a window without an attached C++ object; the chart
    // pointer then stays null and the IOleWindow query is skipped.
    CChart2D* pSite = static_cast<CChart2D*>(CWnd::FromHandlePermanent(hSite));
    if (pSite)
        m_chart = pSite->GetChartDispatch();
    IOleWindow* pWindow = nullptr;
    if (m_chart && SUCCEEDED(m_chart->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&pWindow)))) {
        if (FAILED(pWindow->GetWindow(&m_hChart)))
            m_hChart = nullptr;
        pWindow->Release();
    }
    // A control that reports no window of its own is addressed through its site window instead.
    if (!m_hChart)
        m_hChart = hSite;
    ::UpdateWindow(m_hView);
    guitest::Pump(50);
}

PageWindow::~PageWindow()
{
    // Members are destroyed only after this body, so without this line the chart would be released
    // after its window had gone.
    m_chart = nullptr;
    m_frame.DestroyWindow();
}

void Update(CView* pView)
{
    pView->OnUpdate(nullptr, 0, nullptr);
}

DataPoint PointOf(IDispatch* pChart, long nSeries, long nPoint)
{
    IDispatchPtr data = CChart2D::GetSeriesData(CChart2D::GetSeriesGroup(pChart, 1));
    return DataPoint{CChart2D::GetPointX(data, nSeries, nPoint), CChart2D::GetPointY(data, nSeries, nPoint)};
}

double MissingValue(IDispatch* pChart)
{
    return CChart2D::GetMissingValue(CChart2D::GetSeriesData(CChart2D::GetSeriesGroup(pChart, 1)));
}

std::string LabelText(IDispatch* pChart, const char* pszName)
{
    IDispatchPtr label = CChart2D::GetLabel(CChart2D::GetLabelList(pChart), pszName);
    // Two reads by id: property 3 of the label is an object, and property 1 of that object is the
    // text.
    _variant_t text = GetProperty(IDispatchPtr(GetProperty(label, 3)), 1);
    return static_cast<const char*>(_bstr_t(text));
}

COLORREF FillOf(IDispatch* pChart, long nLabel)
{
    return CChart2D::GetLabelFillColor(LabelOf(pChart, nLabel));
}

void AnchorOf(IDispatch* pChart, long nLabel, long& nSeries, long& nPoint)
{
    CChart2D::GetLabelAnchor(LabelOf(pChart, nLabel), nSeries, nPoint);
}

bool Hover(const PageWindow& page, long nLabel)
{
    long nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    CChart2D::GetLabelBounds(LabelOf(page.Chart(), nLabel), nLeft, nTop, nWidth, nHeight);
    // Aims at the middle of the bounds: a label at left 100 with width 40 gets the pointer at x =
    // 120. The hot state is recognised by the fill colour alone, so a page with another hover
    // colour needs the comparison below changed too.
    guitest::MoveMouseTo(page.ChartWindow(), nLeft + nWidth / 2, nTop + nHeight / 2);
    return guitest::PumpUntil([&] { return FillOf(page.Chart(), nLabel) == RGB(0, 255, 150); });
}

POINT Pointer(const PageWindow& page)
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(page.ChartWindow(), &pt);
    return pt;
}

void MoveByData(const PageWindow& page, double dx, double dy, int nSteps)
{
    const POINT from = Pointer(page);
    double x0 = 0.0, y0 = 0.0;
    IDispatchPtr group = page.Group();
    CChart2D::PixelToData(group, from.x, from.y, x0, y0);
    // The target pixel is fixed before the first move, so a chart that changes during the drag
    // does not shift it.
    long x1 = 0, y1 = 0;
    CChart2D::DataToPixel(group, x0 + dx, y0 + dy, x1, y1);
    // Each position is computed from the start, so rounding does not add up, and the last step
    // lands exactly on the target. From x = 100 to 160 in 4 steps the pointer visits 115, 130, 145
    // and 160.
    for (int i = 1; i <= nSteps; ++i)
        guitest::MoveMouseTo(page.ChartWindow(), int(from.x + (x1 - from.x) * i / nSteps),
                             int(from.y + (y1 - from.y) * i / nSteps));
}

void Drag(const PageWindow& page, double dx, double dy, bool bLeft, int nSteps)
{
    guitest::MouseButton(true, bLeft);
    MoveByData(page, dx, dy, nSteps);
    guitest::MouseButton(false, bLeft);
}

} // namespace charttest

namespace charttest {

std::string ComErrorBox(HRESULT hr)
{
    // The message comes from the running Windows, so the expected text follows the system's
    // language.
    return std::string("COM Error: ") + _com_error(hr).ErrorMessage();
}

void RemoveLabels(IDispatch* pChart)
{
    CChart2D::RemoveAllLabels(CChart2D::GetLabelList(pChart));
}

} // namespace charttest
