// CSwitchDiffNightView: the night switching-difference chart page.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "CChart2D.h"
#include "SwitchDiffNightView_rc.h"

#include "afx/AfxEventSink.h"
#include "afx/CFormView.h"

#include <comdef.h>

class CSwitchDiffNightView : public CFormView
{
    DECLARE_DYNCREATE(CSwitchDiffNightView)
public:
    enum { IDD = IDD_SWITCH_DIFF_NIGHT };

    CSwitchDiffNightView();
    ~CSwitchDiffNightView() override;

    CChart2D m_wndChart;
    // Switching difference of the night (reheat) mode, kelvin.
    double m_dXsd = 0.0;
    IDispatchPtr m_chart;
    IDispatchPtr m_group;
    // The label "XSd" is being dragged.
    BOOL m_bDragging = FALSE;
    // Data X of the pointer at the press and at the last drag step.
    double m_dLastX = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    void OnDraw(CDC* pDC) override;

    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    void OnChartMouseMove(short nButton, short nShift, long x, long y);
    void OnChartMouseDown(short nButton, short nShift, long x, long y);
    void OnChartMouseUp(short nButton, short nShift, long x, long y);
    void OnChartPaint(long hDC, long nLeft, long nTop, long nRight, long nBottom);
    DECLARE_EVENTSINK_MAP()

    void InitChart();
    void InitLabel();
    void UpdateLabel();
    void MoveXsd(double dDelta);
};
