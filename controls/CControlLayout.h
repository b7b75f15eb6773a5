// CControlLayout: moves and stretches a view's child controls by the growth of its client area.
#pragma once

#include <windows.h>

#include <vector>

class CWnd;

#define LAYOUT_CENTER 1
#define LAYOUT_STRETCH 2
#define LAYOUT_FLAG4 4
#define LAYOUT_MOVE_DOWN 8

class CControlLayout
{
public:
    struct Entry
    {
        HWND hWnd;
        RECT rcInitial;
        UINT nFlags;
    };

    CControlLayout();
    virtual ~CControlLayout();

    void Init(CWnd* pParent);
    void Attach(HWND hParent);
    void AddControl(CWnd* pCtrl, UINT nFlags);
    void AddControlById(UINT nId, UINT nFlags);
    void RemoveAll() { m_entries.clear(); }
    void OnSize();

    HWND m_hParent = nullptr;
    std::vector<Entry> m_entries;
    RECT m_rcInitial = {};

private:
    void AddControl(HWND hCtrl, UINT nFlags);
};
