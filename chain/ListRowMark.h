// The selection mark of the chain tool's lists, shown: the marked row is the one selected row.
#pragma once

#include "afx/CListCtrl.h"

// Moves the list's selection mark to the row and shows that row, and no other, selected.
void MarkListRow(CListCtrl& list, int nRow);
