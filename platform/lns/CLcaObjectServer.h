// The object server: open state, networks, network interfaces, and the event source a control host connects to.
#pragma once

#include "LcaObject.h"
#include "LcaContext.h"
#include "CEventConnectionPoint.h"

#include <ocidl.h>

namespace lnscom {

class CLcaObjectServer : public CLcaObject<LcaObjectServer>, public IConnectionPointContainer, public IProvideClassInfo2
{
public:
    CLcaObjectServer();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE SetOpenMode(long mode) override;
    HRESULT STDMETHODCALLTYPE get_Remote(VARIANT_BOOL* remote) override;
    HRESULT STDMETHODCALLTYPE put_Remote(VARIANT_BOOL remote) override;
    HRESULT STDMETHODCALLTYPE SetOpenFlag(long flag) override;
    HRESULT STDMETHODCALLTYPE Open() override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* open) override;
    HRESULT STDMETHODCALLTYPE get_Networks(LcaNetworks** networks) override;
    HRESULT STDMETHODCALLTYPE get_NetworkInterfaces(LcaNetworkInterfaces** interfaces) override;

    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override;

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

protected:
    // The counts of this process for lnshost; a folder that cannot be written only loses them.
    static void SaveCounts();

    void* ExtraInterface(REFIID iid) override;

private:
    std::shared_ptr<ServerState> m_server;
    CEventConnectionPoint m_events;
    VARIANT_BOOL m_remote = VARIANT_FALSE;
    long m_openMode = 0;
    long m_openFlag = 0;
};

} // namespace lnscom
