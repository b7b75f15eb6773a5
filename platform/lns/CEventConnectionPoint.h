// The one connection point of the object server: it keeps the sinks and fires nothing.
#pragma once

#include "LcaObjectServer.h"

#include <ocidl.h>

#include <vector>

namespace lnscom {

// Shares its lifetime count with the container, so Release here never deletes this object itself.
class CEventConnectionPoint : public IConnectionPoint
{
public:
    explicit CEventConnectionPoint(IConnectionPointContainer* container);
    ~CEventConnectionPoint();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override;
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override;
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override;

private:
    // Stored without AddRef: references to this object are counted on the container, and one held
    // from here would keep that count from reaching zero.
    IConnectionPointContainer* m_container;
    // Indexed by cookie - 1. A null entry was unadvised; the others each own one reference.
    std::vector<IUnknown*> m_sinks;
};

} // namespace lnscom
