// CFlatSliderCtrl: a trackbar whose channel and thumb are painted flat through custom draw.
#pragma once

#include "afx/CSliderCtrl.h"

class CFlatSliderCtrl : public CSliderCtrl
{
public:
    CFlatSliderCtrl();
    ~CFlatSliderCtrl() override;

    CPen m_penChannel;
    CPen m_penThumbLightFocus;
    CPen m_penThumbLight;
    CBrush m_brThumb;
    CBrush m_brThumbFocus;
    CBrush m_brChannel;
    POINT m_ptThumb[5] = {};
    BOOL m_bFocus = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

    void DrawThumb(HDC hDC, const RECT& rcItem, BOOL bHorizontal);
    void DrawChannel(HDC hDC, const RECT& rcItem);
    // The thumb rectangle as the trackbar has it.
    RECT TrackbarThumbRect();
};
