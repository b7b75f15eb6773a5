// CMainFrame: the main window of OmbrelPlugIn: the kit's frame with the menu and the main tab view;
// its menu texts and caption come from the text table.
#pragma once

#include "dock/CBCGFrameWnd.h"

class CMainFrame : public CBCGFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    // Smallest size the user can give the window.
    static const int kMinWidth = 550;
    static const int kMinHeight = 450;

protected:
    int OnCreate(LPCREATESTRUCTA lpcs);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ReplaceMenuTexts();

    // The small icon loaded from "omb_icon.ico", owned by the frame.
    HICON m_hSmallIcon = nullptr;
};
