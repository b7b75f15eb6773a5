// CMainTabView: the main window's view: a 3-D tab window whose pages are the chart tabs, the fan
// control and the configuration bits.
#pragma once

#include "afx/CView.h"
#include "dock/CBCGTabWnd.h"

class CMainTabView : public CView
{
    DECLARE_DYNCREATE(CMainTabView)
public:
    CMainTabView() = default;

    CBCGTabWnd& GetTabs() { return m_wndTabs; }
    void OnDraw(CDC* pDC) override {}

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CBCGTabWnd m_wndTabs;
};
