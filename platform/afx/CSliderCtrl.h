// CSliderCtrl: the common-control trackbar.
#pragma once

#include "afx/CWnd.h"

// Wraps the trackbar's messages; nothing is cached here, so each getter asks the control, whose
// window must already exist.
class CSliderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(TRACKBAR_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    int GetPos() const { return int(SendMessage(TBM_GETPOS)); }
    // TRUE makes the control redraw with the thumb at the new position.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    int GetRangeMin() const { return int(SendMessage(TBM_GETRANGEMIN)); }
    int GetRangeMax() const { return int(SendMessage(TBM_GETRANGEMAX)); }
    void GetRange(int& nMin, int& nMax) const { nMin = GetRangeMin(); nMax = GetRangeMax(); }
    // The minimum is sent without a redraw, so that bRedraw on the second message covers both
    // changes at once. The control moves a position outside the new range to the nearest limit.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    // Takes effect only on a control created with TBS_AUTOTICKS.
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, WPARAM(nFreq)); }
    int GetLineSize() const { return int(SendMessage(TBM_GETLINESIZE)); }
    // Returns the previous line size, as SetPageSize does for the page.
    int SetLineSize(int nSize) { return int(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
    int GetPageSize() const { return int(SendMessage(TBM_GETPAGESIZE)); }
    int SetPageSize(int nSize) { return int(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
    void GetChannelRect(LPRECT r) const { SendMessage(TBM_GETCHANNELRECT, 0, LPARAM(r)); }
    void GetThumbRect(LPRECT r) const { SendMessage(TBM_GETTHUMBRECT, 0, LPARAM(r)); }
};
