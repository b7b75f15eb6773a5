// CProgressCtrl: the common-control progress bar.
#pragma once

#include "afx/CWnd.h"

// Wraps the progress bar's messages; position and range live in the control, so the window must
// exist before they are used.
class CProgressCtrl : public CWnd
{
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CWnd::Create(PROGRESS_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
    }
    // Packs both limits into 16-bit halves of one LPARAM; larger ranges need SetRange32.
    void SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, WPARAM(nLower), nUpper); }
    void GetRange(int& nLower, int& nUpper) const
    {
        PBRANGE range = {};
        SendMessage(PBM_GETRANGE, 0, LPARAM(&range));
        nLower = range.iLow;
        nUpper = range.iHigh;
    }
    int GetPos() const { return int(SendMessage(PBM_GETPOS)); }
    // Returns the previous position, not the new one.
    int SetPos(int nPos) { return int(SendMessage(PBM_SETPOS, WPARAM(nPos))); }
    int OffsetPos(int nPos) { return int(SendMessage(PBM_DELTAPOS, WPARAM(nPos))); }
    int SetStep(int nStep) { return int(SendMessage(PBM_SETSTEP, WPARAM(nStep))); }
    // Advances by the SetStep amount and starts over once the maximum is passed.
    int StepIt() { return int(SendMessage(PBM_STEPIT)); }
};
