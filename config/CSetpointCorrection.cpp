/*
 * Edits one number, m_dXsRange, with a slider and shows it as text. OnUpdate and SetCorrection
 * bring a value into range and pass it on to both controls; OnHScroll goes the other way, from
 * slider to value to text. The layout helper is tied to the window in OnCreate and gets its
 * controls in OnInitialUpdate, once they are bound.
 */
#include "CSetpointCorrection.h"

#include "CAppStrings.h"
#include "TextFormat.h"

IMPLEMENT_DYNCREATE(CSetpointCorrection, CFormView)

namespace {

// Goes with the slider range 0 to 6 set in OnInitialUpdate: 0.6 times 10 is position 6.
const double kMaxRange = 0.6;
// Slider positions are tenths of a kelvin.
const double kPositionsPerKelvin = 10.0;

} // namespace

BEGIN_MESSAGE_MAP(CSetpointCorrection, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_RBUTTONUP()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSetpointCorrection::CSetpointCorrection() : CFormView(IDD)
{
}

CSetpointCorrection::~CSetpointCorrection() = default;

BOOL CSetpointCorrection::PreCreateWindow(CREATESTRUCTA& cs)
{
    // Keeps the view from painting over its child controls when it erases its background.
    cs.style |= WS_CLIPCHILDREN;
    return CFormView::PreCreateWindow(cs);
}

void CSetpointCorrection::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPC_VALUE, m_lblValue);
    DDX_Control(pDX, IDC_SPC_SLIDER, m_slider);
    DDX_Control(pDX, IDC_SPC_PICTURE, m_picture);
}

int CSetpointCorrection::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFormView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_layout.Init(this);
    return 0;
}

void CSetpointCorrection::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_layout.OnSize();
}

BOOL CSetpointCorrection::OnEraseBkgnd(CDC* pDC)
{
    return CFormView::OnEraseBkgnd(pDC);
}

void CSetpointCorrection::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // The range comes before the position, because a slider limits its position to the range it
    // has.
    m_slider.SetRange(0, 6, TRUE);
    UpdateSlider();
    m_lblValue.SetFontSize(22);
    m_lblValue.SetHighlightColor(RGB(255, 0, 0));
    m_lblValue.SetTextColor(RGB(0, 0, 255));
    UpdateValueText();
    m_layout.AddControl(&m_picture, LAYOUT_CENTER);
    m_layout.AddControl(&m_slider, LAYOUT_CENTER);
    m_layout.AddControl(&m_lblValue, LAYOUT_CENTER);
}

void CSetpointCorrection::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A value outside the range is dropped, not clamped: 0.7 becomes 0 here, but 0.6 in
    // SetCorrection.
    if (m_dXsRange < 0.0 || m_dXsRange > kMaxRange)
        m_dXsRange = 0.0;
    if (!m_hWnd)
        return;
    UpdateSlider();
    UpdateValueText();
}

void CSetpointCorrection::UpdateValueText()
{
    m_lblValue.SetText(FormatNumber(g_AppStrings.m_strDxs, m_dXsRange));
}

// The cast cuts off the fraction: 0.3 gives position 3, 0.25 gives 2, and m_dXsRange itself stays
// as it is.
void CSetpointCorrection::UpdateSlider()
{
    m_slider.SendMessage(TBM_SETPOS, TRUE, LPARAM(int(m_dXsRange * kPositionsPerKelvin)));
}

void CSetpointCorrection::SetCorrection(double dValue)
{
    m_dXsRange = dValue < 0.0 ? 0.0 : (dValue > kMaxRange ? kMaxRange : dValue);
    if (m_lblValue.m_hWnd)
        UpdateValueText();
    if (m_slider.m_hWnd)
        UpdateSlider();
}

void CSetpointCorrection::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The position is read from the slider because nPos holds one only for the thumb scroll codes.
    m_dXsRange = m_slider.GetPos() / kPositionsPerKelvin;
    UpdateValueText();
    CFormView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CSetpointCorrection::OnRButtonUp(UINT nFlags, CPoint point)
{
    UpdateSlider();
    CFormView::OnRButtonUp(nFlags, point);
}
