// CConfiguration: the configuration-bits page: operating flags, application bits, send-on-delta.
// The document fills the public values and reads them back; the view shows and edits them.
#pragma once

#include "CControlLayout.h"
#include "CFlatCheckBox.h"
#include "CLabelCtrl.h"
#include "Configuration_rc.h"

#include "afx/CButton.h"
#include "afx/CFormView.h"

class CConfiguration : public CFormView
{
    DECLARE_DYNCREATE(CConfiguration)
public:
    enum { IDD = IDD_CONFIGURATION };

    CConfiguration();
    ~CConfiguration() override;

    BOOL m_bReverseHeating = 0;
    BOOL m_bReverseCooling = 0;
    BOOL m_bChangeOver = 0;
    BOOL m_bDigitalInput2 = 0;
    // Digital input 2 is a dew-point sensor (else a presence sensor); meaningful with m_bDigitalInput2.
    BOOL m_bDewPoint = 0;
    // "Bit 9" to "Bit 16".
    BOOL m_bApplicationBits[8] = {};
    // Send-on-delta of the temperature (kelvin) and percentage outputs (extended devices only).
    double m_dSendOnDeltaTemp = 0.0;
    double m_dSendOnDeltaPercent = 0.0;
    // Set by the document for extended devices: the send-on-delta group is shown.
    bool m_bExtendedDevice = false;

    void OnInitialUpdate() override;
    // Shows the values; the sender and hints are not used.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnReverseHeating();
    void OnReverseCooling();
    void OnChangeOver();
    void OnDigitalInput2();
    void OnDewPointRadio();
    void OnPresenceSensorRadio();
    void OnApplicationBit(UINT nId);
    void OnSendOnDeltaTemp();
    void OnSendOnDeltaPercent();
    DECLARE_MESSAGE_MAP()

    CFlatCheckBox m_chkDigitalInput2;
    CFlatCheckBox m_chkApplicationBits[8];
    CFlatCheckBox m_chkReverseHeating;
    CFlatCheckBox m_chkReverseCooling;
    CFlatCheckBox m_chkChangeOver;
    CButton m_radDewPoint;
    CButton m_radPresenceSensor;
    CLabelCtrl m_lblReverseOperation;
    CLabelCtrl m_lblHeating;
    CLabelCtrl m_lblCooling;
    CLabelCtrl m_lblChangeOver;
    CLabelCtrl m_lblDigitalInput2;
    CLabelCtrl m_lblSendOnDelta;
    CLabelCtrl m_lblPresenceSensor;
    CLabelCtrl m_lblDewPoint;
    CLabelCtrl m_lblSendOnDeltaTempCaption;
    CLabelCtrl m_lblSendOnDeltaPercentCaption;
    CLabelCtrl m_lblSendOnDeltaTemp;
    CLabelCtrl m_lblSendOnDeltaPercent;
    CLabelCtrl m_lblApplicationBits;
    CLabelCtrl m_lblBits[8];
    CControlLayout m_layout;

private:
    // Opens the value dialog on one send-on-delta value; on OK stores it and shows it in the label.
    void EditSendOnDelta(double& dValue, double dMin, double dMax, LPCSTR lpszUnit, const CString& strTitle,
                         CLabelCtrl& label, LPCSTR lpszFormat);
};
