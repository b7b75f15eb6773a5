// The five exported calls: a table of open catalogues by handle, each call traced and open to injected faults.
#include "CLdrfCatalog.h"
#include "CLdrfTestHooks.h"
#include "Ldrf.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Keeps a catalogue together with its own call counters, so closing a handle discards both and a
// newly opened catalogue starts counting afresh.
struct OpenCatalog
{
    std::unique_ptr<CLdrfCatalog> catalog;
    // Keyed by the name of the export. A missing entry is created as 0, so the first call of each
    // name gets number 1.
    std::map<std::string, int> calls;
};

// The library's only state: its open catalogues, shared by every thread of the process.
class HandleTable
{
public:
    static HandleTable& Instance()
    {
        static HandleTable table;
        return table;
    }

    LdrfHandle Add(std::unique_ptr<CLdrfCatalog> catalog)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // The first handle is 1. Closing a catalogue leaves the counter alone, so its number is
        // not given to the next one and a stale handle stays unknown.
        const LdrfHandle hCatalog = ++m_nLastHandle;
        m_open[hCatalog].catalog = std::move(catalog);
        return hCatalog;
    }
    // The catalogue of the handle, and how often the call has now been made on it; null when not open.
    const CLdrfCatalog* Find(LdrfHandle hCatalog, const char* pszCall, int& nCallNumber)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        const auto it = m_open.find(hCatalog);
        if (it == m_open.end())
            return nullptr;
        // Counted before a fault is looked up, so a call that is made to fail still uses up a
        // number: after two LdrfCatalogAddDir calls on a handle the next is number 3, whatever the
        // first two returned.
        nCallNumber = ++it->second.calls[pszCall];
        // The table keeps ownership; the pointer is good only until Remove erases the entry.
        return it->second.catalog.get();
    }
    bool Remove(LdrfHandle hCatalog)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Erasing the entry destroys the catalogue with it. A second close of the same handle
        // erases nothing and gives false.
        return m_open.erase(hCatalog) > 0;
    }

private:
    std::mutex m_mutex;
    std::map<LdrfHandle, OpenCatalog> m_open;
    LdrfHandle m_nLastHandle = 0;
};

// Null is spelled out because appending a null char pointer to a std::string is undefined.
std::string Describe(const char* pszCall, const char* pszArgument)
{
    return std::string(pszCall) + "(" + (pszArgument ? pszArgument : "(null)") + ")";
}

// Runs a call on an open catalogue, unless the handle is unknown or a fault is injected for it.
template <class Operation>
int OnCatalog(const char* pszCall, LdrfHandle hCatalog, const char* pszArgument, Operation operation)
{
    int nCallNumber = 0;
    const CLdrfCatalog* pCatalog = HandleTable::Instance().Find(hCatalog, pszCall, nCallNumber);
    const std::string call = Describe(pszCall, pszArgument);
    if (!pCatalog)
        return CLdrfTestHooks::Trace(call, LDRF_E_HANDLE);
    // Zero or more replaces the result and the operation is not run; a negative number lets the
    // call go ahead.
    const int nInjected = CLdrfTestHooks::InjectedResult(pszCall, nCallNumber);
    if (nInjected >= 0)
        return CLdrfTestHooks::Trace(call, nInjected);
    return CLdrfTestHooks::Trace(call, operation(*pCatalog));
}

} // namespace

extern "C" {

int WINAPI LdrfOpenCatalog(const char* pszCatalogFolder, int nFlags, LdrfHandle* phCatalog)
{
    const std::string call = Describe("LdrfOpenCatalog", pszCatalogFolder);
    if (!pszCatalogFolder || !phCatalog)
        return CLdrfTestHooks::Trace(call, LDRF_E_ARGUMENT);
    // No handle exists yet to count calls on, so the call number is passed as 0.
    const int nInjected = CLdrfTestHooks::InjectedResult("LdrfOpenCatalog", 0);
    if (nInjected >= 0)
        return CLdrfTestHooks::Trace(call, nInjected);
    auto catalog = std::make_unique<CLdrfCatalog>(pszCatalogFolder);
    const int nResult = catalog->Open();
    // Only a catalogue that opened enters the table. On failure the unique_ptr destroys it here
    // and *phCatalog is not written.
    if (nResult == LDRF_OK)
        *phCatalog = HandleTable::Instance().Add(std::move(catalog));
    return CLdrfTestHooks::Trace(call, nResult);
}

int WINAPI LdrfCatalogAddDir(LdrfHandle hCatalog, const char* pszFolder)
{
    // Tested ahead of the handle, so a null folder is traced but does not advance the handle's
    // call count.
    if (!pszFolder)
        return CLdrfTestHooks::Trace(Describe("LdrfCatalogAddDir", pszFolder), LDRF_E_ARGUMENT);
    return OnCatalog("LdrfCatalogAddDir", hCatalog, pszFolder,
                     [&](const CLdrfCatalog& catalog) { return catalog.AddDir(pszFolder); });
}

int WINAPI LdrfCatalogRmvDir(LdrfHandle hCatalog, const char* pszFolder)
{
    if (!pszFolder)
        return CLdrfTestHooks::Trace(Describe("LdrfCatalogRmvDir", pszFolder), LDRF_E_ARGUMENT);
    return OnCatalog("LdrfCatalogRmvDir", hCatalog, pszFolder,
                     [&](const CLdrfCatalog& catalog) { return catalog.RemoveDir(pszFolder); });
}

int WINAPI LdrfCatalogRefresh(LdrfHandle hCatalog)
{
    // The empty argument, unlike null, makes the trace read LdrfCatalogRefresh().
    return OnCatalog("LdrfCatalogRefresh", hCatalog, "",
                     [](const CLdrfCatalog& catalog) { return catalog.Refresh(); });
}

int WINAPI LdrfCloseCatalog(LdrfHandle hCatalog)
{
    // Goes straight to the table, so closing is neither counted nor open to an injected fault.
    const bool bOpen = HandleTable::Instance().Remove(hCatalog);
    return CLdrfTestHooks::Trace(Describe("LdrfCloseCatalog", ""), bOpen ? LDRF_OK : LDRF_E_HANDLE);
}

} // extern "C"
