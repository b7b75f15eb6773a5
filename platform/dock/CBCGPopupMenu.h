// CBCGPopupMenu: a pop-up menu at a screen point; the command chosen goes to the owner window.
// Created with new; the object deletes itself when the menu closes.
#pragma once

#include "afx/CWnd.h"

class CBCGPopupMenu
{
public:
    CBCGPopupMenu() = default;
    virtual ~CBCGPopupMenu() = default;

    // Tracks the menu at (x, y) in screen coordinates, posts the command chosen to the owner as
    // WM_COMMAND and deletes this object. The menu itself stays the caller's.
    BOOL Create(CWnd* pWndOwner, int x, int y, HMENU hMenu, BOOL bLocked = FALSE);
};
