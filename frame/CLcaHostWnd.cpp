/*
 * Creates an invisible popup window with the object-server control as its child, and keeps the
 * control's interface for the document to fetch. Create makes the host, then the control, and then
 * asks the control for the interface; the destructor undoes this in reverse. Events from the
 * control reach the handlers through the sink map, by control id and event number.
 */
#include "CLcaHostWnd.h"

// The id has to be the one given to CreateControl, or the events would not find their handlers. A
// VTS list has to match its handler's parameters in type and order, because the call is built from
// the list: for event 5, VTS_I4 VTS_VARIANT VTS_DISPATCH becomes long, const VARIANT& and
// LPDISPATCH.
BEGIN_EVENTSINK_MAP(CLcaHostWnd, CWnd)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 1, OnSystemChange, VTS_NONE)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 2, OnNodeIntervention,
             VTS_I4 VTS_I4 VTS_I2 VTS_BSTR VTS_BSTR VTS_BSTR VTS_I4 VTS_I2 VTS_I4)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 3, OnCommandResult,
             VTS_I4 VTS_I4 VTS_BSTR VTS_I2 VTS_I2 VTS_I2 VTS_BSTR)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 4, OnObjectChange, VTS_DISPATCH)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 5, OnNvUpdate, VTS_I4 VTS_VARIANT VTS_DISPATCH)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 6, OnDeviceStatus, VTS_I4 VTS_I4 VTS_I2 VTS_I2 VTS_I4)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 7, OnMessageMonitor, VTS_I4 VTS_I4 VTS_I2 VTS_I2 VTS_I4 VTS_I4)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 8, OnServicePin, VTS_I4 VTS_I4 VTS_I2 VTS_BOOL VTS_BOOL VTS_I4)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 9, OnCommState, VTS_I4 VTS_I4 VTS_BOOL VTS_I4)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 11, OnLicense, VTS_DISPATCH VTS_I4 VTS_I4 VTS_I4)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 12, OnSystemAttach, VTS_I4 VTS_I4)
    ON_EVENT(CLcaHostWnd, CLcaHostWnd::kObjectServerId, 13, OnDeviceCommission, VTS_I4 VTS_I4 VTS_I2 VTS_I2 VTS_DISPATCH)
END_EVENTSINK_MAP()

CLcaHostWnd::~CLcaHostWnd()
{
    // The interface is released while the control still has its window; then the child goes before
    // its parent.
    m_LcaObjectServer = nullptr;
    m_wndObjectServer.DestroyWindow();
    DestroyWindow();
}

BOOL CLcaHostWnd::Create()
{
    // A second call on a live window fails and leaves that window as it is.
    if (m_hWnd)
        return FALSE;
    const CRect empty(0, 0, 0, 0);
    if (!CreateEx(0, "Static", nullptr, WS_POPUP, empty, nullptr, 0) ||
        !m_wndObjectServer.CreateControl(CLSID_ObjectServer, "LcaObjectServer", WS_CHILD, empty, this, kObjectServerId)) {
        ::MessageBoxA(nullptr, "Could not create LCA control", "Error", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    LcaObjectServer* pServer = nullptr;
    HRESULT hr = m_wndObjectServer.GetControlUnknown()->QueryInterface(__uuidof(LcaObjectServer),
                                                                         reinterpret_cast<void**>(&pServer));
    // A control without this interface still counts as created. GetObjectServer then returns a
    // null pointer, so its callers have to test for that.
    if (hr == E_NOINTERFACE)
        return TRUE;
    if (FAILED(hr))
        return FALSE;
    // QueryInterface has already added a reference and Attach takes it over; a plain assignment
    // would add another that nobody releases.
    m_LcaObjectServer.Attach(pServer);
    return TRUE;
}

void CLcaHostWnd::Close()
{
    if (!m_hWnd)
        return;
    try {
        m_LcaObjectServer = nullptr;
    } catch (const _com_error&) {
    }
    // Sent rather than posted, so the window has handled the message by the time Close returns.
    SendMessage(WM_CLOSE);
}
