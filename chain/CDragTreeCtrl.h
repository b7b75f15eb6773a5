// CDragTreeCtrl: a tree whose items are dragged with their image; a drop over the one target
// window is passed to the registered listeners with the item's data.
#pragma once

#include "afx/CImageList.h"
#include "afx/CTreeCtrl.h"

#include "CDropListener.h"

#include <vector>

class CDragTreeCtrl : public CTreeCtrl
{
public:
    CDragTreeCtrl() = default;
    ~CDragTreeCtrl() override;

    void SetDropTarget(CWnd* pDropTarget) { m_pDropTarget = pDropTarget; }
    void AddDropListener(CDropListener* pListener) { m_listeners.push_back(pListener); }
    // Every listener in order; one that throws does not keep the others from being told.
    void NotifyDropListeners(HWND hSource, HWND hTarget, DWORD_PTR dwData);

    std::vector<CDropListener*> m_listeners;
    CImageList* m_pDragImage = nullptr;
    bool m_bDragging = false;
    CWnd* m_pDropTarget = nullptr;
    bool m_bDragEnabled = false;
    bool m_bOverTarget = false;

protected:
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
