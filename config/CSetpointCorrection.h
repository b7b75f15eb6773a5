// CSetpointCorrection: the set-point correction page: the range of the user's correction, 0 to
// 0.6 K in tenths, on a slider under a diagram of the correction scale.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "CControlLayout.h"
#include "CFlatSliderCtrl.h"
#include "CLabelCtrl.h"
#include "SetpointCorrection_rc.h"

#include "afx/CFormView.h"
#include "afx/CStatic.h"

class CSetpointCorrection : public CFormView
{
    DECLARE_DYNCREATE(CSetpointCorrection)
public:
    enum { IDD = IDD_SETPOINT_CORRECTION };

    CSetpointCorrection();
    ~CSetpointCorrection() override;

    // Range of the user's set-point correction, kelvin.
    double m_dXsRange = 0.0;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnInitialUpdate() override;
    // Puts a value outside 0 to 0.6 back to 0 and shows it; the arguments are not used.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    void UpdateValueText();
    void UpdateSlider();
    // The value clamped into 0 to 0.6, shown when the window exists.
    void SetCorrection(double dValue);
    double GetCorrection() const { return m_dXsRange; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnRButtonUp(UINT nFlags, CPoint point);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CLabelCtrl m_lblValue;
    CFlatSliderCtrl m_slider;
    CStatic m_picture;
    CControlLayout m_layout;
};
