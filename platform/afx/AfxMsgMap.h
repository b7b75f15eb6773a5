// Message maps: tables of (message, code, id range, handler) looked up from the class to its bases.
// Each handler is a small function that unpacks the message and calls the member named in the entry.
#pragma once

#include <windows.h>
#include <commctrl.h>

class CCmdTarget;

// One message on its way to a handler; the handler leaves its result in lResult.
struct AFX_MSG
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT lResult;
};

// Returns TRUE when the message is handled (reflection handlers may decline).
typedef BOOL (*AFX_PMSG)(CCmdTarget* pTarget, AFX_MSG& msg);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// First entry for the message, walking from the map to its bases; NULL when none.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID);

// Messages a parent sends back to the control they concern.
#define WM_REFLECT_BASE 0xBC00
// All WM_CTLCOLORxxx messages in one entry, as in the 16-bit days.
#define WM_CTLCOLOR 0x0019
// Notification code of menu and accelerator commands.
#define CN_COMMAND 0

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        static_assert(sizeof(ThisClass) > 0, "complete class"); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, nullptr } \
        }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, _messageEntries }; \
        return &messageMap; \
    }

// An entry whose handler runs `call` with p (the object) and m (the message) in scope.
#define AFX_MSG_ENTRY(msg, code, id, lastId, call) \
    { UINT(msg), UINT(code), UINT(id), UINT(lastId), \
      [](CCmdTarget* pTarget, AFX_MSG& m) -> BOOL { \
          ThisClass* p = static_cast<ThisClass*>(pTarget); (void)p; (void)m; call; return TRUE; } },

// Window messages.
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, 0, 0, 0, m.lResult = p->OnCreate(reinterpret_cast<LPCREATESTRUCTA>(m.lParam)))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, 0, 0, 0, p->OnDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, 0, 0, 0, p->OnClose())
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, 0, 0, 0, p->OnPaint())
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, CDC dc; dc.Attach(reinterpret_cast<HDC>(m.wParam)); m.lResult = p->OnEraseBkgnd(&dc))
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, 0, 0, 0, p->OnSize(UINT(m.wParam), short(LOWORD(m.lParam)), short(HIWORD(m.lParam))))
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, 0, 0, 0, p->OnMove(short(LOWORD(m.lParam)), short(HIWORD(m.lParam))))
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, 0, 0, 0, p->OnTimer(UINT_PTR(m.wParam)))
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, p->OnShowWindow(BOOL(m.wParam), UINT(m.lParam)))
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, 0, 0, 0, p->OnEnable(BOOL(m.wParam)))
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, p->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(m.wParam))))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, p->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(m.wParam))))
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, m.lResult = p->OnGetDlgCode())
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, 0, 0, 0, \
    m.lResult = p->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(m.wParam)), LOWORD(m.lParam), HIWORD(m.lParam)))
#define AFX_ON_KEY(msg, fn) AFX_MSG_ENTRY(msg, 0, 0, 0, p->fn(UINT(m.wParam), LOWORD(m.lParam), HIWORD(m.lParam)))
#define ON_WM_KEYDOWN() AFX_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_ON_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_SYSKEYDOWN() AFX_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_CHAR() AFX_ON_KEY(WM_CHAR, OnChar)
#define AFX_ON_MOUSE(msg, fn) AFX_MSG_ENTRY(msg, 0, 0, 0, p->fn(UINT(m.wParam), CPoint(m.lParam)))
#define ON_WM_MOUSEMOVE() AFX_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MBUTTONUP() AFX_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEHOVER() AFX_ON_MOUSE(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_MSG_ENTRY(WM_MOUSELEAVE, 0, 0, 0, p->OnMouseLeave())
#define AFX_ON_SCROLL(msg, fn) AFX_MSG_ENTRY(msg, 0, 0, 0, \
    p->fn(LOWORD(m.wParam), HIWORD(m.wParam), static_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(m.lParam)))))
#define ON_WM_HSCROLL() AFX_ON_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_ON_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_CTLCOLOR() AFX_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0, \
    CDC dc; dc.Attach(reinterpret_cast<HDC>(m.wParam)); \
    m.lResult = reinterpret_cast<LRESULT>(p->OnCtlColor(&dc, CWnd::FromHandle(reinterpret_cast<HWND>(m.lParam)), m.message - WM_CTLCOLORMSGBOX)))
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, 0, 0, 0, p->OnDrawItem(int(m.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(m.lParam)))
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, p->OnSysCommand(UINT(m.wParam), m.lParam))
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, m.lResult = reinterpret_cast<LRESULT>(p->OnQueryDragIcon()))
#define ON_MESSAGE(msg, fn) AFX_MSG_ENTRY(msg, 0, 0, 0, m.lResult = p->fn(m.wParam, m.lParam))
// A message from RegisterWindowMessage, held in a UINT variable set before the map is first used.
#define ON_REGISTERED_MESSAGE(nMessageVariable, fn) ON_MESSAGE(nMessageVariable, fn)
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, p->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(m.lParam)))

// Commands and notifications to the parent: the id is the control's (or the menu item's).
#define ON_COMMAND(id, fn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, p->fn())
#define ON_COMMAND_RANGE(id, idLast, fn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, p->fn(UINT(m.wParam)))
#define ON_CONTROL(code, id, fn) AFX_MSG_ENTRY(WM_COMMAND, code, id, id, p->fn())
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_NOTIFY(code, id, fn) AFX_MSG_ENTRY(WM_NOTIFY, code, id, id, \
    p->fn(reinterpret_cast<NMHDR*>(m.lParam), &m.lResult))

// Notifications a parent reflects back to the control that sent them.
#define ON_CONTROL_REFLECT(code, fn) AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, p->fn())
#define ON_CONTROL_REFLECT_EX(code, fn) AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, return p->fn())
#define ON_NOTIFY_REFLECT(code, fn) AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, \
    p->fn(reinterpret_cast<NMHDR*>(m.lParam), &m.lResult))
#define ON_NOTIFY_REFLECT_EX(code, fn) AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0, \
    return p->fn(reinterpret_cast<NMHDR*>(m.lParam), &m.lResult))
#define ON_WM_CTLCOLOR_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, \
    CDC dc; dc.Attach(reinterpret_cast<HDC>(m.wParam)); \
    HBRUSH hbr = p->CtlColor(&dc, m.message - WM_CTLCOLORMSGBOX); if (!hbr) return FALSE; \
    m.lResult = reinterpret_cast<LRESULT>(hbr))
#define ON_WM_HSCROLL_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, p->HScroll(LOWORD(m.wParam), HIWORD(m.wParam)))
#define ON_WM_VSCROLL_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, p->VScroll(LOWORD(m.wParam), HIWORD(m.wParam)))
