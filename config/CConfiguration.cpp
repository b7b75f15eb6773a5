/*
 * Shows operating flags, eight application bits and two send-on-delta values on a form and writes
 * user edits straight back to the public members. Data comes in through OnUpdate, which copies the
 * members into the controls, and goes out through the click handlers, which copy control states
 * into the members. DoDataExchange must attach the controls before OnInitialUpdate styles them and
 * registers them with the layout. The two numeric values share EditSendOnDelta, which opens a
 * dialog and changes a value only on OK.
 */
#include "CConfiguration.h"

#include "CAppStrings.h"
#include "CValueDlg.h"

IMPLEMENT_DYNCREATE(CConfiguration, CFormView)

namespace {

const COLORREF kLabelText = RGB(0, 0, 255);
const COLORREF kHeadingBk = RGB(235, 235, 235);
const COLORREF kCaptionBk = RGB(215, 215, 215);
const COLORREF kValueHover = RGB(0, 255, 0);
const UINT kHandCursor = 150;

// Texts of the send-on-delta values (Windows-1252: 0xB0 is the degree sign).
const char kTempFormat[] = "%0.1f \xB0K";
// The doubled percent sign prints as one, so 2.5 becomes "2.5 %".
const char kPercentFormat[] = "%0.1f %%";

} // namespace

// The eight bit check boxes share OnApplicationBit through an ID range, so no other control may
// have an ID between IDC_CFG_BIT9 and IDC_CFG_BIT16.
BEGIN_MESSAGE_MAP(CConfiguration, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_CFG_REVERSE_HEATING, OnReverseHeating)
    ON_BN_CLICKED(IDC_CFG_REVERSE_COOLING, OnReverseCooling)
    ON_BN_CLICKED(IDC_CFG_CHANGE_OVER, OnChangeOver)
    ON_BN_CLICKED(IDC_CFG_DIGITAL_INPUT2, OnDigitalInput2)
    ON_BN_CLICKED(IDC_CFG_DEWPOINT, OnDewPointRadio)
    ON_BN_CLICKED(IDC_CFG_PRESENCE, OnPresenceSensorRadio)
    ON_COMMAND_RANGE(IDC_CFG_BIT9, IDC_CFG_BIT16, OnApplicationBit)
    ON_STN_CLICKED(IDC_CFG_SOD_TEMP, OnSendOnDeltaTemp)
    ON_STN_CLICKED(IDC_CFG_SOD_PERC, OnSendOnDeltaPercent)
END_MESSAGE_MAP()

CConfiguration::CConfiguration() : CFormView(IDD)
{
}

CConfiguration::~CConfiguration() = default;

void CConfiguration::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CFG_REVERSE_OPERATION, m_lblReverseOperation);
    DDX_Control(pDX, IDC_CFG_HEATING_LABEL, m_lblHeating);
    DDX_Control(pDX, IDC_CFG_COOLING_LABEL, m_lblCooling);
    DDX_Control(pDX, IDC_CFG_CHANGE_OVER_LABEL, m_lblChangeOver);
    DDX_Control(pDX, IDC_CFG_DIGITAL_INPUT2_LABEL, m_lblDigitalInput2);
    DDX_Control(pDX, IDC_CFG_SEND_ON_DELTA, m_lblSendOnDelta);
    DDX_Control(pDX, IDC_CFG_PRESENCE_LABEL, m_lblPresenceSensor);
    DDX_Control(pDX, IDC_CFG_DEWPOINT_LABEL, m_lblDewPoint);
    DDX_Control(pDX, IDC_CFG_SOD_TEMP_LABEL, m_lblSendOnDeltaTempCaption);
    DDX_Control(pDX, IDC_CFG_SOD_PERC_LABEL, m_lblSendOnDeltaPercentCaption);
    DDX_Control(pDX, IDC_CFG_SOD_TEMP, m_lblSendOnDeltaTemp);
    DDX_Control(pDX, IDC_CFG_SOD_PERC, m_lblSendOnDeltaPercent);
    DDX_Control(pDX, IDC_CFG_APPLICATION_BITS, m_lblApplicationBits);
    // Labels and check boxes are found by base ID plus i, so both ID blocks must be consecutive
    // and in the same order. Index 0 is bit 9 and index 7 is bit 16.
    for (int i = 0; i < 8; ++i) {
        DDX_Control(pDX, IDC_CFG_BIT9_LABEL + i, m_lblBits[i]);
        DDX_Control(pDX, IDC_CFG_BIT9 + i, m_chkApplicationBits[i]);
    }
    DDX_Control(pDX, IDC_CFG_DIGITAL_INPUT2, m_chkDigitalInput2);
    DDX_Control(pDX, IDC_CFG_REVERSE_HEATING, m_chkReverseHeating);
    DDX_Control(pDX, IDC_CFG_REVERSE_COOLING, m_chkReverseCooling);
    DDX_Control(pDX, IDC_CFG_CHANGE_OVER, m_chkChangeOver);
    DDX_Control(pDX, IDC_CFG_DEWPOINT, m_radDewPoint);
    DDX_Control(pDX, IDC_CFG_PRESENCE, m_radPresenceSensor);
}

int CConfiguration::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The layout only learns its parent window here; the controls are not attached yet and are
    // added in OnInitialUpdate.
    m_layout.Init(this);
    return 0;
}

void CConfiguration::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // A size message can arrive before OnInitialUpdate has run, when the layout has no controls
    // yet.
    m_layout.OnSize();
}

void CConfiguration::OnInitialUpdate()
{
    // The base call runs DoDataExchange, which attaches the label and button members to their
    // windows. It must stay first, because everything below works on those windows.
    CFormView::OnInitialUpdate();

    // Starting from an empty list keeps a second initial update from registering the controls
    // twice.
    m_layout.RemoveAll();
    CWnd* const controls[] = {
        &m_lblReverseOperation, &m_lblHeating, &m_chkReverseHeating, &m_lblCooling, &m_chkReverseCooling,
        &m_lblChangeOver, &m_chkChangeOver, &m_lblDigitalInput2, &m_chkDigitalInput2, &m_lblPresenceSensor,
        &m_radPresenceSensor, &m_lblDewPoint, &m_radDewPoint, &m_lblApplicationBits, &m_lblSendOnDelta,
        &m_lblSendOnDeltaTempCaption, &m_lblSendOnDeltaTemp, &m_lblSendOnDeltaPercentCaption, &m_lblSendOnDeltaPercent,
    };
    for (CWnd* pControl : controls)
        m_layout.AddControl(pControl, LAYOUT_CENTER);
    for (int i = 0; i < 8; ++i) {
        m_layout.AddControl(&m_lblBits[i], LAYOUT_CENTER);
        m_layout.AddControl(&m_chkApplicationBits[i], LAYOUT_CENTER);
    }

    CLabelCtrl* const headings[] = {&m_lblReverseOperation, &m_lblChangeOver, &m_lblDigitalInput2, &m_lblSendOnDelta,
                                    &m_lblApplicationBits};
    // The two value labels are listed with the captions to get the same base look; the hover
    // settings below are added on top.
    CLabelCtrl* const captions[] = {&m_lblHeating, &m_lblCooling, &m_lblPresenceSensor, &m_lblDewPoint,
                                    &m_lblSendOnDeltaTempCaption, &m_lblSendOnDeltaPercentCaption,
                                    &m_lblSendOnDeltaTemp, &m_lblSendOnDeltaPercent};
    for (CLabelCtrl* pLabel : headings)
        pLabel->SetTextColor(kLabelText).SetBorder(TRUE).SetBkColor(kHeadingBk);
    for (CLabelCtrl* pLabel : captions)
        pLabel->SetTextColor(kLabelText).SetBorder(TRUE).SetBkColor(kCaptionBk);
    for (CLabelCtrl& label : m_lblBits)
        label.SetTextColor(kLabelText);

    // These two labels act as buttons that open the value dialog, so they react to the mouse.
    for (CLabelCtrl* pValue : {&m_lblSendOnDeltaTemp, &m_lblSendOnDeltaPercent})
        pValue->SetHoverHighlight(TRUE).SetHighlightColor(kValueHover).SetLinkCursor(kHandCursor);

    m_lblChangeOver.SetText(g_AppStrings.m_strChangeOver);
    m_lblCooling.SetText(g_AppStrings.m_strCooling);
    m_lblDewPoint.SetText(g_AppStrings.m_strDewpointSensor);
    m_lblDigitalInput2.SetText(g_AppStrings.m_strDigitalInput2);
    m_lblHeating.SetText(g_AppStrings.m_strHeating);
    m_lblPresenceSensor.SetText(g_AppStrings.m_strPresenceSensor);
    m_lblReverseOperation.SetText(g_AppStrings.m_strReverseOperation);
    // The order must match m_lblBits, where entry 0 belongs to bit 9; swapping two entries would
    // put the wrong text beside a check box.
    const CString* const bitTexts[] = {&g_AppStrings.m_strBit9,  &g_AppStrings.m_strBit10, &g_AppStrings.m_strBit11,
                                       &g_AppStrings.m_strBit12, &g_AppStrings.m_strBit13, &g_AppStrings.m_strBit14,
                                       &g_AppStrings.m_strBit15, &g_AppStrings.m_strBit16};
    for (int i = 0; i < 8; ++i)
        m_lblBits[i].SetText(*bitTexts[i]);
    m_lblSendOnDelta.SetText(g_AppStrings.m_strSendOnDelta);
    m_lblSendOnDeltaTempCaption.SetText(g_AppStrings.m_strSendOnDeltaTemp);
    m_lblSendOnDeltaPercentCaption.SetText(g_AppStrings.m_strSendOnDeltaPerc);
    m_lblApplicationBits.SetText(g_AppStrings.m_strApplicationBits);
}

void CConfiguration::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // Without a window there is nothing to show; the values stay in the members until a later
    // update.
    if (!m_hWnd)
        return;
    // Writing m_bChecked only changes a member, so the new states become visible through the
    // RedrawWindow call at the end.
    m_chkChangeOver.m_bChecked = m_bChangeOver;
    m_chkReverseCooling.m_bChecked = m_bReverseCooling;
    m_chkReverseHeating.m_bChecked = m_bReverseHeating;
    m_chkDigitalInput2.m_bChecked = m_bDigitalInput2 != 0;
    for (int i = 0; i < 8; ++i)
        m_chkApplicationBits[i].m_bChecked = m_bApplicationBits[i];

    // With the input off, m_bDewPoint carries no meaning and the radios keep their earlier state.
    if (m_bDigitalInput2) {
        // The two radios are one choice: checking one by hand unchecks the other, so here too.
        m_radDewPoint.SetCheck(m_bDewPoint ? BST_CHECKED : BST_UNCHECKED);
        m_radPresenceSensor.SetCheck(m_bDewPoint ? BST_UNCHECKED : BST_CHECKED);
    }

    CLabelCtrl* const group[] = {&m_lblSendOnDelta, &m_lblSendOnDeltaPercentCaption, &m_lblSendOnDeltaTempCaption,
                                 &m_lblSendOnDeltaTemp, &m_lblSendOnDeltaPercent};
    // Other devices have the whole group hidden, so their label texts need no refresh.
    if (m_bExtendedDevice) {
        CString strText;
        strText.Format(kPercentFormat, m_dSendOnDeltaPercent);
        m_lblSendOnDeltaPercent.SetText(strText);
        strText.Format(kTempFormat, m_dSendOnDeltaTemp);
        m_lblSendOnDeltaTemp.SetText(strText);
    }
    for (CLabelCtrl* pLabel : group)
        pLabel->ShowWindow(m_bExtendedDevice ? SW_SHOW : SW_HIDE);

    // RDW_ALLCHILDREN carries the repaint to the child controls, whose states were changed above.
    // Painting itself waits for the next paint message.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CConfiguration::OnReverseHeating()
{
    m_bReverseHeating = m_chkReverseHeating.m_bChecked;
}

void CConfiguration::OnReverseCooling()
{
    m_bReverseCooling = m_chkReverseCooling.m_bChecked;
}

void CConfiguration::OnChangeOver()
{
    m_bChangeOver = m_chkChangeOver.m_bChecked;
}

// Switches the input on or off and enables the sensor radios to match. m_bDewPoint is left alone,
// so the earlier sensor choice survives switching off and on again.
void CConfiguration::OnDigitalInput2()
{
    m_bDigitalInput2 = m_chkDigitalInput2.m_bChecked ? 1 : 0;
    m_radDewPoint.EnableWindow(m_bDigitalInput2);
    m_radPresenceSensor.EnableWindow(m_bDigitalInput2);
}

// Derives both members from the state of the two radios. Dew point checked gives input 1 and dew
// point 1, presence alone gives 1 and 0, and neither gives 0 and 0.
void CConfiguration::OnDewPointRadio()
{
    const BOOL bDewPoint = m_radDewPoint.GetCheck() == BST_CHECKED;
    m_bDigitalInput2 = bDewPoint || m_radPresenceSensor.GetCheck() == BST_CHECKED ? 1 : 0;
    m_bDewPoint = bDewPoint;
}

// Both buttons are read on either click, so the same code serves both.
void CConfiguration::OnPresenceSensorRadio()
{
    OnDewPointRadio();
}

void CConfiguration::OnApplicationBit(UINT nId)
{
    // The message map range keeps i within 0 to 7. For example, IDC_CFG_BIT9 + 3 gives i = 3,
    // which is bit 12.
    const UINT i = LOWORD(nId) - IDC_CFG_BIT9;
    m_bApplicationBits[i] = m_chkApplicationBits[i].m_bChecked;
}

void CConfiguration::OnSendOnDeltaTemp()
{
    // The dialog gets limits of 0.1 to 5.0. The format is the one OnUpdate uses, so the label
    // looks the same after an edit as after a refresh.
    EditSendOnDelta(m_dSendOnDeltaTemp, 0.1, 5.0, "\xB0K", g_AppStrings.m_strSendOnDeltaTemp, m_lblSendOnDeltaTemp,
                    kTempFormat);
}

void CConfiguration::OnSendOnDeltaPercent()
{
    EditSendOnDelta(m_dSendOnDeltaPercent, 1.0, 15.0, "%%", g_AppStrings.m_strSendOnDeltaPerc,
                    m_lblSendOnDeltaPercent, kPercentFormat);
}

// dValue refers to the caller's member, so the result is stored there directly and a cancelled
// dialog leaves both member and label as they were. lpszFormat must hold exactly one conversion,
// for a double.
void CConfiguration::EditSendOnDelta(double& dValue, double dMin, double dMax, LPCSTR lpszUnit,
                                     const CString& strTitle, CLabelCtrl& label, LPCSTR lpszFormat)
{
    CValueDlg dlg;
    dlg.m_dValue = dValue;
    dlg.m_dMin = dMin;
    dlg.m_dMax = dMax;
    dlg.m_nDecimals = 1;
    dlg.m_strUnit = lpszUnit;
    dlg.m_strTitle = strTitle;
    if (dlg.DoModal() != IDOK)
        return;
    dValue = dlg.m_dValue;
    CString strText;
    strText.Format(lpszFormat, dValue);
    label.SetText(strText);
}
