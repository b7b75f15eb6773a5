// CHeatCoolGraph: the heating/cooling sequence chart page and its set points.
// The document fills the public values and reads them back; the view shows and edits them, on the
// chart by dragging its points and through value dialogs on the integral-time and dead-zone labels.
#pragma once

#include "CChart2D.h"
#include "CControlLayout.h"
#include "CLabelCtrl.h"
#include "HeatCoolGraph_rc.h"

#include "afx/AfxEventSink.h"
#include "afx/CFormView.h"

#include <comdef.h>

class CHeatCoolGraph : public CFormView
{
    DECLARE_DYNCREATE(CHeatCoolGraph)
public:
    enum { IDD = IDD_HEATCOOLGRAPH };
    enum { kSeriesCount = 9, kPointCount = 4 };

    CHeatCoolGraph();
    ~CHeatCoolGraph() override;

    // Set points in degrees Celsius.
    double m_dSPHeatFrost = 12.0;
    double m_dSPHeatReduced = 16.0;
    double m_dSPHeatStandBy = 19.0;
    double m_dSPHeatComfort = 21.0;
    double m_dSPCoolComfort = 23.0;
    double m_dSPCoolStandby = 25.0;
    double m_dSPCoolReduced = 28.0;
    // Minimum heating output in comfort mode, percent.
    double m_dSPMinHeat = 0.0;
    // Proportional bands in kelvin, integral times in seconds.
    double m_dSPHeatSlope = 2.0;
    double m_dSPCoolSlope = 2.0;
    double m_dSPTnHeating = 0.0;
    double m_dSPTnCooling = 0.0;
    // Override outputs, percent.
    double m_dSPHeatOverride = 0.0;
    double m_dSPCoolOverride = 0.0;
    // Minimum time between heating and cooling, seconds (extended devices only).
    double m_dSPDeadZone = 0.0;
    // Set by the document for extended devices: the dead-zone time is shown.
    bool m_bShowDeadZone = false;

    CLabelCtrl m_lblDeadZone;
    CLabelCtrl m_lblDeadZoneCaption;
    CLabelCtrl m_lblTnHeating;
    CLabelCtrl m_lblTnHeatingCaption;
    CLabelCtrl m_lblTnCooling;
    CLabelCtrl m_lblTnCoolingCaption;
    CChart2D m_wndChart;
    CControlLayout m_layout;
    IDispatchPtr m_chart;
    IDispatchPtr m_group;

    // Line colour of series 1 to 9 (index 0 is series 1).
    COLORREF m_crSeries[kSeriesCount];
    // Highlighted point (series 1 to 9, point 1 to 4); series 0 when none.
    int m_nHoverSeries = 0;
    int m_nHoverPoint = 0;
    // What dragging each point does (0: never highlighted), and the point being dragged.
    int m_nDragAction[kSeriesCount][kPointCount];
    BYTE m_bDragging[kSeriesCount][kPointCount];

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // Sets up the axes, the nine series and their eleven chart labels from the current values.
    void InitChart();
    // The chart labels' texts from the current values.
    void UpdateLabels();
    // Puts values from the device into their ranges and the set points into their order.
    void ValidateSetpoints();
    // Drags a point to (x, y) in chart units as its drag action allows.
    void MovePoint(int nSeries, int nPoint, double x, double y);
    void ShowPointLabel(int nSeries, int nPoint, BOOL bShown);
    void HideAllLabels();

    // Chart events (pixels of the chart window).
    void OnChartMouseMove(short nButton, short nShift, long x, long y);
    void OnChartMouseDown(short nButton, short nShift, long x, long y);
    void OnChartMouseUp(short nButton, short nShift, long x, long y);

    // The window the chart draws in and raises its mouse events from.
    HWND ChartWindow() const;

protected:
    // The view on another form with the same controls.
    explicit CHeatCoolGraph(UINT nIDTemplate);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnClickedTnHeating();
    void OnClickedTnCooling();
    void OnClickedDeadZone();
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    // The drag action of a point; 0 outside the table.
    int DragAction(int nSeries, int nPoint) const;
    bool IsDragging() const;
    // Series set-ups of InitChart; some keep their own errors so that the others still run.
    void SetupSeries(const IDispatchPtr& data, int nSeries);
    void AddChartLabel(int nSeries, int nPoint, const char* pszName, long lPosition);
    void SetSeriesColor(int nSeries, COLORREF cr);
};
