// A page of a tab view: a view of the given class on the tab view's document, added to the tab window.
#pragma once

#include "afx/CView.h"

class CBCGTabWnd;

// Id the pages are created with (the frame's first pane).
const UINT kTabPageId = 59648;

// Creates a view of the class for pOwner's document, puts it into the tab window as a tab with the
// caption and image (-1: none) and runs its initial update; NULL when the class is no view or its
// window cannot be created. The view joins the document as its window is created.
CView* CreateTabPage(CView* pOwner, CBCGTabWnd& tabs, const CRuntimeClass* pViewClass, LPCSTR lpszCaption,
                     UINT nImage = UINT(-1));
