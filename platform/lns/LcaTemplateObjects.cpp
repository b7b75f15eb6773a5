// The template library: device templates, their import from interface files, component applications.
#include "LcaCollection.h"
#include "LcaObjects.h"

#include <algorithm>

namespace lnscom {

using lnsdb::LnsError;
using lnsdb::Network;

namespace {

// Finds an application by handle with a linear scan and throws when there is none. The reference
// points into the template's vector, so an insertion or removal there can leave it dangling: fetch
// it anew for each access.
lnsdb::ComponentApp& App(Network& net, long tpl, long handle)
{
    for (lnsdb::ComponentApp& app : net.GetTemplate(tpl).apps)
        if (app.handle == handle)
            return app;
    throw LnsError(LNS_E_NOT_FOUND, "The component application does not exist");
}

// Holds two handles and no pointer, because apps is a vector whose elements move as it grows or
// shrinks. Each property looks the application up again through App; once it has been removed,
// that lookup throws LNS_E_NOT_FOUND.
class CLcaComponentApp : public CLcaObject<LcaComponentApp>
{
public:
    CLcaComponentApp(Context context, long tpl, long handle) : m_context(context), m_template(tpl), m_handle(handle) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* v) override { return GetText("LcaComponentApp::get_Name", v, &lnsdb::ComponentApp::name); }
    HRESULT STDMETHODCALLTYPE get_ProgId(BSTR* v) override { return GetText("LcaComponentApp::get_ProgId", v, &lnsdb::ComponentApp::progId); }
    HRESULT STDMETHODCALLTYPE put_ProgId(BSTR v) override { return Put("LcaComponentApp::put_ProgId", &lnsdb::ComponentApp::progId, FromBstr(v)); }
    HRESULT STDMETHODCALLTYPE get_ObjectType(short* v) override { return Get("LcaComponentApp::get_ObjectType", v, &lnsdb::ComponentApp::objectType); }
    HRESULT STDMETHODCALLTYPE put_ObjectType(short v) override { return Put("LcaComponentApp::put_ObjectType", &lnsdb::ComponentApp::objectType, v); }
    HRESULT STDMETHODCALLTYPE get_Default(short* v) override { return Get("LcaComponentApp::get_Default", v, &lnsdb::ComponentApp::isDefault); }
    HRESULT STDMETHODCALLTYPE put_Default(short v) override { return Put("LcaComponentApp::put_Default", &lnsdb::ComponentApp::isDefault, v); }
    HRESULT STDMETHODCALLTYPE get_Command(long* v) override { return Get("LcaComponentApp::get_Command", v, &lnsdb::ComponentApp::command); }
    HRESULT STDMETHODCALLTYPE put_Command(long v) override { return Put("LcaComponentApp::put_Command", &lnsdb::ComponentApp::command, v); }
    HRESULT STDMETHODCALLTYPE get_Description(BSTR* v) override { return GetText("LcaComponentApp::get_Description", v, &lnsdb::ComponentApp::description); }
    HRESULT STDMETHODCALLTYPE put_Description(BSTR v) override { return Put("LcaComponentApp::put_Description", &lnsdb::ComponentApp::description, FromBstr(v)); }

protected:
    std::vector<std::string> FaultNames() override { return {App(m_context->Net(), m_template, m_handle).name}; }

private:
    // One body serves objectType, isDefault and command, since field is a pointer to member.
    // Require comes first because the lambda then writes through out.
    template <class T>
    HRESULT Get(const char* call, T* out, T lnsdb::ComponentApp::*field)
    {
        return Run(call, [&] { Require(out); *out = App(m_context->Net(), m_template, m_handle).*field; });
    }
    HRESULT GetText(const char* call, BSTR* out, std::string lnsdb::ComponentApp::*field)
    {
        return Run(call, [&] { Require(out); *out = ToBstr(App(m_context->Net(), m_template, m_handle).*field); });
    }
    // T is deduced from both field and value, so their types must agree exactly: a long given for
    // the short objectType would not compile. The lookup runs inside Write, on the Network passed
    // in, and throws before anything is assigned.
    template <class T>
    HRESULT Put(const char* call, T lnsdb::ComponentApp::*field, const T& value)
    {
        return Run(call, [&] { m_context->Write([&](Network& net) { App(net, m_template, m_handle).*field = value; }); });
    }

    Context m_context;
    long m_template;
    long m_handle;
};

// A live view of one template's applications: nothing is cached, so a change made through another
// object shows at the next call.
class CLcaComponentApps : public CLcaCollection<LcaComponentApps, LcaComponentApp>
{
public:
    CLcaComponentApps(Context context, long tpl) : CLcaCollection("LcaComponentApps", "component application"), m_context(context), m_template(tpl) {}

    HRESULT STDMETHODCALLTYPE Add(BSTR name, BSTR progId, short objectType, LcaComponentApp** item) override
    {
        return Run("LcaComponentApps::Add", [&] {
            // The out pointer is cleared before the later steps can fail, so after an error the
            // caller finds null there and no stale pointer.
            Require(item);
            *item = nullptr;
            lnsdb::ComponentApp app;
            app.name = FromBstr(name);
            app.progId = FromBstr(progId);
            app.objectType = objectType;
            if (app.name.empty())
                throw LnsError(LNS_E_INVALID_VALUE, "A component application needs a name");
            // app is captured by reference, so the handle assigned inside Write is still known
            // when the returned object is built. push_back stores a copy, hence the handle must be
            // set first.
            m_context->Write([&](Network& net) {
                app.handle = net.NewHandle();
                net.GetTemplate(m_template).apps.push_back(app);
            });
            *item = new CLcaComponentApp(m_context, m_template, app.handle);
        });
    }
    HRESULT STDMETHODCALLTYPE Remove(VARIANT key) override
    {
        return Run("LcaComponentApps::Remove", [&] {
            ItemKey k = ReadItemKey(key);
            m_context->Write([&](Network& net) {
                std::vector<lnsdb::ComponentApp>& apps = net.GetTemplate(m_template).apps;
                // Indexes count from 1: with three applications, 1 gives begin() and 3 gives
                // begin() + 2, while 0 and 4 give end(), just as an unknown name does. The range
                // test must precede the addition, because forming an iterator past end() is
                // undefined.
                auto it = k.byIndex ? (k.index >= 1 && k.index <= static_cast<long>(apps.size()) ? apps.begin() + (k.index - 1) : apps.end())
                                    : std::find_if(apps.begin(), apps.end(), [&](const lnsdb::ComponentApp& a) {
                                          return lnsdb::SameName(a.name, k.name);
                                      });
                if (it == apps.end())
                    throw LnsError(LNS_E_NOT_FOUND, "There is no component application with " + DescribeKey(k));
                apps.erase(it);
            });
        });
    }

protected:
    long Size() override { return static_cast<long>(Apps().size()); }
    // Here i counts from 0, unlike the index in Remove, and is not checked: it must lie between 0
    // and Size() - 1.
    LcaComponentApp* ItemAt(long i) override { return new CLcaComponentApp(m_context, m_template, Apps()[static_cast<std::size_t>(i)].handle); }
    // The first match in list order wins. No match yields nullptr and no exception, which leaves
    // the error to the caller.
    LcaComponentApp* ItemNamed(const std::string& name) override
    {
        for (const lnsdb::ComponentApp& app : Apps())
            if (lnsdb::SameName(app.name, name))
                return new CLcaComponentApp(m_context, m_template, app.handle);
        return nullptr;
    }

private:
    std::vector<lnsdb::ComponentApp>& Apps() { return m_context->Net().GetTemplate(m_template).apps; }

    Context m_context;
    long m_template;
};

// App devices refer to their template by handle, so removing one in use would leave them with a
// handle that leads nowhere. Import asks too, because it replaces the interface under those
// devices.
bool InUse(Network& net, long tpl)
{
    return std::any_of(net.devices.begin(), net.devices.end(), [&](const lnsdb::AppDevice& d) { return d.templateHandle == tpl; });
}

// Returns 0 for no match, and callers test the result as a condition, so 0 must not be issued as a
// real handle.
long TemplateNamed(Network& net, const std::string& name)
{
    for (const lnsdb::DeviceTemplate& t : net.templates)
        if (lnsdb::SameName(t.name, name))
            return t.handle;
    return 0;
}

// Stands for one template by its handle and fetches it again at each call. Add supplies just a
// name and a handle; the program ID and interface come with Import.
class CLcaDeviceTemplate : public CLcaObject<LcaDeviceTemplate>
{
public:
    CLcaDeviceTemplate(Context context, long handle) : m_context(context), m_handle(handle) {}

    HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override
    {
        return Run("LcaDeviceTemplate::get_Name", [&] { Require(name); *name = ToBstr(m_context->Net().GetTemplate(m_handle).name); });
    }
    HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override
    {
        return Run("LcaDeviceTemplate::put_Name", [&] {
            std::string text = FromBstr(name);
            if (text.empty())
                throw LnsError(LNS_E_INVALID_VALUE, "A device template needs a name");
            m_context->Write([&](Network& net) {
                long other = TemplateNamed(net, text);
                // A template may keep its own name: if handle 7 is renamed to what it is called
                // already, TemplateNamed returns 7 and the test passes, while a result of 9 means
                // another template holds the name.
                if (other && other != m_handle)
                    throw LnsError(LNS_E_EXISTS, "A device template named \"" + text + "\" exists already");
                net.GetTemplate(m_handle).name = text;
            });
        });
    }
    HRESULT STDMETHODCALLTYPE get_ProgramId(BSTR* programId) override
    {
        return Run("LcaDeviceTemplate::get_ProgramId", [&] {
            Require(programId);
            *programId = ToBstr(m_context->Net().GetTemplate(m_handle).programId);
        });
    }
    // Loads the file before Write starts and makes both checks before the assignments, so a bad
    // file or a refusal leaves the template as it was. The template's name stays, whatever device
    // name the file gives.
    HRESULT STDMETHODCALLTYPE Import(BSTR path) override
    {
        return Run("LcaDeviceTemplate::Import", [&] {
            std::string file = FromBstr(path);
            devfile::DeviceInterface iface;
            try {
                iface = devfile::LoadDeviceInterface(file);
            } catch (const devfile::FormatError& e) {
                throw LnsError(LNS_E_INVALID_VALUE, std::string("Cannot import ") + e.what());
            }
            m_context->Write([&](Network& net) {
                lnsdb::DeviceTemplate& tpl = net.GetTemplate(m_handle);
                if (InUse(net, m_handle))
                    throw LnsError(LNS_E_IN_USE, "The device template \"" + tpl.name + "\" is used by app devices");
                // Skipping m_handle lets a template take a newer file with the same program ID.
                // The same ID in another template is refused, because ItemByProgramId stops at the
                // first match.
                for (const lnsdb::DeviceTemplate& other : net.templates)
                    if (other.handle != m_handle && other.programId == iface.programId)
                        throw LnsError(LNS_E_EXISTS, "The device template \"" + other.name + "\" has the program ID " + iface.programId);
                // programId repeats iface.programId and must change together with it, since
                // searches read this copy.
                tpl.programId = iface.programId;
                tpl.iface = iface;
            });
        });
    }
    HRESULT STDMETHODCALLTYPE get_ComponentApps(LcaComponentApps** apps) override
    {
        return Run("LcaDeviceTemplate::get_ComponentApps", [&] {
            Require(apps);
            // The result is dropped; the lookup stands before the new object, so that if it throws
            // no collection is handed out.
            m_context->Net().GetTemplate(m_handle);
            *apps = new CLcaComponentApps(m_context, m_handle);
        });
    }

protected:
    std::vector<std::string> FaultNames() override { return {m_context->Net().GetTemplate(m_handle).name}; }

private:
    Context m_context;
    long m_handle;
};

class CLcaDeviceTemplates : public CLcaCollection<LcaDeviceTemplates, LcaDeviceTemplate>
{
public:
    explicit CLcaDeviceTemplates(Context context) : CLcaCollection("LcaDeviceTemplates", "device template"), m_context(context) {}

    // Compares program IDs exactly, not through SameName. kNoProgramId never matches, even if a
    // template holds it, so asking for it ends in LNS_E_NOT_FOUND.
    HRESULT STDMETHODCALLTYPE ItemByProgramId(BSTR programId, LcaDeviceTemplate** item) override
    {
        return Run("LcaDeviceTemplates::ItemByProgramId", [&] {
            Require(item);
            *item = nullptr;
            std::string id = FromBstr(programId);
            for (const lnsdb::DeviceTemplate& t : m_context->Net().templates)
                if (t.programId == id && id != lnsdb::kNoProgramId) {
                    *item = new CLcaDeviceTemplate(m_context, t.handle);
                    return;
                }
            throw LnsError(LNS_E_NOT_FOUND, "There is no device template with the program ID " + id);
        });
    }
    HRESULT STDMETHODCALLTYPE Add(BSTR name, long flags, LcaDeviceTemplate** item) override
    {
        return Run("LcaDeviceTemplates::Add", [&] {
            Require(item);
            *item = nullptr;
            lnsdb::DeviceTemplate tpl;
            tpl.name = FromBstr(name);
            if (tpl.name.empty())
                throw LnsError(LNS_E_INVALID_VALUE, "A device template needs a name");
            m_context->Write([&](Network& net) {
                if (TemplateNamed(net, tpl.name))
                    throw LnsError(LNS_E_EXISTS, "A device template named \"" + tpl.name + "\" exists already");
                tpl.handle = net.NewHandle();
                net.templates.push_back(tpl);
                // Add and Remove both end with Reindex, after the templates vector has its new
                // content.
                net.Reindex();
            });
            *item = new CLcaDeviceTemplate(m_context, tpl.handle);
        });
    }
    HRESULT STDMETHODCALLTYPE Remove(VARIANT key) override
    {
        return Run("LcaDeviceTemplates::Remove", [&] {
            ItemKey k = ReadItemKey(key);
            m_context->Write([&](Network& net) {
                // Reduces an index or a name to a handle, with 0 for no such template. Of two
                // templates, index 2 reads templates[1], while 0 and 3 give 0.
                long handle = k.byIndex ? (k.index >= 1 && k.index <= static_cast<long>(net.templates.size())
                                               ? net.templates[static_cast<std::size_t>(k.index - 1)].handle : 0)
                                        : TemplateNamed(net, k.name);
                if (!handle)
                    throw LnsError(LNS_E_NOT_FOUND, "There is no device template with " + DescribeKey(k));
                if (InUse(net, handle))
                    throw LnsError(LNS_E_IN_USE, "The device template is used by app devices");
                // find_if cannot return end() here, which erase would not accept: the handle was
                // read from this same vector above, and nothing has changed since.
                net.templates.erase(std::find_if(net.templates.begin(), net.templates.end(),
                                                 [&](const lnsdb::DeviceTemplate& t) { return t.handle == handle; }));
                net.Reindex();
            });
        });
    }

protected:
    long Size() override { return static_cast<long>(m_context->Net().templates.size()); }
    LcaDeviceTemplate* ItemAt(long i) override { return new CLcaDeviceTemplate(m_context, m_context->Net().templates[static_cast<std::size_t>(i)].handle); }
    LcaDeviceTemplate* ItemNamed(const std::string& name) override
    {
        long handle = TemplateNamed(m_context->Net(), name);
        return handle ? new CLcaDeviceTemplate(m_context, handle) : nullptr;
    }

private:
    Context m_context;
};

// The root of the object tree: it leads to the templates, and each of these to its component
// applications, with one context passed down to all of them.
class CLcaTemplateLibrary : public CLcaObject<LcaTemplateLibrary>
{
public:
    explicit CLcaTemplateLibrary(Context context) : m_context(context) {}

    HRESULT STDMETHODCALLTYPE get_DeviceTemplates(LcaDeviceTemplates** templates) override
    {
        return Run("LcaTemplateLibrary::get_DeviceTemplates", [&] {
            Require(templates);
            m_context->Net();
            *templates = new CLcaDeviceTemplates(m_context);
        });
    }

private:
    Context m_context;
};

} // namespace

// The classes above sit in an unnamed namespace, so other source files reach them only through
// this call and the interfaces. The caller takes over the new object.
LcaTemplateLibrary* NewTemplateLibrary(Context context)
{
    return new CLcaTemplateLibrary(context);
}

} // namespace lnscom
