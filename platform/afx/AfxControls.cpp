// Run-time classes and WM_DRAWITEM reflection of the control wrappers.
#include "afx/CButton.h"
#include "afx/CProgressCtrl.h"
#include "afx/CSliderCtrl.h"
#include "afx/CStatic.h"
#include "afx/CListCtrl.h"
#include "afx/CTreeCtrl.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Other reflected messages go on to the base class.
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    // For WM_DRAWITEM, lParam points to the drawing data, valid only during the message. The
    // virtual call reaches the derived class's painting.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *pResult = TRUE;
    // The return value reports the message as handled, while *pResult carries the answer to
    // WM_DRAWITEM itself.
    return TRUE;
}

// Works as in CButton, with the static control's own DrawItem.
BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *pResult = TRUE;
    return TRUE;
}
