/*
 * Shows a text in a topmost popup placed against an owner control. Create makes the window and
 * starts a timer; each tick compares the pointer, the mouse button and the keyboard focus with the
 * owner and shows or hides the tip. SetText measures the text into m_rcText, which Place uses for
 * the window size and OnPaint for drawing. Setters called before Create just store their values,
 * and Create applies the stored text.
 */
#include "CControlToolTip.h"

#include "FlatDraw.h"

#include "afx/CResourceException.h"
#include "afx/CWinApp.h"

#include <algorithm>
#include <stdexcept>

const char kControlToolTipClass[] = "ControlToolTip";

namespace {

const UINT_PTR kTimerCheck = 1;

void RegisterToolTipClass()
{
    WNDCLASSA wc = {};
    HINSTANCE hInstance = AfxGetInstanceHandle();
    // The class is registered once per module; later tips find it and return here.
    if (::GetClassInfoA(hInstance, kControlToolTipClass, &wc))
        return;
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // Win32 expects a system colour index plus one when a colour stands in for a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
    wc.lpszClassName = kControlToolTipClass;
    if (!::RegisterClassA(&wc))
        AfxThrowResourceException();
}

} // namespace

BEGIN_MESSAGE_MAP(CControlToolTip, CWnd)
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CControlToolTip::CControlToolTip() : m_crText(::GetSysColor(COLOR_INFOTEXT)), m_crBk(::GetSysColor(COLOR_INFOBK))
{
    RegisterToolTipClass();
}

CControlToolTip::~CControlToolTip()
{
    Destroy();
}

BOOL CControlToolTip::Create(CWnd* pOwner)
{
    // A repeated Create replaces the window. The owner is stored only afterwards, because Destroy
    // clears it.
    if (m_hWnd && !Destroy())
        return FALSE;
    m_pOwner = pOwner;
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kControlToolTipClass, nullptr, WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                  nullptr, nullptr))
        return FALSE;
    SetText(m_strText);
    SetTimer(kTimerCheck, 100);
    return TRUE;
}

BOOL CControlToolTip::Destroy()
{
    if (!m_hWnd)
        return TRUE;
    ShowWindow(SW_HIDE);
    KillTimer(kTimerCheck);
    m_pOwner = nullptr;
    return DestroyWindow();
}

SIZE CControlToolTip::MeasureText(HDC hDC) const
{
    // The extent call does not break lines, so whole.cy is the height of a single line, while
    // whole.cx is usable only for text without a newline.
    SIZE whole = {0, 0};
    ::GetTextExtentPoint32A(hDC, m_strText, m_strText.GetLength(), &whole);
    if (m_strText.Find('\n') < 0)
        return whole;
    int nLines = 1;
    LONG width = 0;
    int start = 0;
    for (;;) {
        int end = m_strText.Find('\n', start);
        const int stop = end < 0 ? m_strText.GetLength() : end;
        // An empty line adds height but no width: "ab\n\ncd" gives three lines and the width of
        // the wider of "ab" and "cd".
        if (stop > start) {
            SIZE line = {0, 0};
            ::GetTextExtentPoint32A(hDC, m_strText.Mid(start, stop - start), stop - start, &line);
            width = std::max(width, line.cx);
        }
        if (end < 0)
            break;
        ++nLines;
        start = end + 1;
    }
    return SIZE{width, whole.cy * nLines};
}

void CControlToolTip::SetText(LPCSTR lpszText)
{
    m_strText = lpszText;
    if (!m_hWnd)
        return;
    HDC hDC = ::GetDC(m_hWnd);
    SIZE size;
    {
        // This must be the font OnPaint selects, or the measured box would not fit the drawn text.
        // The inner block deselects it before the DC is released.
        CSelectScope font(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
        size = MeasureText(hDC);
    }
    ::ReleaseDC(m_hWnd, hDC);
    ::SetRect(&m_rcText, 0, 0, size.cx + 4, size.cy + 4);
    // A hidden tip stays hidden here; showing it is left to the timer.
    if (IsWindowVisible())
        Place();
}

void CControlToolTip::SetPosition(int nPosition)
{
    if (nPosition < 0 || nPosition > 2)
        return;
    m_nPosition = nPosition;
    if (m_hWnd && IsWindowVisible())
        Place();
}

void CControlToolTip::SetBkColor(BOOL bCustom, COLORREF crBk)
{
    m_bCustomColors = bCustom;
    if (bCustom)
        m_crBk = crBk;
    if (m_hWnd && IsWindowVisible())
        RepaintNow(m_hWnd);
}

void CControlToolTip::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    if (m_hWnd && IsWindowVisible() && m_bCustomColors)
        RepaintNow(m_hWnd);
}

void CControlToolTip::Place()
{
    if (m_strText.IsEmpty() || !m_pOwner) {
        ShowWindow(SW_HIDE);
        return;
    }
    RECT rcOwner;
    m_pOwner->GetClientRect(&rcOwner);
    const int height = m_rcText.bottom - m_rcText.top;
    // Position 0 puts the tip over the owner's top left corner, 1 below it and 2 above it. For an
    // owner 20 high and a tip 17 high, y is 0, 20 or -17.
    POINT pt = {0, 0};
    if (m_nPosition == 1)
        pt.y = rcOwner.bottom;
    else if (m_nPosition == 2)
        pt.y = -height;
    // The popup has no parent, so SetWindowPos needs screen coordinates.
    m_pOwner->ClientToScreen(&pt);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, pt.x, pt.y, m_rcText.right - m_rcText.left, height,
                   SWP_NOACTIVATE | SWP_SHOWWINDOW);
    RepaintNow(m_hWnd);
}

void CControlToolTip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimerCheck && m_pOwner) {
        HWND hFocus = ::GetFocus();
        HWND hFocusParent = hFocus ? ::GetParent(hFocus) : nullptr;
        const int button = m_bLeftButton ? VK_LBUTTON : VK_RBUTTON;
        // The high bit of the key state means that the button is down at this moment.
        const bool bButton = !m_bNeedsButton || (::GetAsyncKeyState(button) & 0x8000) != 0;
        RECT rcOwner;
        m_pOwner->GetWindowRect(&rcOwner);
        POINT pt;
        ::GetCursorPos(&pt);
        const bool bPointer = pt.x >= rcOwner.left && pt.x <= rcOwner.right && pt.y >= rcOwner.top && pt.y <= rcOwner.bottom;
        // The tip appears only while the focus is on the owner or one of its siblings. GetFocus
        // sees just the calling thread's windows, so focus elsewhere gives a null parent.
        const bool bOwnerHasFocusParent = ::GetParent(m_pOwner->m_hWnd) == hFocusParent;
        if (bButton && bPointer) {
            // Place runs only on the change from hidden to visible, which avoids moving and
            // repainting the tip ten times a second.
            if (!IsWindowVisible()) {
                if (bOwnerHasFocusParent)
                    Place();
            } else if (!bOwnerHasFocusParent) {
                ShowWindow(SW_HIDE);
            }
        } else if (IsWindowVisible()) {
            ShowWindow(SW_HIDE);
        }
    }
    Default();
}

void CControlToolTip::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    {
        CSelectScope font(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
        ::SetBkMode(hDC, TRANSPARENT);
        if (m_bCustomColors) {
            UniqueGdi<HBRUSH> brush(::CreateSolidBrush(m_crBk));
            ::FillRect(hDC, &m_rcText, brush.get());
            ::SetTextColor(hDC, m_crText);
        }
        // DrawText gets a copy of the rectangle, leaving the measured m_rcText as it is.
        RECT rc = m_rcText;
        ::DrawTextA(hDC, m_strText, m_strText.GetLength(), &rc, DT_LEFT | DT_TOP);
    }
    ::EndPaint(m_hWnd, &ps);
}
