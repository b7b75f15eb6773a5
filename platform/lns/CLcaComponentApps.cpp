/*
 * Lists, adds and removes the component applications that a device template keeps in a vector.
 * Lookups read that vector through Apps, while Add and Remove change it inside the context's Write
 * under the template's row. The objects given out carry the application's handle, so they do not
 * depend on its place in the vector.
 */
#include "CLcaComponentApps.h"

#include "CLcaComponentApp.h"
#include "LcaModelAccess.h"

#include <algorithm>

namespace lnscom {

CLcaComponentApps::CLcaComponentApps(Context context, long tpl)
    : CLcaCollection("LcaComponentApps", "component application"), m_context(context), m_template(tpl)
{
}

HRESULT STDMETHODCALLTYPE CLcaComponentApps::Add(BSTR name, BSTR progId, short objectType, LcaComponentApp** item)
{
    return Run("LcaComponentApps::Add", [&] {
        Require(item);
        *item = nullptr;
        lnsdb::ComponentApp app;
        app.name = FromBstr(name);
        app.progId = FromBstr(progId);
        app.objectType = objectType;
        // Tested before the write, so a nameless application uses up no handle.
        if (app.name.empty())
            throw LnsError(LNS_E_INVALID_VALUE, "A component application needs a name");
        m_context->Write(lnsdb::Rows::Template(m_template), [&](Network& net) {
            // Set on the captured app before it is copied into the vector, so the handle is still
            // at hand for the new item after the write.
            app.handle = net.NewHandle();
            net.GetTemplate(m_template).apps.push_back(app);
        });
        *item = new CLcaComponentApp(m_context, m_template, app.handle);
    });
}

HRESULT STDMETHODCALLTYPE CLcaComponentApps::Remove(VARIANT key)
{
    return Run("LcaComponentApps::Remove", [&] {
        ItemKey k = ReadItemKey(key);
        m_context->Write(lnsdb::Rows::Template(m_template), [&](Network& net) {
            std::vector<lnsdb::ComponentApp>& apps = net.GetTemplate(m_template).apps;
            // An index key counts from 1: with three applications, 1 is begin() and 3 is begin() +
            // 2, while 0 and 4 become end() and are reported as not found, like an unknown name.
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

long CLcaComponentApps::Size()
{
    return static_cast<long>(Apps().size());
}

LcaComponentApp* CLcaComponentApps::ItemAt(long i)
{
    // Here i counts from 0, unlike the index key in Remove.
    return new CLcaComponentApp(m_context, m_template, Apps()[static_cast<std::size_t>(i)].handle);
}

LcaComponentApp* CLcaComponentApps::ItemNamed(const std::string& name)
{
    // Add does not compare names, so where two are the same the first in the vector is returned.
    for (const lnsdb::ComponentApp& app : Apps())
        if (lnsdb::SameName(app.name, name))
            return new CLcaComponentApp(m_context, m_template, app.handle);
    return nullptr;
}

std::vector<lnsdb::ComponentApp>& CLcaComponentApps::Apps()
{
    return m_context->Net().GetTemplate(m_template).apps;
}

} // namespace lnscom
