/*
 * Deselects every row through index -1, then selects and marks one.
 */
#include "ListRowMark.h"

void MarkListRow(CListCtrl& list, int nRow)
{
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetItemState(nRow, LVIS_SELECTED, LVIS_SELECTED);
    list.SetSelectionMark(nRow);
}
