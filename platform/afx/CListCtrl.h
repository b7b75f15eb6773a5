// CListCtrl: the common-control list view.
#pragma once

#include "afx/CImageList.h"
#include "afx/CWnd.h"

// Turns each operation into a window message, so the control itself holds the rows and this class
// adds no state of its own. The structures start zeroed, and where a mask is set it names the
// fields that count.
class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    int InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat, int nWidth)
    {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<LPSTR>(lpszHeading);
        column.fmt = nFormat;
        column.cx = nWidth;
        // Ties the column to the subitem of the same number, which SetItemText and GetItemText
        // use; subitem 0 is the row's own text.
        column.iSubItem = nCol;
        return int(SendMessage(LVM_INSERTCOLUMNA, WPARAM(nCol), LPARAM(&column)));
    }
    // A row with text, image and data; its position, -1 on failure.
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam)
    {
        // iSubItem stays 0, as a new row requires; the other columns are filled with SetItemText
        // afterwards.
        LVITEMA item = {};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        item.iItem = nItem;
        item.pszText = const_cast<LPSTR>(lpszItem);
        item.iImage = nImage;
        item.lParam = lParam;
        return int(SendMessage(LVM_INSERTITEMA, 0, LPARAM(&item)));
    }
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText)
    {
        // The row travels in wParam, and this message needs no mask.
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.pszText = const_cast<LPSTR>(lpszText);
        return BOOL(SendMessage(LVM_SETITEMTEXTA, WPARAM(nItem), LPARAM(&item)));
    }
    CString GetItemText(int nItem, int nSubItem) const
    {
        // Longer text is cut to 259 characters plus the terminator; on failure the zeroed buffer
        // gives an empty string.
        char buffer[260] = {};
        LVITEMA item = {};
        item.iSubItem = nSubItem;
        item.pszText = buffer;
        item.cchTextMax = int(sizeof(buffer));
        SendMessage(LVM_GETITEMTEXTA, WPARAM(nItem), LPARAM(&item));
        return CString(buffer);
    }
    DWORD_PTR GetItemData(int nItem) const
    {
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = nItem;
        // 0 can mean either a failed query or a row whose data is 0.
        return SendMessage(LVM_GETITEMA, 0, LPARAM(&item)) ? DWORD_PTR(item.lParam) : 0;
    }
    int GetItemImage(int nItem) const
    {
        LVITEMA item = {};
        item.mask = LVIF_IMAGE;
        item.iItem = nItem;
        return SendMessage(LVM_GETITEMA, 0, LPARAM(&item)) ? item.iImage : -1;
    }
    int GetItemCount() const { return int(SendMessage(LVM_GETITEMCOUNT)); }
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(LVM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(LVM_DELETEALLITEMS)); }
    int GetSelectionMark() const { return int(SendMessage(LVM_GETSELECTIONMARK)); }
    int SetSelectionMark(int nIndex) { return int(SendMessage(LVM_SETSELECTIONMARK, 0, LPARAM(nIndex))); }
    // The state bits of the mask on one row (-1: on every row).
    BOOL SetItemState(int nItem, UINT nState, UINT nMask)
    {
        // Bits of nState outside nMask are ignored: selecting a row takes LVIS_SELECTED in both,
        // deselecting it takes the bit in nMask only.
        LVITEMA item = {};
        item.state = nState;
        item.stateMask = nMask;
        return BOOL(SendMessage(LVM_SETITEMSTATE, WPARAM(nItem), LPARAM(&item)));
    }
    DWORD GetExtendedStyle() const { return DWORD(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
    // The zero wParam is an empty mask, which makes the control replace all extended styles; to
    // add one, combine it with GetExtendedStyle.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return DWORD(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LPARAM(dwNewStyle))); }
    HIMAGELIST SetImageList(CImageList* pImageList, int nImageListType)
    {
        // Returns the list set before; a null pImageList removes the current one.
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, WPARAM(nImageListType), LPARAM(pImageList ? pImageList->m_hImageList : nullptr)));
    }
};
