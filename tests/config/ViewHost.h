// A top-level window that holds one form view of the tests, as the tab views hold the pages.
#pragma once

#include "afx/CRect.h"
#include "afx/CView.h"

#include <memory>

namespace configtest {

class ViewHost
{
public:
    // The host at (x, y); declare it before the owner of the view it will hold, so the view goes first.
    // Topmost, right of the place where other test programs open their windows.
    ViewHost(int cx, int cy, int x = 660, int y = 40) : m_cx(cx), m_cy(cy)
    {
        m_host.CreateEx(WS_EX_TOPMOST, "Static", "", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr);
    }
    // The view's window after its initial update, then sized to fill the host as the tab views size
    // their pages; the view object stays the caller's.
    bool Show(CView& view)
    {
        if (!view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_host, 1, nullptr))
            return false;
        view.SendMessage(WM_INITIALUPDATE);
        view.MoveWindow(0, 0, m_cx, m_cy);
        return true;
    }
    ~ViewHost() { m_host.DestroyWindow(); }
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    HWND Host() const { return m_host.m_hWnd; }

private:
    CWnd m_host;
    int m_cx, m_cy;
};

// A page of its own class in a host of the given size.
template <class TView>
struct PageFixture
{
    PageFixture(int cx, int cy) : host(cx, cy), view(new TView) { bShown = host.Show(*view); }

    ViewHost host;
    std::unique_ptr<TView> view;
    bool bShown = false;
};

} // namespace configtest
