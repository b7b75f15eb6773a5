// CControlTabsView: the chart page of the main view: a flat tab window, tabs at the bottom, whose
// pages are the heating/cooling graph, the night switching difference, the set-point correction
// and the outside-temperature influence.
#pragma once

#include "afx/CView.h"
#include "dock/CBCGTabWnd.h"

class CControlTabsView : public CView
{
    DECLARE_DYNCREATE(CControlTabsView)
public:
    CControlTabsView() = default;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;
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
