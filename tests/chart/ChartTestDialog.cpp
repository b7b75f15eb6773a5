/*
 * Records the chart's mouse events in arrival order and counts its paints, so tests can wait for
 * an event and then inspect it. CreateAt has to succeed before the chart pointer is used.
 */
#include "ChartTestDialog.h"

BEGIN_EVENTSINK_MAP(CChartTestDialog, CDialog)
    ON_EVENT(CChartTestDialog, IDC_CHART, -605, OnChartMouseDown, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CChartTestDialog, IDC_CHART, -606, OnChartMouseMove, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CChartTestDialog, IDC_CHART, -607, OnChartMouseUp, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CChartTestDialog, IDC_CHART, 6, OnChartPaint, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

BOOL CChartTestDialog::CreateAt(int x, int y)
{
    // The template name holds an integer resource id in pointer form, so it is cast back to the
    // number.
    if (!Create(UINT(reinterpret_cast<UINT_PTR>(m_lpszTemplateName))))
        return FALSE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    m_chart = m_wndChart.GetChartDispatch();
    ::UpdateWindow(m_hWnd);
    return TRUE;
}

void CChartTestDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_CHART, m_wndChart);
}

void CChartTestDialog::OnChartMouseDown(short button, short shift, long x, long y)
{
    m_mouse.push_back({ -605, button, shift, x, y });
    // The event is recorded before the failing call for series 99, so a test still sees the press.
    if (m_bFailOnDown)
        CChart2D::GetPointX(CChart2D::GetSeriesData(CChart2D::GetSeriesGroup(m_chart)), 99, 1);
}

void CChartTestDialog::OnChartMouseMove(short button, short shift, long x, long y)
{
    m_mouse.push_back({ -606, button, shift, x, y });
}

void CChartTestDialog::OnChartMouseUp(short button, short shift, long x, long y)
{
    m_mouse.push_back({ -607, button, shift, x, y });
}

void CChartTestDialog::OnChartPaint(long hdc, long, long, long, long)
{
    ++m_nPaints;
    // The event carries the device context as a 32-bit long, widened here to pointer size.
    if (m_onPaint)
        m_onPaint(reinterpret_cast<HDC>(LONG_PTR(hdc)));
}
