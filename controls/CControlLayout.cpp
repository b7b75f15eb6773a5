/*
 * Remembers each child's rectangle and the parent's client size, and on a resize places the
 * children by the difference from that start. Init or Attach must come before the controls are
 * added, because their rectangles are converted to client coordinates of the attached parent.
 */
#include "CControlLayout.h"

#include "afx/CWnd.h"

CControlLayout::CControlLayout()
{
    m_entries.reserve(10);
}

CControlLayout::~CControlLayout() = default;

void CControlLayout::Init(CWnd* pParent)
{
    Attach(pParent->m_hWnd);
}

void CControlLayout::Attach(HWND hParent)
{
    m_hParent = hParent;
    ::GetClientRect(hParent, &m_rcInitial);
}

void CControlLayout::AddControl(CWnd* pCtrl, UINT nFlags)
{
    AddControl(pCtrl->m_hWnd, nFlags);
}

void CControlLayout::AddControlById(UINT nId, UINT nFlags)
{
    AddControl(::GetDlgItem(m_hParent, int(nId)), nFlags);
}

void CControlLayout::AddControl(HWND hCtrl, UINT nFlags)
{
    Entry entry = {hCtrl, {}, nFlags};
    ::GetWindowRect(hCtrl, &entry.rcInitial);
    ::MapWindowPoints(nullptr, m_hParent, reinterpret_cast<LPPOINT>(&entry.rcInitial), 2);
    m_entries.push_back(entry);
}

void CControlLayout::OnSize()
{
    if (!m_hParent)
        return;
    RECT rcNow;
    ::GetClientRect(m_hParent, &rcNow);
    const int dx = (rcNow.right - rcNow.left) - (m_rcInitial.right - m_rcInitial.left);
    const int dy = (rcNow.bottom - rcNow.top) - (m_rcInitial.bottom - m_rcInitial.top);
    for (const Entry& entry : m_entries) {
        // Starting from the initial rectangle keeps the rounding of dx / 2 from adding up over
        // many resizes.
        RECT rc = entry.rcInitial;
        // Centring takes precedence over moving down, while stretching combines with either. With
        // dx 30 and dy 10 a centred control shifts by 15 and 5.
        if (entry.nFlags & LAYOUT_CENTER)
            ::OffsetRect(&rc, dx / 2, dy / 2);
        else if (entry.nFlags & LAYOUT_MOVE_DOWN)
            ::OffsetRect(&rc, 0, dy);
        if (entry.nFlags & LAYOUT_STRETCH) {
            rc.right += dx;
            rc.bottom += dy;
        }
        ::MoveWindow(entry.hWnd, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
}
