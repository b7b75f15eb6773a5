// CTreeCtrl: the common-control tree view.
#pragma once

#include "afx/CImageList.h"
#include "afx/CWnd.h"

// Wraps the tree view's messages. Items are named by HTREEITEM handles that the control hands out
// and that end with the item; nothing about them is stored here, so the window must exist before
// use.
class CTreeCtrl : public CWnd
{
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST)
    {
        TVINSERTSTRUCTA tvis = {};
        tvis.hParent = hParent;
        tvis.hInsertAfter = hInsertAfter;
        // The control reads just the fields named in the mask; an image index without its flag
        // would be ignored.
        tvis.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        // The structure wants a writable pointer because it also serves for reading; insertion
        // only reads the text.
        tvis.item.pszText = const_cast<LPSTR>(lpszItem);
        tvis.item.iImage = nImage;
        tvis.item.iSelectedImage = nSelectedImage;
        return InsertItem(&tvis);
    }
    HTREEITEM InsertItem(LPTVINSERTSTRUCTA lpInsertStruct)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, LPARAM(lpInsertStruct)));
    }
    // The caller sets hItem and the mask beforehand. For TVIF_TEXT it also supplies the buffer and
    // its size.
    BOOL GetItem(TVITEMA* pItem) const { return BOOL(SendMessage(TVM_GETITEMA, 0, LPARAM(pItem))); }
    BOOL SetItem(TVITEMA* pItem) { return BOOL(SendMessage(TVM_SETITEMA, 0, LPARAM(pItem))); }
    DWORD_PTR GetItemData(HTREEITEM hItem) const
    {
        TVITEMA item = {};
        item.mask = TVIF_PARAM;
        item.hItem = hItem;
        // Zero can mean a failed query or a stored zero; the two look alike to the caller.
        return GetItem(&item) ? DWORD_PTR(item.lParam) : 0;
    }
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
    {
        TVITEMA item = {};
        item.mask = TVIF_PARAM;
        item.hItem = hItem;
        item.lParam = LPARAM(dwData);
        return SetItem(&item);
    }
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const
    {
        // The control may return bits beyond those asked for, so the mask is applied again.
        return UINT(SendMessage(TVM_GETITEMSTATE, WPARAM(hItem), LPARAM(nStateMask))) & nStateMask;
    }
    // The item's children count as set at insertion (I_CHILDRENCALLBACK aside).
    int GetItemChildren(HTREEITEM hItem) const
    {
        TVITEMA item = {};
        item.mask = TVIF_CHILDREN;
        item.hItem = hItem;
        return GetItem(&item) ? item.cChildren : 0;
    }
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const
    {
        // The relation travels in wParam and the starting item in lParam. The result is null when
        // there is no such item.
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, WPARAM(nCode), LPARAM(hItem)));
    }
    // The selection and the root are properties of the whole tree, so no starting item is given.
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
    // A null item clears the selection.
    BOOL SelectItem(HTREEITEM hItem) { return BOOL(SendMessage(TVM_SELECTITEM, TVGN_CARET, LPARAM(hItem))); }
    // Highlights the item as a drop target without changing the selection; null removes the
    // highlight.
    BOOL SelectDropTarget(HTREEITEM hItem) { return BOOL(SendMessage(TVM_SELECTITEM, TVGN_DROPHILITE, LPARAM(hItem))); }
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return BOOL(SendMessage(TVM_EXPAND, WPARAM(nCode), LPARAM(hItem))); }
    // Deleting TVI_ROOT removes the whole tree, and handles kept by the caller become invalid.
    BOOL DeleteAllItems() { return BOOL(SendMessage(TVM_DELETEITEM, 0, LPARAM(TVI_ROOT))); }
    UINT GetCount() const { return UINT(SendMessage(TVM_GETCOUNT)); }
    // Returns the list used before; a null pImageList removes the current one. The tree does not
    // destroy its image lists, so their owner must keep them alive while they are in use.
    HIMAGELIST SetImageList(CImageList* pImageList, int nImageListType)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, WPARAM(nImageListType), LPARAM(pImageList ? pImageList->m_hImageList : nullptr)));
    }
    // The item's image and text as a new image list the caller owns; null when none can be made.
    CImageList* CreateDragImage(HTREEITEM hItem)
    {
        // Gives null for a tree without an image list.
        HIMAGELIST h = reinterpret_cast<HIMAGELIST>(SendMessage(TVM_CREATEDRAGIMAGE, 0, LPARAM(hItem)));
        if (!h)
            return nullptr;
        CImageList* pList = new CImageList;
        pList->Attach(h);
        return pList;
    }
};
