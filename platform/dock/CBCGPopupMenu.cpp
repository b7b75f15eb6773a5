/*
 * Tracks the menu modally and queues the choice, which the owner handles later as an ordinary
 * WM_COMMAND.
 */
#include "dock/CBCGPopupMenu.h"

BOOL CBCGPopupMenu::Create(CWnd* pWndOwner, int x, int y, HMENU hMenu, BOOL bLocked)
{
    BOOL bResult = FALSE;
    if (pWndOwner && pWndOwner->m_hWnd && hMenu) {
        const UINT nCommand = UINT(::TrackPopupMenuEx(hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                                      x, y, pWndOwner->m_hWnd, nullptr));
        if (nCommand)
            pWndOwner->PostMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
        bResult = TRUE;
    }
    // Runs when no menu was shown too, so the caller's pointer is dead after either result.
    delete this;
    return bResult;
}
