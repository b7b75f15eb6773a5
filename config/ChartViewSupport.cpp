#include "ChartViewSupport.h"

#include "afx/CString.h"

IDispatchPtr ConnectChart(const CChart2D& wndChart)
{
    IDispatchPtr chart = wndChart.GetChartDispatch();
    if (!chart)
        AfxThrowComError(E_POINTER, nullptr, IID_NULL);
    return chart;
}

BOOL IsOverLabel(IDispatch* pLabel, long x, long y)
{
    long nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
    CChart2D::GetLabelBounds(pLabel, nLeft, nTop, nWidth, nHeight);
    return nLeft <= x && x <= nLeft + nWidth && nTop <= y && y <= nTop + nHeight;
}

void ShowChartComError(const _com_error& e)
{
    CString strText;
    strText.Format("COM Error: %s", e.ErrorMessage());
    ::MessageBoxA(nullptr, strText, "Plug-In", MB_OK | MB_ICONERROR);
}
