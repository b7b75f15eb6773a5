// A page of a tab view: a view of the given class on the tab view's document.
#pragma once

#include "afx/CView.h"

// Id the pages are created with (the frame's first pane).
const UINT kTabPageId = 59648;

// Creates a view of the class for pOwner's document as a child of pParent and runs its initial
// update; NULL when the class is no view or its window cannot be created.
CView* CreateTabPage(CView* pOwner, CWnd* pParent, const CRuntimeClass* pViewClass);
// The pages in turn; each attaches itself to the document as its window is created.
void CreateTabPages(CView* pOwner, CWnd* pParent, const CRuntimeClass* const* pViewClasses, int nCount);
