/*
 * Shows the chart model in a child window inside an OLE container and passes mouse and paint
 * events to connected sinks. DoVerb asks the site for permission and creates the window;
 * WindowProc then routes its messages to OnMessage until InPlaceDeactivate clears m_hwnd. Model
 * changes arrive through ModelChanged, which marks the label layout stale and invalidates the
 * window; the next paint lays out, draws into a memory bitmap, lets sinks draw on it and copies it
 * to the screen. Any sink may call back into the control while Fire runs, so m_hwnd has to be
 * checked again afterwards.
 */
#include "CChart2DControl.h"

#include "ChartObjects.h"
#include "ChartRenderer.h"

#include <olectl.h>
#include <windowsx.h>

namespace chart {

namespace {

const char kWindowClass[] = "OmbrelChart2D";

ATOM g_windowClass = 0;

// Registers on first use and keeps the atom. A failed registration leaves it zero, so the next
// activation tries again. CS_DBLCLKS makes the second press of a double click arrive as its own
// message, which OnMessage treats as another press.
ATOM RegisterChartWindow(WNDPROC proc)
{
    ATOM& atom = g_windowClass;
    if (!atom) {
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = proc;
        wc.hInstance = comserver::ThisModule().Handle();
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kWindowClass;
        atom = RegisterClassA(&wc);
    }
    return atom;
}

// GetKeyState is negative while a key is down. The bits add up: Shift with Alt gives 1 | 4 = 5.
short ShiftState()
{
    short shift = 0;
    if (GetKeyState(VK_SHIFT) < 0)
        shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0)
        shift |= 2;
    if (GetKeyState(VK_MENU) < 0)
        shift |= 4;
    return shift;
}

// Turns the key flags of a mouse message into the event's button mask; left and middle held
// together give 1 | 4 = 5.
short ButtonsOf(WPARAM keys)
{
    return short(((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) | ((keys & MK_MBUTTON) ? 4 : 0));
}

} // namespace

// Windows does not drop a DLL's window classes when the DLL unloads, so a class left behind would
// keep a window procedure address that is no longer valid. Zeroing the atom lets a later
// activation register again.
void CChart2DControl::UnregisterWindowClass()
{
    if (g_windowClass)
        UnregisterClassA(kWindowClass, comserver::ThisModule().Handle());
    g_windowClass = 0;
}

CChart2DControl::CChart2DControl() : CChartObject(std::make_shared<ChartModel>())
{
    m_model->SetView(this);
}

// The model is held by a shared pointer and can outlive the control, so its view pointer is
// cleared first. The sink list may hold null slots left by Unadvise. The bitmap must leave the
// device context before it can be deleted.
CChart2DControl::~CChart2DControl()
{
    m_model->SetView(nullptr);
    InPlaceDeactivate();
    for (IDispatch* sink : m_sinks)
        if (sink)
            sink->Release();
    if (m_site)
        m_site->Release();
    if (m_bufferDC) {
        SelectObject(m_bufferDC, m_oldBuffer);
        DeleteDC(m_bufferDC);
    }
    if (m_buffer)
        DeleteObject(m_buffer);
}

// The casts matter because the result is a void pointer: each base has its own vtable pointer at
// its own offset. IOleWindow and IPersist are answered by the interfaces that derive from them. No
// reference is added here.
void* CChart2DControl::ExtraInterface(REFIID iid)
{
    if (iid == IID_IOleObject)
        return static_cast<IOleObject*>(this);
    if (iid == IID_IOleInPlaceObject || iid == IID_IOleWindow)
        return static_cast<IOleInPlaceObject*>(this);
    if (iid == IID_IConnectionPointContainer)
        return static_cast<IConnectionPointContainer*>(this);
    if (iid == IID_IConnectionPoint)
        return static_cast<IConnectionPoint*>(this);
    if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
        return static_cast<IProvideClassInfo2*>(this);
    if (iid == IID_IPersistStreamInit || iid == IID_IPersist)
        return static_cast<IPersistStreamInit*>(this);
    return nullptr;
}

HRESULT CChart2DControl::get_BatchUpdate(VARIANT_BOOL* batched)
{
    return Run([&] {
        if (!batched)
            throw ChartError(E_POINTER, "A required argument is missing");
        *batched = m_model->Batched() ? VARIANT_TRUE : VARIANT_FALSE;
    });
}

HRESULT CChart2DControl::put_BatchUpdate(VARIANT_BOOL batched)
{
    return Run([&] {
        // The old state must be read before SetBatched overwrites it. Setting False with no batch
        // open therefore forces no paint. UpdateWindow paints at once, but only an area that is
        // already invalid.
        const bool ending = m_model->Batched() && batched == VARIANT_FALSE;
        m_model->SetBatched(batched != VARIANT_FALSE);
        // The end of a batch repaints at once: one paint for all its changes.
        if (ending && m_hwnd)
            UpdateWindow(m_hwnd);
    });
}

HRESULT CChart2DControl::get_PlotArea(IChartPlotArea** area)
{
    return Make<CChartPlotArea>(area);
}

HRESULT CChart2DControl::get_SeriesGroups(IChartSeriesGroups** groups)
{
    return Make<CChartSeriesGroups>(groups);
}

HRESULT CChart2DControl::get_LabelList(IChartLabelList** labels)
{
    return Make<CChartLabelList>(labels);
}

// The new site gets its reference before the old one is released, so passing the current site
// again cannot drop its last reference. Null just clears the site.
HRESULT CChart2DControl::SetClientSite(IOleClientSite* site)
{
    if (site)
        site->AddRef();
    if (m_site)
        m_site->Release();
    m_site = site;
    return S_OK;
}

HRESULT CChart2DControl::GetClientSite(IOleClientSite** site)
{
    if (!site)
        return E_POINTER;
    *site = m_site;
    if (m_site)
        m_site->AddRef();
    return S_OK;
}

HRESULT CChart2DControl::Close(DWORD)
{
    return InPlaceDeactivate();
}

// Activates the control in place. The four accepted verbs do the same thing; other negative verbs
// give E_NOTIMPL and positive ones, such as 1, give OLEOBJ_S_INVALIDVERB. An already active
// control returns S_OK and ignores the rectangle. Without a site argument the stored client site
// is used, and with neither the call fails.
HRESULT CChart2DControl::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect)
{
    if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW && verb != OLEIVERB_UIACTIVATE && verb != OLEIVERB_PRIMARY)
        return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
    if (m_hwnd)
        return S_OK;
    if (!site)
        site = m_site;
    // This query stores a reference in m_inPlaceSite that lasts as long as the window, so each
    // failure path below releases it and resets the pointer.
    if (!site || FAILED(site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&m_inPlaceSite))))
        return E_UNEXPECTED;
    if (m_inPlaceSite->CanInPlaceActivate() != S_OK) {
        m_inPlaceSite->Release();
        m_inPlaceSite = nullptr;
        return E_FAIL;
    }
    if (!parent)
        m_inPlaceSite->GetWindow(&parent);
    // Without a rectangle the window takes the last known position, from SetObjectRects or the
    // default.
    if (rect)
        m_pos = *rect;
    m_inPlaceSite->OnInPlaceActivate();
    RegisterChartWindow(WindowProc);
    // The last argument carries the control to WM_NCCREATE. Until this call returns, m_hwnd is
    // still null, so WindowProc gives the creation messages to the default handler.
    m_hwnd = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, m_pos.left, m_pos.top,
                             m_pos.right - m_pos.left, m_pos.bottom - m_pos.top, parent, nullptr, comserver::ThisModule().Handle(), this);
    if (!m_hwnd) {
        // The site was already told of the activation, so it has to hear of the end too.
        m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite->Release();
        m_inPlaceSite = nullptr;
        return E_FAIL;
    }
    // The first WM_SIZE went to the default handler, so the layout is marked stale here.
    m_layoutDirty = true;
    return S_OK;
}

HRESULT CChart2DControl::GetUserClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    *clsid = CLSID_Chart2D;
    return S_OK;
}

// Only the content aspect is supported. The extent is stored for GetExtent alone; the window's
// size comes from m_pos.
HRESULT CChart2DControl::SetExtent(DWORD aspect, SIZEL* size)
{
    if (aspect != DVASPECT_CONTENT || !size)
        return E_INVALIDARG;
    m_extent = *size;
    return S_OK;
}

HRESULT CChart2DControl::GetExtent(DWORD aspect, SIZEL* size)
{
    if (aspect != DVASPECT_CONTENT || !size)
        return E_INVALIDARG;
    *size = m_extent;
    return S_OK;
}

HRESULT CChart2DControl::GetMiscStatus(DWORD, DWORD* status)
{
    if (!status)
        return E_POINTER;
    *status = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT | OLEMISC_SETCLIENTSITEFIRST |
              OLEMISC_CANTLINKINSIDE;
    return S_OK;
}

HRESULT CChart2DControl::GetWindow(HWND* hwnd)
{
    if (!hwnd)
        return E_POINTER;
    *hwnd = m_hwnd;
    return m_hwnd ? S_OK : E_FAIL;
}

// Safe to repeat: without a window it returns S_OK. Close and the destructor both end here.
HRESULT CChart2DControl::InPlaceDeactivate()
{
    if (!m_hwnd)
        return S_OK;
    HWND hwnd = m_hwnd;
    // The handle and the window's back pointer are cleared before DestroyWindow, so the messages
    // it sends go to the default handler and never reach the control. This matters most when the
    // destructor is the caller.
    m_hwnd = nullptr;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
    if (m_inPlaceSite) {
        m_inPlaceSite->OnInPlaceDeactivate();
        m_inPlaceSite->Release();
        m_inPlaceSite = nullptr;
    }
    return S_OK;
}

// Keeps the rectangle even while inactive, so a later DoVerb can use it. If the size changes,
// MoveWindow leads to WM_SIZE, which marks the layout stale.
HRESULT CChart2DControl::SetObjectRects(LPCRECT pos, LPCRECT)
{
    if (!pos)
        return E_POINTER;
    m_pos = *pos;
    if (m_hwnd)
        MoveWindow(m_hwnd, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top, TRUE);
    return S_OK;
}

// The control is its own connection point, so the returned pointer holds a reference on the whole
// control.
HRESULT CChart2DControl::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (iid != DIID__DChart2DEvents)
        return CONNECT_E_NOCONNECTION;
    *point = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT CChart2DControl::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = DIID__DChart2DEvents;
    return S_OK;
}

HRESULT CChart2DControl::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = static_cast<IConnectionPointContainer*>(this);
    AddRef();
    return S_OK;
}

// Asks for the event interface first and falls back to plain IDispatch, which is enough because
// Fire calls through Invoke. The reference from the query belongs to m_sinks until Unadvise or the
// destructor releases it.
HRESULT CChart2DControl::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!sink || !cookie)
        return E_POINTER;
    IDispatch* events = nullptr;
    if (FAILED(sink->QueryInterface(DIID__DChart2DEvents, reinterpret_cast<void**>(&events))) &&
        FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))))
        return CONNECT_E_CANNOTCONNECT;
    // The cookie is the list size after the push, so the first is 1 and 0 is never valid. Slots
    // are not reused: with two sinks connected and the first removed, the next sink gets cookie 3.
    m_sinks.push_back(events);
    *cookie = DWORD(m_sinks.size());
    return S_OK;
}

HRESULT CChart2DControl::Unadvise(DWORD cookie)
{
    if (cookie < 1 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    IDispatch* sink = m_sinks[cookie - 1];
    // The slot is emptied, not erased, so other cookies keep their positions. It happens before
    // Release, so a nested call with the same cookie finds nothing to release again.
    m_sinks[cookie - 1] = nullptr;
    sink->Release();
    return S_OK;
}

HRESULT CChart2DControl::GetClassInfo(ITypeInfo** info)
{
    return comserver::ThisModule().CopyTypeInfo(CLSID_Chart2D, info);
}

HRESULT CChart2DControl::GetGUID(DWORD kind, GUID* guid)
{
    if (!guid)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *guid = DIID__DChart2DEvents;
    return S_OK;
}

// Collects the stream in 4096-byte pieces until a read fails or returns nothing, then passes the
// text to the model.
HRESULT CChart2DControl::Load(IStream* stream)
{
    if (!stream)
        return E_POINTER;
    std::string text;
    char buffer[4096];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        text.append(buffer, read);
    // The design ends at the first null byte; whatever the stream holds after it is dropped.
    const auto end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return Run([&] { m_model->LoadDesign(text); });
}

// The layout is marked stale even during a batch or without a window, so the next LayOutLabels
// call recomputes it. Only the repaint request depends on those two.
void CChart2DControl::ModelChanged()
{
    m_layoutDirty = true;
    if (m_hwnd && !m_model->Batched())
        InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Before activation the size comes from m_pos, so layout and plot queries also work without a
// window: the default gives 320 by 200.
RECT CChart2DControl::ClientRect() const
{
    RECT client = { 0, 0, m_pos.right - m_pos.left, m_pos.bottom - m_pos.top };
    if (m_hwnd)
        ::GetClientRect(m_hwnd, &client);
    return client;
}

RECT CChart2DControl::PlotRect()
{
    return ChartRenderer::PlotRect(ClientRect());
}

// Skips the work while nothing changed and the client size is the same. Without a window,
// GetDC(nullptr) supplies the screen's device context for the text measurement.
void CChart2DControl::LayOutLabels()
{
    const RECT client = ClientRect();
    if (!m_layoutDirty && EqualRect(&client, &m_layoutClient))
        return;
    HDC hdc = GetDC(m_hwnd);
    ChartRenderer::LayOutLabels(*m_model, client, hdc, HFONT(GetStockObject(DEFAULT_GUI_FONT)));
    ReleaseDC(m_hwnd, hdc);
    m_layoutClient = client;
    m_layoutDirty = false;
}

// Finds the control through the pointer stored at WM_NCCREATE. The handle comparison rejects
// messages that arrive before DoVerb has stored m_hwnd or after InPlaceDeactivate has cleared it.
LRESULT CALLBACK CChart2DControl::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* control = reinterpret_cast<CChart2DControl*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!control || control->m_hwnd != hwnd)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    // The control stays alive while it handles a message (a sink may release it).
    control->AddRef();
    const LRESULT result = control->OnMessage(message, wParam, lParam);
    control->Release();
    return result;
}

LRESULT CChart2DControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    // Claims the background as erased: OnPaint covers the client area from its bitmap, and a
    // separate erase would flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        // The pointer is over the site's window (the form's chart window), which hands the mouse on.
        return HTTRANSPARENT;
    case WM_SIZE:
        m_layoutDirty = true;
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnMouse(DISPID(-605), 1, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        OnMouse(DISPID(-605), 2, wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        OnMouse(DISPID(-605), 4, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        // A move reports all held buttons as a mask, while presses and releases name just the one
        // that changed.
        OnMouse(DISPID(-606), ButtonsOf(wParam), wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        OnMouse(DISPID(-607), 1, wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
        OnMouse(DISPID(-607), 2, wParam, lParam);
        return 0;
    case WM_MBUTTONUP:
        OnMouse(DISPID(-607), 4, wParam, lParam);
        return 0;
    default:
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }
}

void CChart2DControl::OnMouse(DISPID event, short button, WPARAM keys, LPARAM lParam)
{
    VARIANT args[4];
    // Arguments go last first: y, x, shift, button.
    V_VT(&args[0]) = VT_I4;
    // The macros keep the sign. With the mouse captured, a pointer left of or above the window
    // gives negative coordinates.
    V_I4(&args[0]) = GET_Y_LPARAM(lParam);
    V_VT(&args[1]) = VT_I4;
    V_I4(&args[1]) = GET_X_LPARAM(lParam);
    V_VT(&args[2]) = VT_I2;
    V_I2(&args[2]) = ShiftState();
    V_VT(&args[3]) = VT_I2;
    V_I2(&args[3]) = button;
    Fire(event, args, 4);
    // While a button is held the chart keeps the mouse, also when a handler captured it for its
    // own window: the moves and the release still reach the chart and its events.
    if (!m_hwnd)
        return;
    // The key flags include a button just pressed but not one just released. With left and right
    // down, releasing right still shows the left flag, so capture stays until the last button is
    // up. The GetCapture test leaves another window's capture alone.
    if (event == DISPID(-605) && (keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        SetCapture(m_hwnd);
    else if (event == DISPID(-607) && !(keys & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == m_hwnd)
        ReleaseCapture();
}

// Calls the connected sinks in cookie order. Each copied pointer has its own reference, so a sink
// that disconnects during the event stays valid and still receives it; one that connects meanwhile
// waits for the next event.
void CChart2DControl::Fire(DISPID event, VARIANT* args, UINT count)
{
    // A sink may unadvise while it runs: work on a copy.
    std::vector<IDispatch*> sinks;
    for (IDispatch* sink : m_sinks)
        if (sink) {
            sink->AddRef();
            sinks.push_back(sink);
        }
    for (IDispatch* sink : sinks) {
        DISPPARAMS params = { args, nullptr, count, 0 };
        EXCEPINFO excep = {};
        // A sink's failure is its own: it never reaches the chart's window procedure.
        try {
            if (sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, &excep, nullptr) ==
                DISP_E_EXCEPTION) {
                // After DISP_E_EXCEPTION the caller owns these strings and must free them.
                SysFreeString(excep.bstrDescription);
                SysFreeString(excep.bstrSource);
                SysFreeString(excep.bstrHelpFile);
            }
        } catch (...) {
        }
        sink->Release();
    }
}

void CChart2DControl::OnPaint()
{
    // A paint handler may deactivate the control and clear m_hwnd, so the handle is kept locally
    // for EndPaint, which must match BeginPaint even when the client area is empty.
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    const RECT client = ClientRect();
    const SIZE size = { client.right - client.left, client.bottom - client.top };
    if (size.cx > 0 && size.cy > 0) {
        // The bitmap is kept between paints and rebuilt only when the client size changes.
        if (!m_bufferDC || size.cx != m_bufferSize.cx || size.cy != m_bufferSize.cy) {
            if (m_bufferDC) {
                SelectObject(m_bufferDC, m_oldBuffer);
                DeleteDC(m_bufferDC);
                DeleteObject(m_buffer);
            }
            m_bufferDC = CreateCompatibleDC(hdc);
            m_buffer = CreateCompatibleBitmap(hdc, size.cx, size.cy);
            m_oldBuffer = SelectObject(m_bufferDC, m_buffer);
            m_bufferSize = size;
        }
        // Must precede the drawing, so that label positions fit the current model and size.
        LayOutLabels();
        ChartRenderer::Draw(m_bufferDC, *m_model, client, HFONT(GetStockObject(DEFAULT_GUI_FONT)));
        // The paint event: handlers draw onto the same picture before it is shown.
        const int saved = SaveDC(m_bufferDC);
        VARIANT args[5];
        // Listed last first, as Invoke expects: a handler sees the device context, left, top,
        // right, bottom. GDI handles fit in 32 bits, so the long keeps the value.
        const long values[5] = { client.bottom, client.right, client.top, client.left,
                                 long(reinterpret_cast<LONG_PTR>(m_bufferDC)) };
        for (int i = 0; i < 5; ++i) {
            V_VT(&args[i]) = VT_I4;
            V_I4(&args[i]) = values[i];
        }
        Fire(6, args, 5);
        // Undoes what handlers changed in the context, such as pens, fonts or clipping, since the
        // next paint uses it again.
        RestoreDC(m_bufferDC, saved);
        BitBlt(hdc, 0, 0, size.cx, size.cy, m_bufferDC, 0, 0, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
}

} // namespace chart
