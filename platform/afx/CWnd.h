// CWnd: a window object holding its HWND. Windows it creates or subclasses send their messages
// through the object's message map; everything else falls to the window's previous procedure.
#pragma once

#include "afx/CCmdTarget.h"
#include "afx/CDC.h"
#include "afx/CRect.h"
#include "afx/CString.h"

#include <memory>

class CScrollBar;
class CControlSite;
struct CCreateContext;

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }

    // The object that owns the window's messages, or NULL.
    static CWnd* FromHandlePermanent(HWND hWnd);
    // That object, or a temporary wrapper that lives until the thread's next idle time.
    static CWnd* FromHandle(HWND hWnd);
    static void DeleteTempMap();

    // Wraps a window without taking its messages.
    BOOL Attach(HWND hWnd);
    HWND Detach();
    // Takes the window's messages; the previous procedure handles what the map does not.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int cx, int cy, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Hosting of a COM control: a child window with the id and name, holding the control
    // created from the class id (control-hosting.cpp).
    BOOL CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID);
    IUnknown* GetControlUnknown() const;

    // Message handling.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification the parent reflects to this control; TRUE stops it there.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message being handled, passed to the previous procedure.
    LRESULT Default();
    // An event of a hosted control, routed to this (the parent's) event sink map.
    virtual BOOL OnEvent(UINT nCtlID, DISPID dispid, DISPPARAMS* pParams);

    // Dialog data exchange between the controls and the members (DoDataExchange).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    virtual void DoDataExchange(class CDataExchange* pDX) {}

    // Thin Win32.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendMessageA(m_hWnd, message, wParam, lParam); }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::PostMessageA(m_hWnd, message, wParam, lParam); }
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    void MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint = TRUE) { ::MoveWindow(m_hWnd, x, y, cx, cy, bRepaint); }
    void MoveWindow(LPCRECT r, BOOL bRepaint = TRUE) { MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint); }
    BOOL SetWindowPos(const CWnd* pInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetWindowRect(LPRECT r) const { ::GetWindowRect(m_hWnd, r); }
    void GetClientRect(LPRECT r) const { ::GetClientRect(m_hWnd, r); }
    void ClientToScreen(LPPOINT p) const { ::ClientToScreen(m_hWnd, p); }
    void ClientToScreen(LPRECT r) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(r), 2); }
    void ScreenToClient(LPPOINT p) const { ::ScreenToClient(m_hWnd, p); }
    void ScreenToClient(LPRECT r) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(r), 2); }
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT r, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, r, bErase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT r = nullptr, HRGN hRgn = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, r, hRgn, flags);
    }
    void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, WPARAM(bRedraw)); }
    void SetWindowText(LPCSTR lpszString) { ::SetWindowTextA(m_hWnd, lpszString); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    void SetDlgItemText(int nID, LPCSTR lpszString) { ::SetDlgItemTextA(m_hWnd, nID, lpszString); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
    DWORD GetStyle() const { return DWORD(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return DWORD(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) { return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer); }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE) { SendMessage(WM_SETFONT, WPARAM(pFont ? pFont->m_hObject : nullptr), bRedraw); }
    HFONT GetFontHandle() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) { return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, LPARAM(hIcon))); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, pWnd->m_hWnd); }

    // Default handlers: each passes the message on to the previous procedure.
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) { return int(Default()); }
    void OnDestroy() { Default(); }
    void OnClose() { Default(); }
    void OnPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC* pDC) { return BOOL(Default()); }
    void OnSize(UINT nType, int cx, int cy) { Default(); }
    void OnMove(int x, int y) { Default(); }
    void OnTimer(UINT_PTR nIDEvent) { Default(); }
    void OnShowWindow(BOOL bShow, UINT nStatus) { Default(); }
    void OnEnable(BOOL bEnable) { Default(); }
    void OnSetFocus(CWnd* pOldWnd) { Default(); }
    void OnKillFocus(CWnd* pNewWnd) { Default(); }
    UINT OnGetDlgCode() { return UINT(Default()); }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { return BOOL(Default()); }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Default(); }
    void OnMouseMove(UINT nFlags, CPoint point) { Default(); }
    void OnLButtonDown(UINT nFlags, CPoint point) { Default(); }
    void OnLButtonUp(UINT nFlags, CPoint point) { Default(); }
    void OnLButtonDblClk(UINT nFlags, CPoint point) { Default(); }
    void OnRButtonDown(UINT nFlags, CPoint point) { Default(); }
    void OnRButtonUp(UINT nFlags, CPoint point) { Default(); }
    void OnMButtonUp(UINT nFlags, CPoint point) { Default(); }
    void OnMouseHover(UINT nFlags, CPoint point) { Default(); }
    void OnMouseLeave() { Default(); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { Default(); }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { Default(); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) { return reinterpret_cast<HBRUSH>(Default()); }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) { Default(); }
    void OnSysCommand(UINT nID, LPARAM lParam) { Default(); }
    HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

protected:
    // Event sink map of a window hosting controls (AfxEventSink.h).
    static const struct AFX_EVENTSINKMAP* GetThisEventSinkMap();
    virtual const struct AFX_EVENTSINKMAP* GetEventSinkMap() const;

    // Runs a creation call with this object taking the first window it creates, so that it
    // sees that window's first messages.
    template <class Fn> HWND CreateHooked(Fn create)
    {
        BeginCreateHook();
        HWND hWnd = create();
        EndCreateHook();
        return hWnd;
    }

    // Creates a dialog template's window with this object taking its messages (before WM_INITDIALOG).
    BOOL CreateDlg(LPCSTR lpszTemplateName, HWND hWndParent);

    WNDPROC m_pfnSuper = nullptr;
    std::unique_ptr<CControlSite> m_pCtrlSite;

private:
    void BeginCreateHook();
    void EndCreateHook();
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    // Sends a parent's notification back to the child that caused it.
    static BOOL ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    void OnNcDestroyed();
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog procedure of template windows: everything goes through the subclassed window procedure.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// A window class of the library with these traits; the returned name stays valid.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// The scroll bar a WM_HSCROLL/WM_VSCROLL came from (a slider, for the programs here).
class CScrollBar : public CWnd
{
};
