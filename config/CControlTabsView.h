// CControlTabsView: the chart page of the main view; its pages are the heating/cooling graph, the
// night switching difference, the set-point correction and the outside-temperature influence.
#pragma once

#include "afx/CView.h"

class CControlTabsView : public CView
{
    DECLARE_DYNCREATE(CControlTabsView)
public:
    CControlTabsView() = default;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
