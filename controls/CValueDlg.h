// CValueDlg: the modal dialog in which the user picks one number with a slider.
#pragma once

#include "CFlatButton.h"
#include "CFlatSliderCtrl.h"
#include "CLabelCtrl.h"
#include "ValueDlg_rc.h"

#include "afx/CDialog.h"

class CValueDlg : public CDialog
{
public:
    explicit CValueDlg(CWnd* pParent = nullptr);
    ~CValueDlg() override;

    enum { IDD = IDD_VALUE };

    CFlatButton m_btnCancel;
    CFlatButton m_btnOK;
    CFlatSliderCtrl m_slider;
    CLabelCtrl m_lblValue;
    CString m_strFormat;
    double m_dStep = 0.0;
    int m_nDecimals = 0;
    // Start value on entry and result on exit. It follows the slider while the dialog is open, so
    // callers should take it only after OK.
    double m_dValue = 0.0;
    // Has to lie below m_dMax by at least one unit of the last decimal shown.
    double m_dMin = 0.0;
    double m_dMax = 100.0;
    CString m_strTitle = "You did not set me!";
    // Becomes part of a format string, so a percent sign must be given as "%%".
    CString m_strUnit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnOutOfMemorySlider(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
