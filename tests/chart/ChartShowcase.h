// CChartShowcase: the chart on a dialog with known series and labels: a heating and a cooling
// line with labels, a line with a gap, a line leaving the plot, and labels that light up under
// the pointer as the forms' drag handles do.
#pragma once

#include "CChart2D.h"
#include "afx/AfxEventSink.h"
#include "afx/CDialog.h"

class CChartShowcase : public CDialog
{
public:
    CChartShowcase();

    static const COLORREF kNormal;
    static const COLORREF kHover;

    CChart2D m_wndChart;
    IDispatchPtr m_chart;
    IDispatchPtr m_group;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChartMouseMove(short button, short shift, long x, long y);
    DECLARE_EVENTSINK_MAP()
};
