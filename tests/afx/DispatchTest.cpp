// Dispatch maps served as IDispatch: names, ids, coercion, property rules and exceptions.
#include "afx/afxwin.h"

#include <gtest/gtest.h>

#include <comdef.h>

namespace {

// Global, so it can still be read once the object that raised it is gone; SetUp sets it back to 0.
int g_finalReleases = 0;

class CAutoObject : public CCmdTarget
{
public:
    // Needed before GetIDispatch can hand out the object's dispatch interface.
    CAutoObject() { EnableAutomation(); }
    CString m_strName = "start";
    long m_nValue = 5;
    BOOL m_bFlag = FALSE;
    // The arguments of the latest Send call as one text, for example "13/7/Net//Sys".
    CString m_strLast;

protected:
    // Detach passes the string to the caller, who must free it; without it the temporary would
    // free the string on return.
    BSTR GetName() { return _bstr_t(m_strName.GetString()).Detach(); }
    void SetName(LPCSTR lpszName) { m_strName = lpszName; }
    long GetValue() { return m_nValue; }
    void SetValue(long nValue) { m_nValue = nValue; }
    BOOL GetFlag() { return m_bFlag; }
    void SetFlag(BOOL bFlag) { m_bFlag = bFlag; }
    BSTR GetReadOnly() { return _bstr_t("fixed").Detach(); }
    // Refuses the write by throwing. The code 20006 and the text are expected back in the caller's
    // EXCEPINFO.
    void SetReadOnly(LPCSTR) { AfxThrowOleDispatchException(20006, "This property is read only!"); }
    void Send(long nCode, short nType, LPCSTR lpszPath)
    {
        m_strLast.Format("%ld/%d/%s", nCode, nType, lpszPath);
        // The arguments are noted before this check, so a negative code still leaves its trace in
        // m_strLast.
        if (nCode < 0)
            _com_raise_error(E_INVALIDARG);
    }
    void OnFinalRelease() override
    {
        ++g_finalReleases;
        CCmdTarget::OnFinalRelease();
    }
    DECLARE_DISPATCH_MAP()
};

// The ids here are the numbers the tests pass to Invoke. The types must agree with the member
// functions: Send takes long, short and text, hence VTS_I4 VTS_I2 VTS_BSTR.
BEGIN_DISPATCH_MAP(CAutoObject, CCmdTarget)
    DISP_PROPERTY_EX_ID(CAutoObject, "Name", 1, GetName, SetName, VT_BSTR)
    DISP_PROPERTY_EX_ID(CAutoObject, "Value", 2, GetValue, SetValue, VT_I4)
    DISP_PROPERTY_EX_ID(CAutoObject, "Flag", 3, GetFlag, SetFlag, VT_BOOL)
    DISP_PROPERTY_EX_ID(CAutoObject, "ReadOnly", 4, GetReadOnly, SetReadOnly, VT_BSTR)
    DISP_FUNCTION_ID(CAutoObject, "Send", 5, Send, VT_EMPTY, VTS_I4 VTS_I2 VTS_BSTR)
END_DISPATCH_MAP()

HRESULT Put(IDispatch* p, DISPID id, _variant_t value, EXCEPINFO* pInfo = nullptr)
{
    // A property put has to pass its value as an argument named DISPID_PROPERTYPUT, hence one
    // argument, of which one is named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = { &value, &named, 1, 1 };
    return p->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, pInfo, nullptr);
}

HRESULT Get(IDispatch* p, DISPID id, _variant_t& result)
{
    DISPPARAMS none = { nullptr, nullptr, 0, 0 };
    return p->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
}

class DispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CoInitialize(nullptr);
        g_finalReleases = 0;
        object = new CAutoObject;
        // FALSE asks for the pointer without a further reference, so TearDown has one reference to
        // give back, the one from creation.
        disp = object->GetIDispatch(FALSE);
    }
    void TearDown() override
    {
        // Null when the test itself has already let the object go.
        if (object)
            object->ExternalRelease();
        CoUninitialize();
    }
    CAutoObject* object;
    IDispatch* disp;
};

TEST_F(DispatchTest, NamesResolveToTheirIdsInAnyCase)
{
    // The spellings differ in case from the map on purpose: "VALUE" must find "Value" and "flag"
    // must find "Flag".
    struct { const wchar_t* name; DISPID id; } cases[] = { { L"Name", 1 }, { L"VALUE", 2 }, { L"flag", 3 }, { L"Send", 5 } };
    for (const auto& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        DISPID id = 0;
        EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
        EXPECT_EQ(id, c.id);
    }
    LPOLESTR unknown = const_cast<LPOLESTR>(L"Missing");
    DISPID id = 0;
    EXPECT_EQ(disp->GetIDsOfNames(IID_NULL, &unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(DispatchTest, PropertiesReadAndWriteWithCoercion)
{
    _variant_t v;
    ASSERT_EQ(Get(disp, 1, v), S_OK);
    EXPECT_EQ(V_VT(&v), VT_BSTR);
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(v)), "start");

    EXPECT_EQ(Put(disp, 1, _variant_t("renamed")), S_OK);
    EXPECT_EQ(object->m_strName, "renamed");
    // A text that reads as a number is a number; one that does not is refused.
    EXPECT_EQ(Put(disp, 2, _variant_t("42")), S_OK);
    EXPECT_EQ(object->m_nValue, 42);
    EXPECT_EQ(Put(disp, 2, _variant_t("forty")), DISP_E_TYPEMISMATCH);
    // The refused put must leave the earlier 42 in place.
    EXPECT_EQ(object->m_nValue, 42);
    ASSERT_EQ(Get(disp, 2, v), S_OK);
    EXPECT_EQ(V_VT(&v), VT_I4);
    EXPECT_EQ(V_I4(&v), 42);

    // A long 1 is coerced to a boolean. Reading it back gives VARIANT_TRUE, which is -1 and not 1.
    EXPECT_EQ(Put(disp, 3, _variant_t(1L)), S_OK);
    EXPECT_TRUE(object->m_bFlag);
    ASSERT_EQ(Get(disp, 3, v), S_OK);
    EXPECT_EQ(V_VT(&v), VT_BOOL);
    EXPECT_EQ(V_BOOL(&v), VARIANT_TRUE);

    // A put without the property-put name is not a put.
    _variant_t arg(1L);
    // The same value as a plain positional argument, with no named argument beside it.
    DISPPARAMS unnamed = { &arg, nullptr, 1, 0 };
    EXPECT_NE(disp->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(Get(disp, 99, v), DISP_E_MEMBERNOTFOUND);
}

TEST_F(DispatchTest, MethodArgumentsArriveInOrderAndCountIsChecked)
{
    // rgvarg holds the last argument first.
    _variant_t args[3] = { _variant_t("Net//Sys"), _variant_t(short(7)), _variant_t(13L) };
    // The cast works because _variant_t derives from VARIANT and adds no data, so the array has
    // the layout Invoke expects.
    DISPPARAMS params = { reinterpret_cast<VARIANT*>(args), nullptr, 3, 0 };
    EXPECT_EQ(disp->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(object->m_strLast, "13/7/Net//Sys");

    // The same array cut to two arguments; Send needs three and must not be called with fewer.
    DISPPARAMS two = { reinterpret_cast<VARIANT*>(args), nullptr, 2, 0 };
    EXPECT_EQ(disp->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, &two, nullptr, nullptr, nullptr), DISP_E_BADPARAMCOUNT);
}

TEST_F(DispatchTest, ExceptionsReachTheCallerWithCodeAndDescription)
{
    EXCEPINFO info = {};
    EXPECT_EQ(Put(disp, 4, _variant_t("x"), &info), DISP_E_EXCEPTION);
    // An EXCEPINFO carries its error in either wCode or scode. A dispatch exception fills the
    // first and leaves the other 0; the COM error further down does the reverse.
    EXPECT_EQ(info.wCode, 20006);
    EXPECT_EQ(info.scode, 0);
    EXPECT_STREQ(static_cast<const char*>(_bstr_t(info.bstrDescription)), "This property is read only!");
    // The strings in EXCEPINFO belong to the caller, who frees them.
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);

    // A COM error inside a member arrives as its status.
    _variant_t args[3] = { _variant_t("p"), _variant_t(short(1)), _variant_t(-1L) };
    DISPPARAMS params = { reinterpret_cast<VARIANT*>(args), nullptr, 3, 0 };
    // Clears the pointers to the strings just freed before the structure is used again.
    info = EXCEPINFO();
    // The code -1 is below zero, so Send raises E_INVALIDARG.
    EXPECT_EQ(disp->Invoke(5, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &info, nullptr), DISP_E_EXCEPTION);
    EXPECT_EQ(info.wCode, 0);
    EXPECT_EQ(info.scode, E_INVALIDARG);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
}

TEST_F(DispatchTest, TypeInformationListsTheMapEntries)
{
    ITypeInfo* pInfo = nullptr;
    ASSERT_EQ(disp->GetTypeInfo(0, 0, &pInfo), S_OK);
    TYPEATTR* pAttr = nullptr;
    ASSERT_EQ(pInfo->GetTypeAttr(&pAttr), S_OK);
    // Four properties (get and put each) and one method.
    EXPECT_EQ(pAttr->cFuncs, 9);
    // Stays -1 if no function has id 5, so the check after the loop fails then as well.
    int sendParams = -1;
    for (WORD i = 0; i < pAttr->cFuncs; ++i) {
        FUNCDESC* pFunc = nullptr;
        ASSERT_EQ(pInfo->GetFuncDesc(i, &pFunc), S_OK);
        if (pFunc->memid == 5) {
            sendParams = pFunc->cParams;
            // Parameter descriptions run in declaration order, unlike the arguments of a call:
            // index 1 is the short nType.
            EXPECT_EQ(pFunc->lprgelemdescParam[1].tdesc.vt, VT_I2);
        }
        pInfo->ReleaseFuncDesc(pFunc);
    }
    EXPECT_EQ(sendParams, 3);
    // The attributes came from the type information, so they go back before it is released.
    pInfo->ReleaseTypeAttr(pAttr);
    pInfo->Release();
}

TEST_F(DispatchTest, LastReleaseRunsFinalRelease)
{
    IUnknown* pUnk = nullptr;
    // This query adds a second reference. The refused one for IPersist must add none, or the count
    // would not reach zero below.
    ASSERT_EQ(disp->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&pUnk)), S_OK);
    IUnknown* pOther = nullptr;
    EXPECT_EQ(disp->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&pOther)), E_NOINTERFACE);
    pUnk->Release();
    EXPECT_EQ(g_finalReleases, 0);
    // Gives back the reference from creation, the last one, so the final release must run now.
    object->ExternalRelease();
    // Keeps TearDown from releasing the object a second time.
    object = nullptr;
    EXPECT_EQ(g_finalReleases, 1);
}

} // namespace
