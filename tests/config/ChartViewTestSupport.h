// Helpers of the chart-page tests: a page view as a real window, its chart read back through the
// control's own operations, and real mouse input on the chart's labels.
#pragma once

#include "CChart2D.h"

#include "afx/CFormView.h"

#include <string>

namespace charttest {

// A page view as a real child of a visible topmost window at (x, y) on the screen, created from
// its template (joined to the document when one is given), its initial update run and then sized
// to the whole client area (cx by cy pixels).
class PageWindow
{
public:
    PageWindow(CFormView* pView, int cx, int cy, CDocument* pDoc = nullptr, int x = 40, int y = 160);
    ~PageWindow();
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    HWND Frame() const { return m_frame.m_hWnd; }
    HWND View() const { return m_hView; }
    // The control's own window, in whose pixels labels and events are given.
    HWND ChartWindow() const { return m_hChart; }
    IDispatch* Chart() const { return m_chart; }
    IDispatchPtr Group() const { return CChart2D::GetSeriesGroup(m_chart, 1); }

private:
    CWnd m_frame;
    HWND m_hView = nullptr;
    HWND m_hChart = nullptr;
    IDispatchPtr m_chart;
};

// A chart filling a page of this size has a plot area of 600 by 400 pixels (the chart keeps 63
// and 61 pixels for its axes and titles): data steps of a tenth of the X span or a quarter of
// the Y span are then whole pixels, and drags move by exact data amounts.
const int kExactPageWidth = 663;
const int kExactPageHeight = 461;

// The view's document-facing update, as UpdateAllViews runs it.
void Update(CView* pView);

struct DataPoint
{
    double x, y;
};
DataPoint PointOf(IDispatch* pChart, long nSeries, long nPoint);
double MissingValue(IDispatch* pChart);
std::string LabelText(IDispatch* pChart, const char* pszName);
COLORREF FillOf(IDispatch* pChart, long nLabel);
void AnchorOf(IDispatch* pChart, long nLabel, long& nSeries, long& nPoint);

// Real mouse input: rests the pointer on the label's centre; true once the chart shows it hot.
bool Hover(const PageWindow& page, long nLabel);
// The pointer (chart pixels) where it is now.
POINT Pointer(const PageWindow& page);
// A press of the button where the pointer is, moves in nSteps steps until the pointer's data
// position has changed by (dx, dy), and the release there.
void Drag(const PageWindow& page, double dx, double dy, bool bLeft = true, int nSteps = 4);
// Moves the pointer in nSteps steps so that its data position changes by (dx, dy).
void MoveByData(const PageWindow& page, double dx, double dy, int nSteps = 4);

} // namespace charttest

namespace charttest {

// A page class made from another template (a chart that refuses its design), for failure paths.
template <class TView>
class OtherTemplate : public TView
{
public:
    explicit OtherTemplate(UINT nIDTemplate) { this->m_lpszTemplateName = MAKEINTRESOURCEA(nIDTemplate); }
};

// The text of the chart views' failure box for a status.
std::string ComErrorBox(HRESULT hr);
// Takes the chart's labels away behind the page's back: its next label call fails.
void RemoveLabels(IDispatch* pChart);

} // namespace charttest
