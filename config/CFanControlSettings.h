// CFanControlSettings: the fan-step chart page: switch thresholds, switch time and fan modes.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "CChart2D.h"
#include "CControlLayout.h"
#include "CFlatCheckBox.h"
#include "CLabelCtrl.h"
#include "FanControlSettings_rc.h"

#include "afx/AfxEventSink.h"
#include "afx/CFormView.h"

#include <comdef.h>

class CFanControlSettings : public CFormView
{
    DECLARE_DYNCREATE(CFanControlSettings)
public:
    enum { IDD = IDD_FAN_CONTROL };

    CFanControlSettings();
    ~CFanControlSettings() override;

    CLabelCtrl m_lblSwitchTime;
    CLabelCtrl m_lblTitle;
    CLabelCtrl m_lblSwitchTimeCaption;
    CLabelCtrl m_lblHeating;
    CLabelCtrl m_lblCooling;
    CFlatCheckBox m_chkHeating;
    CFlatCheckBox m_chkCooling;
    CChart2D m_wndChart;
    CControlLayout m_layout;
    IDispatchPtr m_chart;
    IDispatchPtr m_group;
    IDispatchPtr m_data;
    // 0 = no drag; 1, 2 or 3 = the step label being dragged.
    int m_nSelectedStep = 0;
    // Data Y of the pointer at the last drag step.
    double m_dLastY = 0.0;

    // Output thresholds of the three fan steps, percent.
    double m_dStep1 = 25.0;
    double m_dStep2 = 50.0;
    double m_dStep3 = 75.0;
    // Delay between steps, seconds.
    double m_dSwitchTime = 0.0;
    // Fan control in heating and in cooling.
    BOOL m_bHeating = 0;
    BOOL m_bCooling = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnSwitchTime();
    void OnCooling();
    void OnHeating();
    DECLARE_MESSAGE_MAP()

    void OnChartMouseMove(short nButton, short nShift, long x, long y);
    void OnChartMouseUp(short nButton, short nShift, long x, long y);
    void OnChartMouseDown(short nButton, short nShift, long x, long y);
    DECLARE_EVENTSINK_MAP()

    void InitChartStyles();
    void InitAxes();
    void InitFixedSeries();
    void UpdateChartData();
    void InitStepLabels();
    void UpdateStepLabels();
    void MoveThreshold(double dDelta);
    void ShowSwitchTime();
};
