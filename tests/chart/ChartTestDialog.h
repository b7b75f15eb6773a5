// CChartTestDialog: a pop-up dialog from a template holding the chart as control 1041, recording
// the chart's events through its event sink map.
#pragma once

#include "CChart2D.h"
#include "afx/AfxEventSink.h"
#include "afx/CDialog.h"

#include <functional>
#include <vector>

struct ChartMouseEvent
{
    DISPID dispid;
    short button;
    short shift;
    long x;
    long y;
};

class CChartTestDialog : public CDialog
{
public:
    explicit CChartTestDialog(UINT nIDTemplate) : CDialog(nIDTemplate) {}

    // Creates the dialog at a screen position, shows it and binds the chart.
    BOOL CreateAt(int x, int y);

    CChart2D m_wndChart;
    IDispatchPtr m_chart;
    std::vector<ChartMouseEvent> m_mouse;
    int m_nPaints = 0;
    // Called with the paint event's device context.
    std::function<void(HDC)> m_onPaint;
    // Mouse-down handlers that fail with a COM error, as a view's handler may.
    bool m_bFailOnDown = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChartMouseDown(short button, short shift, long x, long y);
    void OnChartMouseMove(short button, short shift, long x, long y);
    void OnChartMouseUp(short button, short shift, long x, long y);
    void OnChartPaint(long hdc, long left, long top, long right, long bottom);
    DECLARE_EVENTSINK_MAP()
};
