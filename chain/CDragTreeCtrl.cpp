/*
 * Drags a tree item with its image and tells the listeners when it is dropped on the target
 * window. Beginning a drag selects the item, starts its image and captures the mouse; mouse moves
 * then shift the image and record whether the cursor is over the target. Releasing the left button
 * ends the drag and, if that record is true, passes the item's data to NotifyDropListeners.
 */
#include "CDragTreeCtrl.h"

BEGIN_MESSAGE_MAP(CDragTreeCtrl, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAGA, OnBeginDrag)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAGW, OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MBUTTONUP()
END_MESSAGE_MAP()

CDragTreeCtrl::~CDragTreeCtrl()
{
    delete m_pDragImage;
}

void CDragTreeCtrl::NotifyDropListeners(HWND hSource, HWND hTarget, DWORD_PTR dwData)
{
    for (CDropListener* pListener : m_listeners) {
        try {
            pListener->OnDrop(hSource, hTarget, dwData);
        } catch (...) {
        }
    }
}

void CDragTreeCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_bDragEnabled)
        return;
    const NMTREEVIEWA* pTree = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
    CImageList* pImage = CreateDragImage(pTree->itemNew.hItem);
    delete m_pDragImage;
    m_pDragImage = pImage;
    if (!m_pDragImage)
        return;
    m_bDragging = true;
    // The drop reads the data of the selected item, so the dragged item has to become the
    // selection here.
    SelectItem(pTree->itemNew.hItem);
    CPoint point(pTree->ptDrag);
    ClientToScreen(&point);
    m_pDragImage->BeginDrag(0, CPoint(25, 25));
    CImageList::DragEnter(nullptr, point);
    SetCapture();
}

void CDragTreeCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        CPoint screen(point);
        ClientToScreen(&screen);
        CImageList::DragMove(screen);
        if (m_pDropTarget) {
            CRect target;
            m_pDropTarget->GetWindowRect(&target);
            // The point is in this tree's client coordinates, so the target's screen rectangle is
            // converted before the two are compared.
            ScreenToClient(&target);
            m_bOverTarget = target.PtInRect(point) != FALSE;
        }
    }
    Default();
}

void CDragTreeCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bDragging) {
        m_bDragging = false;
        CImageList::DragLeave(nullptr);
        CImageList::EndDrag();
        ::ReleaseCapture();
        SelectDropTarget(nullptr);
        if (m_bOverTarget)
            NotifyDropListeners(m_hWnd, m_pDropTarget ? m_pDropTarget->m_hWnd : nullptr, GetItemData(GetSelectedItem()));
    }
    Default();
}

void CDragTreeCtrl::OnMButtonUp(UINT nFlags, CPoint point)
{
    Default();
}
