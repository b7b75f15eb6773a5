// CImageList: an image list it owns, and the image-list drag operations of the system.
#pragma once

#include "afx/CObject.h"
#include "afx/CRect.h"

#include <windows.h>
#include <commctrl.h>

class CImageList : public CObject
{
public:
    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
    {
        DeleteImageList();
        m_hImageList = ::ImageList_Create(cx, cy, nFlags, nInitial, nGrow);
        return m_hImageList != nullptr;
    }
    // Takes ownership of an image list made elsewhere.
    BOOL Attach(HIMAGELIST hImageList)
    {
        DeleteImageList();
        m_hImageList = hImageList;
        return hImageList != nullptr;
    }
    BOOL DeleteImageList()
    {
        if (!m_hImageList)
            return FALSE;
        ::ImageList_Destroy(m_hImageList);
        m_hImageList = nullptr;
        return TRUE;
    }
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    int Add(HICON hIcon) { return ::ImageList_AddIcon(m_hImageList, hIcon); }
    int GetImageCount() const { return ::ImageList_GetImageCount(m_hImageList); }

    // Dragging: one image list at a time, shown over a window (the screen when null).
    BOOL BeginDrag(int nImage, CPoint ptHotSpot) { return ::ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
    static BOOL DragEnter(HWND hWndLock, CPoint point) { return ::ImageList_DragEnter(hWndLock, point.x, point.y); }
    static BOOL DragMove(CPoint point) { return ::ImageList_DragMove(point.x, point.y); }
    static BOOL DragLeave(HWND hWndLock) { return ::ImageList_DragLeave(hWndLock); }
    static void EndDrag() { ::ImageList_EndDrag(); }

    HIMAGELIST m_hImageList = nullptr;
};
