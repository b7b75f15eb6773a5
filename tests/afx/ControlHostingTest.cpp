// Control hosting: a COM control held by a child window, its events routed by dispatch id to the
// parent's event sink map with their arguments coerced.
#include "afx/AfxEventSink.h"
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <ocidl.h>

#include <string>

namespace {

// {7D0A6F11-90B2-4C1E-8E55-3B6A1C2D4E01}
const CLSID CLSID_TestControl = { 0x7d0a6f11, 0x90b2, 0x4c1e, { 0x8e, 0x55, 0x3b, 0x6a, 0x1c, 0x2d, 0x4e, 0x01 } };
// {7D0A6F11-90B2-4C1E-8E55-3B6A1C2D4E02}
const IID DIID_TestEvents = { 0x7d0a6f11, 0x90b2, 0x4c1e, { 0x8e, 0x55, 0x3b, 0x6a, 0x1c, 0x2d, 0x4e, 0x02 } };

// A control with one outgoing event interface (named by IProvideClassInfo2) and no IOleObject.
class CTestControl : public IConnectionPointContainer, public IConnectionPoint, public IProvideClassInfo2
{
public:
    // Starts at 1 for the fixture, which holds the control as a member. A test that ends with 1
    // again shows that the host gave back what it took.
    LONG refs = 1;
    // The subscriber to the events, with the reference that Advise took; null while nobody is
    // connected.
    IDispatch* sink = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        // The class has three interface bases, each with its own IUnknown, so one of them must
        // stand for the object's identity. The hosting test compares against this same cast.
        if (iid == IID_IUnknown || iid == IID_IConnectionPointContainer)
            *ppv = static_cast<IConnectionPointContainer*>(this);
        else if (iid == IID_IConnectionPoint)
            *ppv = static_cast<IConnectionPoint*>(this);
        else if (iid == IID_IProvideClassInfo2)
            *ppv = static_cast<IProvideClassInfo2*>(this);
        else
            return *ppv = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&refs)); }
    // Counts without deleting, because the object belongs to the fixture and is not on the heap.
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(InterlockedDecrement(&refs)); }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** pp) override
    {
        // Going through QueryInterface gives the caller a counted reference to the connection
        // point, which is this same object.
        return iid == DIID_TestEvents ? QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(pp)) : CONNECT_E_NOCONNECTION;
    }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* piid) override { *piid = DIID_TestEvents; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** pp) override
    {
        return QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(pp));
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* pUnk, DWORD* pdwCookie) override
    {
        // The query both checks that the subscriber serves the event interface and takes the
        // reference that Unadvise later gives back. There is room for one connection, so the
        // cookie can be a constant.
        HRESULT hr = pUnk->QueryInterface(DIID_TestEvents, reinterpret_cast<void**>(&sink));
        *pdwCookie = 1;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override
    {
        // Clearing the pointer after the release makes a second call harmless and lets the test
        // see that the host unsubscribed.
        if (sink)
            sink->Release();
        sink = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* pGuid) override
    {
        // Answers just the question for the default source interface. A host can learn the event
        // interface this way although GetClassInfo offers no type information.
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        *pGuid = DIID_TestEvents;
        return S_OK;
    }

    // Fires event 2 with (long, BSTR, short) given as (text, long, long): the sink coerces them.
    void Fire()
    {
        // DISPPARAMS holds the arguments last first, so args[2] is the handler's first parameter.
        // The text "41" must arrive as the long 41, the number 1234 as the text "1234" and 7 as a
        // short.
        VARIANT args[3];
        V_VT(&args[2]) = VT_BSTR;
        V_BSTR(&args[2]) = SysAllocString(L"41");
        V_VT(&args[1]) = VT_I4;
        V_I4(&args[1]) = 1234;
        V_VT(&args[0]) = VT_I4;
        V_I4(&args[0]) = 7;
        DISPPARAMS params = { args, nullptr, 3, 0 };
        // Dispatch id 2 is the one both entries of the CHostWnd map carry. The sink must be
        // connected, which the test asserts before it fires.
        sink->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
        // Arguments stay the caller's property in Invoke, so the string is freed here; the two
        // integers own nothing.
        SysFreeString(V_BSTR(&args[2]));
    }
};


// {7D0A6F11-90B2-4C1E-8E55-3B6A1C2D4E03}
const CLSID CLSID_TestOleControl = { 0x7d0a6f11, 0x90b2, 0x4c1e, { 0x8e, 0x55, 0x3b, 0x6a, 0x1c, 0x2d, 0x4e, 0x03 } };

// An OLE control that makes its window in the container's window when activated in place.
class CTestOleControl : public IOleObject, public IOleInPlaceObject
{
public:
    // As in CTestControl, 1 is the fixture's share and Release does not delete.
    LONG refs = 1;
    IOleClientSite* site = nullptr;
    HWND hWnd = nullptr;
    // This flag and the next outlive the control's window, so the test can check after the site is
    // destroyed that the host shut the control down in full.
    bool deactivated = false;
    bool closed = false;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        // IOleObject supplies the identity here. IOleInPlaceObject derives from IOleWindow, so one
        // pointer answers for both in the next case.
        if (iid == IID_IUnknown || iid == IID_IOleObject)
            *ppv = static_cast<IOleObject*>(this);
        else if (iid == IID_IOleInPlaceObject || iid == IID_IOleWindow)
            *ppv = static_cast<IOleInPlaceObject*>(this);
        else
            return *ppv = nullptr, E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&refs)); }
    ULONG STDMETHODCALLTYPE Release() override { return ULONG(InterlockedDecrement(&refs)); }

    HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* p) override
    {
        // The control keeps a counted reference to its site. A null argument drops the old one and
        // leaves no site, which is the state the test expects after the window has gone.
        if (site)
            site->Release();
        site = p;
        if (site)
            site->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** pp) override { *pp = site; return S_OK; }
    HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(DWORD) override { closed = true; return S_OK; }
    HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    // Activates in place: asks the site for its in-place interface, takes the parent window from
    // it, reports the activation and makes a child window there. Other verbs are refused and
    // create nothing.
    HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG, IOleClientSite* pSite, LONG, HWND, LPCRECT rect) override
    {
        if (verb != OLEIVERB_INPLACEACTIVATE)
            return E_NOTIMPL;
        IOleInPlaceSite* pInPlace = nullptr;
        // A site without in-place support ends the activation here, with hWnd still null.
        if (FAILED(pSite->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&pInPlace))))
            return E_FAIL;
        HWND hParent = nullptr;
        pInPlace->GetWindow(&hParent);
        pInPlace->OnInPlaceActivate();
        pInPlace->Release();
        // The rectangle holds edges while the call wants sizes: from 0,0 to 100,50 gives 100 by
        // 50. The static window has no border style, so its client area has the same size, which
        // is what the test measures.
        hWnd = CreateWindowExA(0, "STATIC", "ole", WS_CHILD | WS_VISIBLE, rect->left, rect->top, rect->right - rect->left,
                               rect->bottom - rect->top, hParent, nullptr, GetModuleHandleA(nullptr), nullptr);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // Gives null until DoVerb has made the window.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* p) override { *p = hWnd; return S_OK; }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE InPlaceDeactivate() override
    {
        deactivated = true;
        // The control made this window, so it also destroys it when the host ends the in-place
        // state.
        DestroyWindow(hWnd);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UIDeactivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT pos, LPCRECT) override
    {
        // Follows the position rectangle, again turning edges into width and height; the clipping
        // rectangle is ignored.
        MoveWindow(hWnd, pos->left, pos->top, pos->right - pos->left, pos->bottom - pos->top, TRUE);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ReactivateAndUndo() override { return E_NOTIMPL; }
};

// Hands out one existing object.
template <class T>
class CObjectFactory : public IClassFactory
{
public:
    // Borrows the object without counting a reference; object and factory are both members of the
    // fixture.
    explicit CObjectFactory(T* p) : object(p) {}
    T* object;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override
    {
        *ppv = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    // The factory is a fixture member whose life does not depend on counting, so fixed non-zero
    // values do.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Nothing new is made: the query adds one reference to the fixture's object, so the test can
    // inspect the very control that the host is using. Its failure code is passed on.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID iid, void** ppv) override { return object->QueryInterface(iid, ppv); }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// Keeps the last event's arguments as they arrived after coercion, so that the test can compare
// them with what Fire sent.
class CHostWnd : public CWnd
{
public:
    long number = 0;
    std::string text;
    short small = 0;
    // Counts events routed to the entry for control 56; it must stay 0 when control 55 fires.
    int unrelated = 0;

protected:
    void OnTestEvent(long n, LPCSTR s, short i)
    {
        number = n;
        text = s;
        small = i;
    }
    void OnOtherControl() { ++unrelated; }
    DECLARE_EVENTSINK_MAP()
};

// Both entries name event 2, so the control id alone, 55 or 56, decides between them. The VTS list
// gives the types the arguments are coerced to and has to match the handler's parameters in number
// and order.
BEGIN_EVENTSINK_MAP(CHostWnd, CWnd)
    ON_EVENT(CHostWnd, 55, 2, OnTestEvent, VTS_I4 VTS_BSTR VTS_I2)
    ON_EVENT(CHostWnd, 56, 2, OnOtherControl, VTS_NONE)
END_EVENTSINK_MAP()

// COM on the test thread, a host window, and test controls registered under their class ids.
class ControlHostingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // COM must be running on this thread before the class objects can be registered.
        CoInitialize(nullptr);
        // Registering the factory in the process lets the class id be resolved without a registry
        // entry. The cookie is needed to revoke it in TearDown.
        ASSERT_EQ(CoRegisterClassObject(CLSID_TestControl, &m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie), S_OK);
        ASSERT_EQ(CoRegisterClassObject(CLSID_TestOleControl, &m_oleFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &m_oleCookie), S_OK);
        ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The window goes first, while COM is still up; the registrations are revoked before COM
        // is closed.
        host.DestroyWindow();
        CoRevokeClassObject(m_cookie);
        CoRevokeClassObject(m_oleCookie);
        CoUninitialize();
    }

    // Google Test builds a new fixture for each test, so reference counts and flags start afresh.
    CTestControl control;
    CTestOleControl oleControl;
    CHostWnd host;

private:
    CObjectFactory<CTestControl> m_factory{ &control };
    CObjectFactory<CTestOleControl> m_oleFactory{ &oleControl };
    DWORD m_cookie = 0;
    DWORD m_oleCookie = 0;
};

TEST_F(ControlHostingTest, ControlLivesInAChildWindowAndItsEventsReachTheParentsMap)
{
    CWnd site;
    // The id 55 serves twice: as the child window id, checked next, and as the key of the event
    // map entry in CHostWnd.
    ASSERT_TRUE(site.CreateControl(CLSID_TestControl, "TestControl", WS_CHILD, CRect(0, 0, 0, 0), &host, 55));
    EXPECT_EQ(::GetDlgItem(host.m_hWnd, 55), site.m_hWnd);
    CString name;
    site.GetWindowText(name);
    EXPECT_EQ(name, "TestControl");
    // The double cast picks the same IUnknown that CTestControl::QueryInterface returns; a direct
    // cast would be ambiguous among its three bases.
    EXPECT_EQ(site.GetControlUnknown(), static_cast<IUnknown*>(static_cast<IConnectionPointContainer*>(&control)));
    // Stops the test when the host did not subscribe, since Fire calls through this pointer.
    ASSERT_NE(control.sink, nullptr);

    control.Fire();
    EXPECT_EQ(host.number, 41);
    EXPECT_EQ(host.text, "1234");
    EXPECT_EQ(host.small, 7);
    EXPECT_EQ(host.unrelated, 0);

    site.DestroyWindow();
    // The window's end unsubscribes and lets the control go.
    EXPECT_EQ(control.sink, nullptr);
    // Just the fixture's own reference is left.
    EXPECT_EQ(control.refs, 1);
}

TEST_F(ControlHostingTest, OleControlIsActivatedInPlaceInTheSiteWindowAndFollowsItsSize)
{
    CWnd site;
    // The site spans 10 to 110 by 10 to 60, so the control's window must come out as 100 by 50.
    ASSERT_TRUE(site.CreateControl(CLSID_TestOleControl, "Chart", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), &host, 57));
    ASSERT_NE(oleControl.hWnd, nullptr);
    EXPECT_EQ(::GetParent(oleControl.hWnd), site.m_hWnd);
    CRect r;
    ::GetClientRect(oleControl.hWnd, &r);
    EXPECT_EQ(r.Size(), CSize(100, 50));

    // Resizing the site must reach the control through SetObjectRects, which moves its window;
    // nothing here calls the control directly.
    site.MoveWindow(0, 0, 200, 80);
    ::GetClientRect(oleControl.hWnd, &r);
    EXPECT_EQ(r.Size(), CSize(200, 80));

    // Destroying the site must deactivate the control, close it, take its client site away and
    // release it; the next four checks cover these in turn.
    site.DestroyWindow();
    EXPECT_TRUE(oleControl.deactivated);
    EXPECT_TRUE(oleControl.closed);
    EXPECT_EQ(oleControl.site, nullptr);
    EXPECT_EQ(oleControl.refs, 1);
}

TEST_F(ControlHostingTest, UnknownClassCreatesNoWindow)
{
    CWnd site;
    // No class object is registered for the null class id, so creation fails, and no child with id
    // 55 may be left in the host.
    EXPECT_FALSE(site.CreateControl(CLSID_NULL, "x", WS_CHILD, CRect(0, 0, 0, 0), &host, 55));
    EXPECT_EQ(site.m_hWnd, nullptr);
    EXPECT_EQ(::GetDlgItem(host.m_hWnd, 55), nullptr);
}

} // namespace
