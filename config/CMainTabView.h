// CMainTabView: the main window's view; its pages are the chart tabs, the fan control and the
// configuration bits.
#pragma once

#include "afx/CView.h"

class CMainTabView : public CView
{
    DECLARE_DYNCREATE(CMainTabView)
public:
    CMainTabView() = default;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
