// COutsideTempInfluence: the outside-temperature influence curve page.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "CChart2D.h"
#include "OutsideTempInfluence_rc.h"

#include "afx/AfxEventSink.h"
#include "afx/CFormView.h"

#include <comdef.h>

class COutsideTempInfluence : public CFormView
{
    DECLARE_DYNCREATE(COutsideTempInfluence)
public:
    enum { IDD = IDD_OUTSIDE_TEMP_INFLUENCE };

    COutsideTempInfluence();
    ~COutsideTempInfluence() override;

    CChart2D m_wndChart;
    // Outside temperatures where the shift starts (FP) and is full (F1), degrees Celsius.
    double m_dTaFP = 20.0;
    double m_dTaF1 = 30.0;
    // Full set-point shift, kelvin.
    double m_dTadXs = 10.0;
    // 0 = no drag; 1 "FP", 2 "F1", 3 "TAdxs" = the label being dragged.
    int m_nSelectedLabel = 0;
    IDispatchPtr m_chart;
    IDispatchPtr m_group;
    // Data position of the pointer at the press and at the last drag step.
    double m_dLastX = 0.0;
    double m_dLastY = 0.0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    void OnChartMouseMove(short nButton, short nShift, long x, long y);
    void OnChartMouseDown(short nButton, short nShift, long x, long y);
    void OnChartMouseUp(short nButton, short nShift, long x, long y);
    DECLARE_EVENTSINK_MAP()

    void InitLabels();
    void SetCurvePoints(IDispatchPtr data);
    void UpdateLabels();
    void MoveHandle(long x, long y);
    // The rule of "F1": moves the end of the rise by dx within FP ... 40.
    void MoveF1(double dx);
};
