// Dispatch maps: the names, dispatch ids and types of an automation object's members, as tables.
// Arguments arrive coerced to the declared types; the entry's small function unpacks them and calls
// the member through the virtual table.
#pragma once

#include "afx/CString.h"

#include <oleauto.h>

#include <tuple>
#include <type_traits>
#include <utility>

class CCmdTarget;

// Parameter type lists, one VARTYPE per character.
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"
#define VTS_UI1 "\x11"

enum AFX_DISPKIND { afxDispMethod, afxDispProperty };

// args: the arguments in declaration order, already of the declared types.
typedef void (*AFX_PDISP)(CCmdTarget* pTarget, VARIANT* args, VARIANT* pResult);

struct AFX_DISPMAP_ENTRY
{
    const char* lpszName;
    DISPID lDispID;
    VARTYPE vt;                 // property type or method result
    const char* lpszParams;     // method parameters (VTS_xxx)
    AFX_DISPKIND nKind;
    AFX_PDISP pfnInvoke;        // method, or property get
    AFX_PDISP pfnSet;           // property put
};

struct AFX_DISPMAP
{
    const AFX_DISPMAP* (*pfnGetBaseMap)();
    const AFX_DISPMAP_ENTRY* lpEntries;
};

// Arguments of a call, coerced to the declared types (VTS_xxx) and in declaration order.
class CDispArgs
{
public:
    CDispArgs() = default;
    ~CDispArgs();
    CDispArgs(const CDispArgs&) = delete;
    CDispArgs& operator=(const CDispArgs&) = delete;

    // DISP_E_BADPARAMCOUNT or DISP_E_TYPEMISMATCH (with the failing position) on failure.
    HRESULT Coerce(const DISPPARAMS* pParams, const char* lpszTypes, UINT* puArgErr);
    VARIANT* Data() { return m_args; }

private:
    static const int kMaxArgs = 16;
    VARIANT m_args[kMaxArgs];
    UINT m_count = 0;
};

// One argument as the member's parameter type wants it.
template <class T> struct AfxArg;
template <> struct AfxArg<long> { explicit AfxArg(const VARIANT& v) : value(V_I4(&v)) {} long value; };
template <> struct AfxArg<short> { explicit AfxArg(const VARIANT& v) : value(V_I2(&v)) {} short value; };
template <> struct AfxArg<BYTE> { explicit AfxArg(const VARIANT& v) : value(V_UI1(&v)) {} BYTE value; };
template <> struct AfxArg<int> { explicit AfxArg(const VARIANT& v) : value(V_BOOL(&v) != VARIANT_FALSE) {} BOOL value; };
template <> struct AfxArg<double> { explicit AfxArg(const VARIANT& v) : value(V_R8(&v)) {} double value; };
template <> struct AfxArg<IDispatch*> { explicit AfxArg(const VARIANT& v) : value(V_DISPATCH(&v)) {} IDispatch* value; };
template <> struct AfxArg<IUnknown*> { explicit AfxArg(const VARIANT& v) : value(V_UNKNOWN(&v)) {} IUnknown* value; };
template <> struct AfxArg<VARIANT> { explicit AfxArg(const VARIANT& v) : value(v) {} const VARIANT& value; };
template <> struct AfxArg<const VARIANT*> { explicit AfxArg(const VARIANT& v) : value(&v) {} const VARIANT* value; };
template <> struct AfxArg<const char*>
{
    explicit AfxArg(const VARIANT& v);
    CString text;
    const char* value;
};

// Stores a member's result as the entry's declared type.
void AfxSetResult(VARIANT* pResult, VARTYPE vt, LONGLONG value);
void AfxSetResult(VARIANT* pResult, VARTYPE vt, double value);
void AfxSetResult(VARIANT* pResult, VARTYPE vt, BSTR value);
void AfxSetResult(VARIANT* pResult, VARTYPE vt, IDispatch* value);
void AfxSetResult(VARIANT* pResult, VARTYPE vt, const VARIANT& value);

template <class C, class R, class... A, size_t... I>
R AfxCallMember(C* p, R (C::*pfn)(A...), VARIANT* args, std::index_sequence<I...>)
{
    std::tuple<AfxArg<std::remove_cv_t<std::remove_reference_t<A>>>...> unpacked(args[I]...);
    (void)args;
    (void)unpacked;
    return (p->*pfn)(std::get<I>(unpacked).value...);
}

template <class C, class R, class... A>
void AfxInvokeMember(C* p, R (C::*pfn)(A...), VARIANT* args, VARIANT* pResult, VARTYPE vtResult)
{
    if constexpr (std::is_void_v<R>) {
        AfxCallMember(p, pfn, args, std::index_sequence_for<A...>());
    } else {
        R r = AfxCallMember(p, pfn, args, std::index_sequence_for<A...>());
        if constexpr (std::is_integral_v<R>)
            AfxSetResult(pResult, vtResult, LONGLONG(r));
        else
            AfxSetResult(pResult, vtResult, r);
    }
}

#define DECLARE_DISPATCH_MAP() \
protected: \
    static const AFX_DISPMAP* GetThisDispatchMap(); \
    const AFX_DISPMAP* GetDispatchMap() const override;

#define BEGIN_DISPATCH_MAP(theClass, baseClass) \
    const AFX_DISPMAP* theClass::GetDispatchMap() const { return GetThisDispatchMap(); } \
    const AFX_DISPMAP* theClass::GetThisDispatchMap() \
    { \
        typedef baseClass TheBaseClass; \
        static const AFX_DISPMAP_ENTRY _dispatchEntries[] = {

#define END_DISPATCH_MAP() \
            { nullptr, 0, VT_EMPTY, nullptr, afxDispMethod, nullptr, nullptr } \
        }; \
        static const AFX_DISPMAP dispatchMap = { &TheBaseClass::GetThisDispatchMap, _dispatchEntries }; \
        return &dispatchMap; \
    }

#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams) \
    { szExternalName, dispid, vtRetVal, vtsParams, afxDispMethod, \
      [](CCmdTarget* t, VARIANT* a, VARIANT* r) { \
          AfxInvokeMember(static_cast<theClass*>(t), &theClass::pfnMember, a, r, vtRetVal); }, nullptr },

#define DISP_PROPERTY_EX_ID(theClass, szExternalName, dispid, pfnGet, pfnSet, vtPropType) \
    { szExternalName, dispid, vtPropType, VTS_NONE, afxDispProperty, \
      [](CCmdTarget* t, VARIANT* a, VARIANT* r) { \
          AfxInvokeMember(static_cast<theClass*>(t), &theClass::pfnGet, a, r, vtPropType); }, \
      [](CCmdTarget* t, VARIANT* a, VARIANT* r) { \
          AfxInvokeMember(static_cast<theClass*>(t), &theClass::pfnSet, a, r, VT_EMPTY); } },

// The interfaces an automation object answers besides IUnknown and IDispatch: all of them are
// served by its one dispatch implementation.
struct AFX_INTERFACEMAP
{
    const AFX_INTERFACEMAP* (*pfnGetBaseMap)();
    const IID* const* pEntries;
};

#define DECLARE_INTERFACE_MAP() \
protected: \
    static const AFX_INTERFACEMAP* GetThisInterfaceMap(); \
    const AFX_INTERFACEMAP* GetInterfaceMap() const override;

#define BEGIN_INTERFACE_MAP(theClass, baseClass) \
    const AFX_INTERFACEMAP* theClass::GetInterfaceMap() const { return GetThisInterfaceMap(); } \
    const AFX_INTERFACEMAP* theClass::GetThisInterfaceMap() \
    { \
        typedef baseClass TheBaseClass; \
        static const IID* const _interfaceEntries[] = {

#define INTERFACE_PART(theClass, iid, localClass) &iid,

#define END_INTERFACE_MAP() \
            nullptr \
        }; \
        static const AFX_INTERFACEMAP interfaceMap = { &TheBaseClass::GetThisInterfaceMap, _interfaceEntries }; \
        return &interfaceMap; \
    }
