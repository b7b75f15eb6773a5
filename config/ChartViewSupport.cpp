/*
 * Connects views to their chart control, builds the labels that serve as drag handles and reports
 * failed chart calls. A label's fill colour is the only record of which handle is hot:
 * HighlightLabelsAt writes it from the pointer position and FirstHotLabel reads it back. The query
 * therefore reflects the last highlight pass, and recolouring a label in between changes its
 * answer.
 */
#include "ChartViewSupport.h"

#include "afx/CString.h"

IDispatchPtr ConnectChart(const CChart2D& wndChart)
{
    IDispatchPtr chart = wndChart.GetChartDispatch();
    if (!chart)
        AfxThrowComError(E_POINTER, nullptr, IID_NULL);
    return chart;
}

IDispatchPtr AddPointLabel(IDispatch* pLabels, LPCSTR lpszName, long nAttachMode, long nSeries, long nPoint,
                           long nPosition, BOOL bShown)
{
    IDispatchPtr label = CChart2D::AddLabel(pLabels);
    CChart2D::SetLabelName(label, lpszName);
    CChart2D::SetLabelBorder(label, 6);
    CChart2D::SetLabelFillColor(label, LABEL_COLOR_NORMAL);
    CChart2D::SetLabelAttachMode(label, nAttachMode);
    CChart2D::SetLabelAnchor(label, nSeries, nPoint);
    CChart2D::SetLabelPosition(label, nPosition);
    CChart2D::SetLabelOffset(label, 15);
    CChart2D::SetLabelFlag(label, TRUE);
    CChart2D::ShowLabel(label, bShown);
    return label;
}

IDispatchPtr AddHandleLabel(IDispatch* pLabels, LPCSTR lpszName, long nAttachMode, long nPoint, long nPosition)
{
    return AddPointLabel(pLabels, lpszName, nAttachMode, 1, nPoint, nPosition, TRUE);
}

void HighlightLabelsAt(IDispatch* pChart, long nLabels, long x, long y)
{
    IDispatchPtr labels = CChart2D::GetLabelList(pChart);
    for (long nLabel = 1; nLabel <= nLabels; ++nLabel) {
        IDispatchPtr label = CChart2D::GetLabel(labels, nLabel);
        long nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
        CChart2D::GetLabelBounds(label, nLeft, nTop, nWidth, nHeight);
        // Both edges count: a label at left 10 with width 20 is hit from x 10 through x 30.
        const BOOL bOver = nLeft <= x && x <= nLeft + nWidth && nTop <= y && y <= nTop + nHeight;
        // Labels that are not hit are rewritten too, so a handle the pointer has left cools down.
        // Overlapping labels can be hot together; FirstHotLabel then picks the lowest number.
        CChart2D::SetLabelFillColor(label, bOver ? LABEL_COLOR_HOVER : LABEL_COLOR_NORMAL);
    }
}

long FirstHotLabel(IDispatch* pChart, long nLabels)
{
    IDispatchPtr labels = CChart2D::GetLabelList(pChart);
    for (long nLabel = 1; nLabel <= nLabels; ++nLabel) {
        if (CChart2D::GetLabelFillColor(CChart2D::GetLabel(labels, nLabel)) == LABEL_COLOR_HOVER)
            return nLabel;
    }
    return 0;
}

void ShowChartComError(const _com_error& e)
{
    CString strText;
    strText.Format("COM Error: %s", e.ErrorMessage());
    ::MessageBoxA(nullptr, strText, "Plug-In", MB_OK | MB_ICONERROR);
}
