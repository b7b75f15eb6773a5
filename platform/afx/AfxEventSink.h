// Event sink maps: the events of hosted controls (by control id and dispatch id) that a parent
// window handles, with their parameter types.
#pragma once

#include "afx/AfxDispMap.h"

// Receives the arguments in declaration order, already of the types the entry lists; an event has
// no result to hand back.
typedef void (*AFX_PEVENT)(CCmdTarget* pTarget, VARIANT* args);

struct AFX_EVENTSINKMAP_ENTRY
{
    // An event is identified by the control's id together with the dispatch id.
    UINT nCtlID;
    DISPID dispid;
    const char* lpszParams;
    AFX_PEVENT pfn;
};

struct AFX_EVENTSINKMAP
{
    // Links to the base class's table, so a search can go on from derived to base.
    const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
    const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

#define DECLARE_EVENTSINK_MAP() \
protected: \
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap(); \
    const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass) \
    const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); } \
    const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() \
    { \
        typedef baseClass TheBaseClass; \
        static const AFX_EVENTSINKMAP_ENTRY _eventEntries[] = {

// The closing entry has a null pfn, which marks the end of the table.
#define END_EVENTSINK_MAP() \
            { 0, 0, nullptr, nullptr } \
        }; \
        static const AFX_EVENTSINKMAP eventSinkMap = { &TheBaseClass::GetThisEventSinkMap, _eventEntries }; \
        return &eventSinkMap; \
    }

// The types in vtsParams must match the handler's parameters in number and order, because
// AfxInvokeMember unpacks each variant by the parameter's type without checking it. A void handler
// never touches the null result pointer.
#define ON_EVENT(theClass, id, dispid, pfnHandler, vtsParams) \
    { UINT(id), DISPID(dispid), vtsParams, [](CCmdTarget* t, VARIANT* a) { \
          AfxInvokeMember(static_cast<theClass*>(t), &theClass::pfnHandler, a, nullptr, VT_EMPTY); } },
