// CBCGFrameWnd: the kit's main frame: a frame window whose placement is kept in the application's
// registry section (CBCGWorkspace) when it goes and restored when it is next created.
#pragma once

#include "afx/CFrameWnd.h"

// Sent to the frame by the kit's toolbars for their context menu (wParam: toolbar id,
// lParam: the point in screen coordinates).
extern const UINT BCGM_TOOLBARMENU;

class CBCGFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CBCGFrameWnd)
public:
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
