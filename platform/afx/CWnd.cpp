/*
 * Binds window handles to C++ objects and routes window messages through their message maps.
 * Creation runs under a thread hook that subclasses the new window, which stores the object in a
 * window property and installs AfxWndProc. From there a message goes through WindowProc and
 * OnWndMsg to a map entry, or else through DefWindowProc to the previous procedure. Notifications
 * are offered to the child that caused them before the parent's own map is searched. WM_NCDESTROY
 * ends the binding, while handles without an owner get per-thread wrappers that last until
 * DeleteTempMap.
 */
#include "afx/CWnd.h"

#include "afx/AfxEventSink.h"
#include "afx/CCriticalSection.h"
#include "afx/CControlSite.h"
#include "afx/COleDialogScope.h"
#include "afx/CDataExchange.h"
#include "afx/CWinApp.h"

#include <map>
#include <set>
#include <string>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

namespace {

// The window property that holds the owning CWnd pointer; a window counts as permanent while it
// has this property.
const char kObjectProp[] = "OmbrelAfxWnd";

// The window being created on this thread, taken over by the creation hook.
thread_local CWnd* t_pWndInit = nullptr;
thread_local HHOOK t_hHookCreate = nullptr;
// Wrappers of windows that no object owns, handed out by FromHandle.
thread_local std::map<HWND, std::unique_ptr<CWnd>>* t_pTempMap = nullptr;

// The message in hand, for Default().
struct CurrentMessage
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Null outside message handling; AfxWndProc sets it and restores the outer value.
thread_local CurrentMessage* t_pCurrent = nullptr;

// HCBT_CREATEWND comes before the window's first message, with the new handle in wParam. The
// pending pointer is cleared before subclassing, so windows created afterwards, such as the
// controls of a dialog, are not taken by the same object.
LRESULT CALLBACK CreateHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND && t_pWndInit) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return CallNextHookEx(t_hHookCreate, nCode, wParam, lParam);
}

} // namespace

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // The derived parts are gone: the window must not reach this object any more.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        UnsubclassWindow();
    m_pCtrlSite.reset();
    if (m_hWnd)
        ::DestroyWindow(Detach());
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? static_cast<CWnd*>(::GetPropA(hWnd, kObjectProp)) : nullptr;
}

// Asking twice for the same unowned handle gives the same wrapper until DeleteTempMap runs, so the
// pointer must not be stored beyond that.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    if (!t_pTempMap)
        t_pTempMap = new std::map<HWND, std::unique_ptr<CWnd>>;
    std::unique_ptr<CWnd>& slot = (*t_pTempMap)[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

void CWnd::DeleteTempMap()
{
    if (!t_pTempMap)
        return;
    // Detach first: a wrapper still holding its handle would destroy the real window in ~CWnd.
    for (auto& entry : *t_pTempMap)
        entry.second->Detach();
    delete t_pTempMap;
    t_pTempMap = nullptr;
}

BOOL CWnd::Attach(HWND hWnd)
{
    if (!hWnd || m_hWnd)
        return FALSE;
    m_hWnd = hWnd;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    m_hWnd = nullptr;
    return h;
}

// Fails for a null handle, for a second window, and for a window that already has an owner, even
// this object. Subclassing twice would store AfxWndProc as its own m_pfnSuper and recurse without
// end. An object that only attached this same handle may still take it over.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!hWnd || (m_hWnd && m_hWnd != hWnd) || FromHandlePermanent(hWnd))
        return FALSE;
    m_hWnd = hWnd;
    ::SetPropA(hWnd, kObjectProp, this);
    // The property has to be in place by now, because AfxWndProc finds the object through it from
    // the first message on.
    m_pfnSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    return pParent ? SubclassWindow(::GetDlgItem(pParent->m_hWnd, int(nID))) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    // Null when the window was only attached, so there is no procedure to put back.
    if (m_pfnSuper)
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    ::RemovePropA(m_hWnd, kObjectProp);
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns corners into a size: left 10 and right 110 give a width of 100. The id travels in the
    // menu parameter, which Windows reads as the control id for a child window.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(UINT_PTR(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int cx, int cy, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTA cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // An override may change any field of cs, since the creation call reads its arguments from
    // there. FALSE gives up before a window exists.
    if (!PreCreateWindow(cs))
        return FALSE;
    HWND hWnd = CreateHooked([&cs] {
        return ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    });
    // Both must hold: the window exists, and the hook has bound it to this object.
    return hWnd != nullptr && m_hWnd == hWnd;
}

void CWnd::BeginCreateHook()
{
    t_pWndInit = this;
    // The hook covers the current thread only, so it sees the same thread-local t_pWndInit that
    // was set above.
    t_hHookCreate = SetWindowsHookExA(WH_CBT, CreateHook, nullptr, GetCurrentThreadId());
}

void CWnd::EndCreateHook()
{
    UnhookWindowsHookEx(t_hHookCreate);
    t_hHookCreate = nullptr;
    // Still set if the creation failed before the hook ran; left in place, it would claim the next
    // hooked window.
    t_pWndInit = nullptr;
}

BOOL CWnd::CreateDlg(LPCSTR lpszTemplateName, HWND hWndParent)
{
    if (m_hWnd)
        return FALSE;
    // Controls the template names by class id are created with their stored designs.
    COleDialogScope oleControls(AfxGetResourceHandle(), lpszTemplateName);
    // Windows creates the dialog window before its controls, so the hook takes the dialog itself.
    HWND hWnd = CreateHooked([lpszTemplateName, hWndParent] {
        return ::CreateDialogParamA(AfxGetResourceHandle(), lpszTemplateName, hWndParent, AfxDlgProc, 0);
    });
    return hWnd != nullptr && m_hWnd == hWnd;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    CurrentMessage current = { message, wParam, lParam };
    // Handlers can re-enter this function by sending messages. If a WM_SIZE handler causes a
    // WM_MOVE, restoring the outer record lets a later Default() in the first handler still pass
    // on WM_SIZE.
    CurrentMessage* pOuter = t_pCurrent;
    t_pCurrent = &current;
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    t_pCurrent = pOuter;
    // The handler may have deleted the object, so the property is checked again before pWnd is
    // used. WM_NCDESTROY is the last message, and the previous procedure can still see it before
    // the binding is undone.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->OnNcDestroyed();
    return result;
}

void CWnd::OnNcDestroyed()
{
    m_pCtrlSite.reset();
    UnsubclassWindow();
    CWinThread* pThread = AfxGetThread();
    if (pThread && pThread->m_pMainWnd == this) {
        // Cleared before the notification, so the thread no longer points to the dead window.
        pThread->m_pMainWnd = nullptr;
        AfxOleOnMainWindowGone();
    }
    // Has to stay last, since an override may delete the object. m_hWnd is already null here.
    PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (m_pCtrlSite && m_pCtrlSite->ForwardMouse(message, wParam, lParam, &lResult))
        return lResult;
    // CallWindowProc is required because the value from SetWindowLongPtr may be a special handle
    // and not a callable address.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// Passes on the parameters as they arrived, so changes a handler makes to its own arguments have
// no effect here. Returns 0 when no message is in hand.
LRESULT CWnd::Default()
{
    if (!t_pCurrent)
        return 0;
    return DefWindowProc(t_pCurrent->message, t_pCurrent->wParam, t_pCurrent->lParam);
}

BOOL CWnd::ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

// Looks up the reflected form of a parent's message in the child's own map. A button click is
// searched as WM_REFLECT_BASE + WM_COMMAND with code BN_CLICKED. The separate WM_CTLCOLOR messages
// share the one key WM_CTLCOLOR, while msg keeps the original number.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT nCode = 0;
    UINT key = message;
    if (message == WM_COMMAND)
        nCode = HIWORD(wParam);
    else if (message == WM_NOTIFY)
        nCode = reinterpret_cast<NMHDR*>(lParam)->code;
    else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
        key = WM_CTLCOLOR;
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), WM_REFLECT_BASE + key, nCode, 0);
    if (!e)
        return FALSE;
    AFX_MSG msg = { message, wParam, lParam, 0 };
    // A handler that returns FALSE declines, and the parent then goes on with its own handling.
    if (!e->pfn(this, msg))
        return FALSE;
    // OnCommand passes null here because it has no use for the result.
    if (pResult)
        *pResult = msg.lResult;
    return TRUE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The hosted control's site is told first; the message then continues to the map as usual.
    if (message == WM_SIZE && m_pCtrlSite)
        m_pCtrlSite->OnSiteSize();
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY)
        return OnNotify(wParam, lParam, pResult);

    UINT key = message;
    HWND hWndChild = nullptr;
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        key = WM_CTLCOLOR;
        hWndChild = reinterpret_cast<HWND>(lParam);
    } else if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* pDraw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // For a menu item hwndItem holds a menu handle, so there is no child window to reflect to.
        hWndChild = pDraw->CtlType == ODT_MENU ? nullptr : pDraw->hwndItem;
    } else if (message == WM_HSCROLL || message == WM_VSCROLL) {
        // Null for the window's own scroll bars, which leaves the message to this window's map.
        hWndChild = reinterpret_cast<HWND>(lParam);
    }
    // WM_CTLCOLORDLG names the dialog itself in lParam, so the comparison keeps a window from
    // reflecting to itself.
    if (hWndChild && hWndChild != m_hWnd && ReflectToChild(hWndChild, message, wParam, lParam, pResult))
        return TRUE;

    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), key, 0, 0);
    if (!e)
        return FALSE;
    AFX_MSG msg = { message, wParam, lParam, 0 };
    if (!e->pfn(this, msg))
        return FALSE;
    *pResult = msg.lResult;
    return TRUE;
}

// Splits wParam into id and code: 0x03000064 gives id 100 and code 0x300, which is EN_CHANGE. A
// control sees its own notification first, and OnCmdMsg gets it only if the control declines.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl) {
        if (ReflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    } else {
        // Menus send 0, accelerators 1: both are commands.
        nCode = CN_COMMAND;
    }
    AFX_MSG msg = { WM_COMMAND, WPARAM(nID), lParam, 0 };
    return OnCmdMsg(nID, nCode, &msg);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectToChild(pHdr->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_MSG msg = { WM_NOTIFY, wParam, lParam, 0 };
    // Common control codes are negative numbers stored unsigned, so the cast turns NM_CLICK back
    // into -2.
    if (!OnCmdMsg(UINT(pHdr->idFrom), int(pHdr->code), &msg))
        return FALSE;
    *pResult = msg.lResult;
    return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    return FALSE;
}

BOOL CWnd::SetWindowPos(const CWnd* pInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pInsertAfter is the same value as HWND_TOP, so the window moves to the top unless
    // nFlags has SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, pInsertAfter ? pInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The length leaves out the terminator: "Save" counts 4 and needs a buffer of 5.
    const int n = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBuffer(n + 1), n + 1);
    rString.ReleaseBuffer();
}

namespace {
// Changes the bits of a style word; with nFlags the frame is recalculated as SetWindowPos does.
BOOL ModifyWindowLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD style = DWORD(::GetWindowLongPtrA(hWnd, nIndex));
    // Removal comes first, so a bit named in both masks ends up set: 0x5 with 0x1 removed and 0x3
    // added gives 0x7.
    const DWORD newStyle = (style & ~dwRemove) | dwAdd;
    // FALSE here means that nothing needed changing, and the frame is left alone too.
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongPtrA(hWnd, nIndex, LONG_PTR(newStyle));
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyWindowLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyWindowLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    // Without an alternate or a real owner the window is centred in the desktop's work area. An
    // area starting at 100 and 800 wide puts a window 300 wide at 100 + (800 - 300) / 2 = 350.
    HWND hOwner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    CRect area;
    if (hOwner)
        ::GetWindowRect(hOwner, &area);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    CRect r;
    GetWindowRect(&r);
    ::SetWindowPos(m_hWnd, nullptr, area.left + (area.Width() - r.Width()) / 2, area.top + (area.Height() - r.Height()) / 2,
                   0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        ::SendMessageA(h, message, wParam, lParam);
        if (bDeep) {
            CWnd child;
            child.Attach(h);
            child.SendMessageToDescendants(message, wParam, lParam, TRUE);
            // Without this the local object's destructor would destroy the child window it only
            // borrowed.
            child.Detach();
        }
    }
}

const AFX_EVENTSINKMAP* CWnd::GetThisEventSinkMap()
{
    // Holds just the closing entry and has no base map, so a window without sinks of its own
    // offers no handlers.
    static const AFX_EVENTSINKMAP_ENTRY none[] = { { 0, 0, nullptr, nullptr } };
    static const AFX_EVENTSINKMAP eventSinkMap = { nullptr, none };
    return &eventSinkMap;
}

const AFX_EVENTSINKMAP* CWnd::GetEventSinkMap() const
{
    return GetThisEventSinkMap();
}

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // User-interface threads (the splash screen) register classes too.
    static CCriticalSection lock;
    CSingleLock guard(lock);
    static std::set<std::string> names;
    char name[96];
    // The name spells out every trait, so equal traits find the class already registered. With
    // 64-bit pointers it takes at most 80 characters plus the terminator, within the 96 here.
    wsprintfA(name, "Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
              static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    auto it = names.find(name);
    if (it != names.end())
        return it->c_str();
    WNDCLASSA wc = {};
    wc.style = nClassStyle;
    // Windows start with the default procedure; subclassing during creation replaces it and keeps
    // it as m_pfnSuper.
    wc.lpfnWndProc = ::DefWindowProcA;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    // An existing class of this name has the same traits, so it is accepted as a success.
    if (!::RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    // Set elements do not move when others are inserted, so the returned pointer stays valid.
    return names.insert(name).first->c_str();
}
