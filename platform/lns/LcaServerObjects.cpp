// The object server, networks, systems and network interfaces.
#include "LcaCollection.h"
#include "LcaObjects.h"

#include <ocidl.h>
#include <olectl.h>

namespace lnscom {

using lnsdb::LnsError;

namespace {

const char* const kNetworkInterfaces[] = {"LON1", "LON2"};

[[noreturn]] void NotOpen(const char* what)
{
    throw LnsError(LNS_E_NOT_OPEN, std::string("The ") + what + " is not open");
}

class CLcaNetworkInterface : public CLcaObject<LcaNetworkInterface>
{
public:
    explicit CLcaNetworkInterface(const std::string& name) : m_name(name) {}
    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaNetworkInterface::get_Name", [&] { Require(name); *name = ToBstr(m_name); });
    }

private:
    std::string m_name;
};

class CLcaNetworkInterfaces : public CLcaCollection<LcaNetworkInterfaces, LcaNetworkInterface>
{
public:
    CLcaNetworkInterfaces() : CLcaCollection("LcaNetworkInterfaces", "network interface") {}

protected:
    long Size() override { return static_cast<long>(std::size(kNetworkInterfaces)); }
    LcaNetworkInterface* ItemAt(long i) override { return new CLcaNetworkInterface(kNetworkInterfaces[i]); }
    LcaNetworkInterface* ItemNamed(const std::string& name) override
    {
        // The object gets the spelling from the table, not the caller's.
        for (const char* known : kNetworkInterfaces)
            if (lnsdb::SameName(known, name))
                return new CLcaNetworkInterface(known);
        return nullptr;
    }
};

// Holds the attached network interface. LcaSystem creates a new device object per call, so an
// interface attached through one object is not seen through the next; the caller keeps the object
// for as long as it needs the attachment.
class CLcaNetworkServiceDevice : public CLcaObject<LcaNetworkServiceDevice>
{
public:
    HRESULT STDMETHODCALLTYPE get_NetworkInterface(LcaNetworkInterface** item) override
    {
        return Run("LcaNetworkServiceDevice::get_NetworkInterface", [&] {
            Require(item);
            *item = nullptr;
            if (!m_interface)
                throw LnsError(LNS_E_NOT_FOUND, "No network interface is attached");
            // The caller gets a reference of its own to release; the member keeps its own.
            m_interface->AddRef();
            *item = m_interface.Get();
        });
    }
    HRESULT STDMETHODCALLTYPE put_NetworkInterface(LcaNetworkInterface* item) override
    {
        return Run("LcaNetworkServiceDevice::put_NetworkInterface", [&] { Attach(item); });
    }
    HRESULT STDMETHODCALLTYPE putref_NetworkInterface(LcaNetworkInterface* item) override
    {
        return Run("LcaNetworkServiceDevice::putref_NetworkInterface", [&] { Attach(item); });
    }

private:
    void Attach(LcaNetworkInterface* item)
    {
        Require(item);
        // The new interface is counted before the old one is released, so attaching the same
        // object again cannot destroy it in between. Null is refused above, so an attachment can
        // be replaced but not cleared.
        m_interface = ComRef<LcaNetworkInterface>(item);
    }
    ComRef<LcaNetworkInterface> m_interface;
};

// The system of one network. It shares its SystemContext with the CLcaNetwork behind it and with
// the collections it hands out, so a change of systemOpen or networkOpen is seen through the
// shared context, and two system objects from one network object are open or closed together.
class CLcaSystem : public CLcaObject<LcaSystem>
{
public:
    explicit CLcaSystem(Context context) : m_context(context) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaSystem::get_Name", [&] { Require(name); *name = ToBstr(m_context->store->Current().systemName); });
    }
    HRESULT STDMETHODCALLTYPE Open() override
    {
        return Run("LcaSystem::Open", [&] {
            // A system can be opened only inside an open network. Current is called before the
            // flag is set, so an exception from it leaves the flag as it was.
            if (!m_context->networkOpen)
                NotOpen("network");
            m_context->store->Current();
            m_context->systemOpen = true;
        });
    }
    HRESULT STDMETHODCALLTYPE Close() override
    {
        return Run("LcaSystem::Close", [&] {
            if (!m_context->systemOpen)
                NotOpen("system");
            // An open transaction is cancelled, not committed, so changes meant to last need
            // CommitTransaction before Close. If the cancel throws, the system still counts as
            // open.
            if (m_context->store->InTransaction())
                m_context->store->CancelTransaction();
            m_context->systemOpen = false;
        });
    }
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* open) override
    {
        return Run("LcaSystem::get_IsOpen", [&] { Require(open); *open = m_context->systemOpen ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_NetworkServiceDevice(LcaNetworkServiceDevice** device) override
    {
        return Run("LcaSystem::get_NetworkServiceDevice", [&] {
            Require(device);
            *device = new CLcaNetworkServiceDevice();
        });
    }
    HRESULT STDMETHODCALLTYPE get_Subsystems(LcaSubsystems** subsystems) override
    {
        return Run("LcaSystem::get_Subsystems", [&] {
            Require(subsystems);
            // The result is unused; the call stands before the object is created so that an error
            // from Net reaches the caller here.
            m_context->Net();
            *subsystems = NewSubsystems(m_context, SubsystemsOf::System, 0);
        });
    }
    HRESULT STDMETHODCALLTYPE get_TemplateLibrary(LcaTemplateLibrary** library) override
    {
        return Run("LcaSystem::get_TemplateLibrary", [&] {
            Require(library);
            m_context->Net();
            *library = NewTemplateLibrary(m_context);
        });
    }
    HRESULT STDMETHODCALLTYPE get_ImportDirectory(BSTR* folder) override
    {
        return Run("LcaSystem::get_ImportDirectory", [&] {
            Require(folder);
            *folder = ToBstr(m_context->store->Current().importDirectory);
        });
    }
    HRESULT STDMETHODCALLTYPE StartTransaction() override
    {
        return Run("LcaSystem::StartTransaction", [&] {
            m_context->Net();
            m_context->store->StartTransaction();
        });
    }
    HRESULT STDMETHODCALLTYPE CommitTransaction() override
    {
        return Run("LcaSystem::CommitTransaction", [&] {
            m_context->Net();
            m_context->store->CommitTransaction();
        });
    }
    HRESULT STDMETHODCALLTYPE CancelTransaction(short* status) override
    {
        return Run("LcaSystem::CancelTransaction", [&] {
            // Optional, unlike the out arguments checked with Require. It is written before the
            // calls that can throw, so it is 0 even if the cancel then fails.
            if (status)
                *status = 0;
            m_context->Net();
            m_context->store->CancelTransaction();
        });
    }

protected:
    std::vector<std::string> FaultNames() override { return {m_context->store->Current().systemName}; }

private:
    Context m_context;
};

class CLcaSystems : public CLcaCollection<LcaSystems, LcaSystem>
{
public:
    explicit CLcaSystems(Context context) : CLcaCollection("LcaSystems", "system"), m_context(context) {}

protected:
    // The count is fixed at one system per network, which is why ItemAt ignores its index. Each
    // item is a new object on the same context.
    long Size() override { return 1; }
    LcaSystem* ItemAt(long) override { return new CLcaSystem(m_context); }
    LcaSystem* ItemNamed(const std::string& name) override
    {
        bool same = lnsdb::SameName(name, m_context->store->Current().systemName);
        return same ? new CLcaSystem(m_context) : nullptr;
    }

private:
    Context m_context;
};

// One network by name. m_context stays null until the first Open and is kept through Close, so
// system objects handed out earlier share the context again after a reopen. Another CLcaNetwork
// for the same name builds its own context with its own open flags.
class CLcaNetwork : public CLcaObject<LcaNetwork>
{
public:
    CLcaNetwork(std::shared_ptr<ServerState> server, const std::string& name) : m_server(server), m_name(name) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaNetwork::get_Name", [&] { Require(name); *name = ToBstr(m_name); });
    }
    HRESULT STDMETHODCALLTYPE Open() override
    {
        return Run("LcaNetwork::Open", [&] {
            if (!m_server->open)
                NotOpen("object server");
            // The context is built in a local and assigned last: if opening the store throws,
            // m_context stays null and the next Open starts afresh. A reopen uses the existing
            // context and store.
            if (!m_context) {
                auto context = std::make_shared<SystemContext>();
                context->server = m_server;
                context->store = lnsdb::NetworkStore::Open(m_name);
                m_context = context;
            }
            m_context->store->Current();
            m_context->networkOpen = true;
        });
    }
    HRESULT STDMETHODCALLTYPE Close() override
    {
        return Run("LcaNetwork::Close", [&] {
            // m_context is null when this object was never opened, so it is tested before
            // networkOpen.
            if (!m_context || !m_context->networkOpen)
                NotOpen("network");
            if (m_context->store->InTransaction())
                m_context->store->CancelTransaction();
            // Both flags fall, since a system cannot stay open in a closed network. Open sets only
            // networkOpen again, so after a reopen the caller must open the system too.
            m_context->systemOpen = false;
            m_context->networkOpen = false;
        });
    }
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* open) override
    {
        return Run("LcaNetwork::get_IsOpen", [&] {
            Require(open);
            *open = m_context && m_context->networkOpen ? VARIANT_TRUE : VARIANT_FALSE;
        });
    }
    HRESULT STDMETHODCALLTYPE get_Systems(LcaSystems** systems) override
    {
        return Run("LcaNetwork::get_Systems", [&] {
            Require(systems);
            if (!m_context || !m_context->networkOpen)
                NotOpen("network");
            *systems = new CLcaSystems(m_context);
        });
    }

protected:
    std::vector<std::string> FaultNames() override { return {m_name}; }

private:
    std::shared_ptr<ServerState> m_server;
    std::string m_name;
    Context m_context;
};

class CLcaNetworks : public CLcaCollection<LcaNetworks, LcaNetwork>
{
public:
    explicit CLcaNetworks(std::shared_ptr<ServerState> server) : CLcaCollection("LcaNetworks", "network"), m_server(server) {}

protected:
    long Size() override { return static_cast<long>(lnsdb::NetworkNames().size()); }
    // NetworkNames is asked on each call, so a position refers to the list as it is at that
    // moment. The network object keeps the name, not the position, and later changes to the list
    // do not shift it.
    LcaNetwork* ItemAt(long i) override { return new CLcaNetwork(m_server, lnsdb::NetworkNames()[static_cast<std::size_t>(i)]); }
    LcaNetwork* ItemNamed(const std::string& name) override
    {
        for (const std::string& known : lnsdb::NetworkNames())
            if (lnsdb::SameName(known, name))
                return new CLcaNetwork(m_server, known);
        return nullptr;
    }

private:
    std::shared_ptr<ServerState> m_server;
};

// The one connection point of the object server: it keeps the sinks and fires nothing.
class CEventConnectionPoint : public IConnectionPoint
{
public:
    // Stores the container without AddRef. The connection point is a member of the server object,
    // and a counted reference back to it would keep the server alive for ever.
    explicit CEventConnectionPoint(IConnectionPointContainer* container) : m_container(container) {}
    ~CEventConnectionPoint()
    {
        // Releases the sinks still advised; slots emptied by Unadvise are null and skipped.
        for (IUnknown* sink : m_sinks)
            if (sink)
                sink->Release();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        *out = (iid == IID_IUnknown || iid == IID_IConnectionPoint) ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // The count is the server object's: a client holding only the connection point keeps the whole
    // server alive, and this member is not deleted on its own.
    ULONG STDMETHODCALLTYPE AddRef() override { return m_container->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_container->Release(); }

    HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override
    {
        if (!iid)
            return E_POINTER;
        *iid = DIID__DLcaObjectServerEvents;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** container) override
    {
        if (!container)
            return E_POINTER;
        m_container->AddRef();
        *container = m_container;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override
    {
        if (!sink || !cookie)
            return E_POINTER;
        sink->AddRef();
        // The cookie is the slot index plus one, so the first sink gets 1 and 0 stays free as a
        // cookie that no sink has.
        m_sinks.push_back(sink);
        *cookie = static_cast<DWORD>(m_sinks.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override
    {
        if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
            return CONNECT_E_NOCONNECTION;
        m_sinks[cookie - 1]->Release();
        // Emptied, not erased, so the other cookies keep pointing at their sinks: after
        // Unadvise(1), cookie 2 still finds m_sinks[1]. A second Unadvise(1) finds null and
        // returns CONNECT_E_NOCONNECTION.
        m_sinks[cookie - 1] = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

private:
    IConnectionPointContainer* m_container;
    std::vector<IUnknown*> m_sinks;
};

// Root object of a client session. Its ServerState is shared with the networks it makes, so they
// see the server open or close. The connection point and class info methods return their HRESULT
// directly and not through Run, so Run neither counts them nor applies injected faults to them.
class CLcaObjectServer : public CLcaObject<LcaObjectServer>, public IConnectionPointContainer, public IProvideClassInfo2
{
public:
    CLcaObjectServer() : m_server(std::make_shared<ServerState>()), m_events(this) {}

    // Each of the three bases brings its own IUnknown methods. These overrides send them to the
    // one implementation in CLcaObject, so there is a single reference count whichever interface a
    // client holds.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return CLcaObject::QueryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override { return CLcaObject::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CLcaObject::Release(); }

    HRESULT STDMETHODCALLTYPE SetOpenMode(long mode) override
    {
        return Run("LcaObjectServer::SetOpenMode", [&] { m_openMode = mode; });
    }
    HRESULT STDMETHODCALLTYPE get_Remote(VARIANT_BOOL* remote) override
    {
        return Run("LcaObjectServer::get_Remote", [&] { Require(remote); *remote = m_remote; });
    }
    HRESULT STDMETHODCALLTYPE put_Remote(VARIANT_BOOL remote) override
    {
        return Run("LcaObjectServer::put_Remote", [&] {
            // A caller may pass 1 for true, while VARIANT_TRUE is -1. Normalising first makes the
            // comparison below reliable: with m_remote at -1, passing 1 counts as no change and is
            // accepted while the server is open.
            VARIANT_BOOL value = remote ? VARIANT_TRUE : VARIANT_FALSE;
            if (m_server->open && value != m_remote)
                throw LnsError(LNS_E_INVALID_VALUE, "Remote cannot be changed while the object server is open");
            m_remote = value;
        });
    }
    HRESULT STDMETHODCALLTYPE SetOpenFlag(long flag) override
    {
        return Run("LcaObjectServer::SetOpenFlag", [&] { m_openFlag = flag; });
    }
    HRESULT STDMETHODCALLTYPE Open() override
    {
        return Run("LcaObjectServer::Open", [&] {
            // Asked for before the flag is set: if finding the folder throws, the flag is left as
            // it was.
            lnsdb::DatabaseFolder();
            m_server->open = true;
        });
    }
    HRESULT STDMETHODCALLTYPE Close() override
    {
        return Run("LcaObjectServer::Close", [&] {
            if (!m_server->open)
                NotOpen("object server");
            // Through the shared state this makes LcaNetwork::Open refuse from now on. The
            // contexts of networks already open are not touched here, so their own flags and
            // transactions stay as they are.
            m_server->open = false;
            SaveCounts();
        });
    }
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* open) override
    {
        return Run("LcaObjectServer::get_IsOpen", [&] { Require(open); *open = m_server->open ? VARIANT_TRUE : VARIANT_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_Networks(LcaNetworks** networks) override
    {
        return Run("LcaObjectServer::get_Networks", [&] {
            Require(networks);
            if (!m_server->open)
                NotOpen("object server");
            *networks = new CLcaNetworks(m_server);
        });
    }
    HRESULT STDMETHODCALLTYPE get_NetworkInterfaces(LcaNetworkInterfaces** interfaces) override
    {
        return Run("LcaObjectServer::get_NetworkInterfaces", [&] {
            Require(interfaces);
            *interfaces = new CLcaNetworkInterfaces();
        });
    }

    HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** info) override
    {
        if (!info)
            return E_POINTER;
        *info = TypeInfoOf(CLSID_ObjectServer);
        if (!*info)
            return E_UNEXPECTED;
        (*info)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetGUID(DWORD kind, GUID* guid) override
    {
        if (!guid)
            return E_POINTER;
        // Only the default event interface can be asked for. The id returned is the one
        // FindConnectionPoint accepts, so a client can go from the class information to the event
        // connection.
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        *guid = DIID__DLcaObjectServerEvents;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
    {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        if (iid != DIID__DLcaObjectServerEvents)
            return CONNECT_E_NOCONNECTION;
        // Counts on the server through the forwarding AddRef, so the returned pointer stays valid
        // until the client releases it.
        m_events.AddRef();
        *point = &m_events;
        return S_OK;
    }

protected:
    // The counts of this process for lnshost; a folder that cannot be written only loses them.
    static void SaveCounts()
    {
        try {
            // The name carries the process id, so process 1234 writes calls-1234.txt and two
            // running processes do not share a file.
            lnsdb::SaveCallCounts(lnsdb::DatabaseFolder() + "\\calls-" + std::to_string(GetCurrentProcessId()) + ".txt");
        } catch (const lnsdb::LnsError&) {
        }
    }

    void* ExtraInterface(REFIID iid) override
    {
        // Each base has its own address inside the object, so the void pointer must come from a
        // cast to the exact interface asked for. IProvideClassInfo2 derives from
        // IProvideClassInfo, so one pointer answers both ids below.
        if (iid == IID_IConnectionPointContainer)
            return static_cast<IConnectionPointContainer*>(this);
        if (iid == IID_IProvideClassInfo || iid == IID_IProvideClassInfo2)
            return static_cast<IProvideClassInfo2*>(this);
        return nullptr;
    }

private:
    std::shared_ptr<ServerState> m_server;
    CEventConnectionPoint m_events;
    VARIANT_BOOL m_remote = VARIANT_FALSE;
    long m_openMode = 0;
    long m_openFlag = 0;
};

} // namespace

LcaObjectServer* NewObjectServer()
{
    return new CLcaObjectServer();
}

LcaNetworks* NewNetworks(std::shared_ptr<ServerState> server)
{
    return new CLcaNetworks(server);
}

LcaNetworkInterfaces* NewNetworkInterfaces()
{
    return new CLcaNetworkInterfaces();
}

} // namespace lnscom
