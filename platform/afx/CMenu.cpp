/*
 * Loads, wraps and releases menu handles; m_bOwned decides whether DestroyMenu also destroys the
 * system's menu or only forgets the handle.
 */
#include "afx/CMenu.h"

#include "afx/CWinApp.h"
#include "afx/CWnd.h"

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    DestroyMenu();
    m_hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    m_bOwned = m_hMenu != nullptr;
    return m_bOwned;
}

BOOL CMenu::DestroyMenu()
{
    delete m_pSubMenu;
    m_pSubMenu = nullptr;
    if (!m_hMenu)
        return FALSE;
    const BOOL bDestroyed = m_bOwned ? ::DestroyMenu(m_hMenu) : TRUE;
    m_hMenu = nullptr;
    m_bOwned = false;
    return bDestroyed;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    DestroyMenu();
    // m_bOwned is false here, so destroying the attached menu stays with whoever made it.
    m_hMenu = hMenu;
    return hMenu != nullptr;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    m_bOwned = false;
    return hMenu;
}

CMenu* CMenu::GetSubMenu(int nPos)
{
    HMENU hSub = ::GetSubMenu(m_hMenu, nPos);
    if (!hSub)
        return nullptr;
    if (!m_pSubMenu)
        m_pSubMenu = new CMenu;
    // Overwritten without a release because the pop-up belongs to its parent menu; one wrapper
    // serves all calls, so an earlier result now refers to this pop-up too.
    m_pSubMenu->m_hMenu = hSub;
    return m_pSubMenu;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, nullptr);
}
