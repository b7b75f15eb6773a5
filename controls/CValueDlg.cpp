/*
 * Lets the user choose a number with a slider that knows only whole steps. OnInitDialog derives
 * step size and text format from the public fields, so these must be set before the dialog opens;
 * OnHScroll turns each new position back into m_dValue.
 */
#include "CValueDlg.h"

#include "CAppStrings.h"

#include <cmath>

BEGIN_MESSAGE_MAP(CValueDlg, CDialog)
    ON_WM_HSCROLL()
    ON_NOTIFY(NM_OUTOFMEMORY, IDC_VALUE_SLIDER, OnOutOfMemorySlider)
END_MESSAGE_MAP()

CValueDlg::CValueDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
}

CValueDlg::~CValueDlg() = default;

void CValueDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_VALUE_SLIDER, m_slider);
    DDX_Control(pDX, IDC_VALUE_TEXT, m_lblValue);
}

BOOL CValueDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the controls used below.
    CDialog::OnInitDialog();
    const double dRange = m_dMax - m_dMin;
    // One decimal over 0 to 100 gives 1000 steps of 0.1, so a value of 25 sits at position 250.
    const int nSteps = int(std::pow(10.0, m_nDecimals) * dRange);
    m_slider.SetRange(0, nSteps, TRUE);
    m_dStep = dRange / nSteps;
    m_slider.SendMessage(TBM_SETPOS, TRUE, LPARAM(int((m_dValue - m_dMin) / m_dStep)));

    m_lblValue.SetBkColor(RGB(230, 230, 230));
    m_lblValue.SetBorder(TRUE);
    m_lblValue.SetTextColor(RGB(0, 0, 255));
    // Two decimals and the unit "mm" build "%.2f mm".
    m_strFormat.Format("%%.%df %s", m_nDecimals, m_strUnit.GetString());
    CString strValue;
    strValue.Format(m_strFormat, m_dValue);
    m_lblValue.SetText(strValue);

    m_btnOK.SetText(g_AppStrings.m_strOk);
    m_btnCancel.SetText(g_AppStrings.m_strCancel);
    SetWindowText(m_strTitle);
    return TRUE;
}

void CValueDlg::OnCancel()
{
    CDialog::OnCancel();
}

void CValueDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The slider is asked because nPos carries the position only for thumb messages.
    const int nPosition = int(m_slider.SendMessage(TBM_GETPOS));
    m_dValue = nPosition * m_dStep + m_dMin;
    CString strValue;
    strValue.Format(m_strFormat, m_dValue);
    m_lblValue.SetText(strValue);
    Default();
}

void CValueDlg::OnOutOfMemorySlider(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
}
