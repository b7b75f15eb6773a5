/*
 * Keeps a list of calls that are to fail in a JSON file and throws the listed error when a
 * matching call is checked. Adding and clearing change the file under a named lock and then bump a
 * change counter tied to its path, which tells holders of a cached list to read it again. Checking
 * goes through one cached copy per process, so it costs a counter read until something moves. A
 * one-time fault is claimed by removing it from the file under the same lock before the error is
 * thrown.
 */
#include "FaultList.h"

#include "ChangeCounter.h"
#include "DatabaseFolder.h"
#include "NetworkModel.h"
#include "WholeNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

namespace lnsdb {

using nlohmann::json;

namespace {

std::string FaultFile(const std::string& folder)
{
    return folder + "\\faults.json";
}

// The fault list as last read, read again only when its change counter moves or the databases
// folder changes: an ordinary call touches no file.
struct FaultCache
{
    std::mutex mutex;
    unsigned generation = 0;
    bool known = false;
    std::string path;
    std::unique_ptr<ChangeCounter> counter;
    LONG seen = 0;
    bool loaded = false;
    std::vector<Fault> faults;
};

FaultCache g_cache;

// A missing file is an empty list, while invalid JSON, an empty file included, or an entry without
// call or hresult fails the whole read with LNS_E_DATABASE.
std::vector<Fault> Read(const std::string& path)
{
    std::vector<Fault> faults;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return faults;
    std::ostringstream text;
    text << file.rdbuf();
    try {
        for (const json& f : json::parse(text.str())) {
            Fault fault;
            fault.call = f.at("call").get<std::string>();
            fault.object = f.value("object", std::string("*"));
            const json& status = f.at("hresult");
            fault.status = status.is_string() ? ParseStatus(status.get<std::string>()) : static_cast<HRESULT>(status.get<unsigned long>());
            fault.description = f.value("description", std::string());
            fault.once = f.value("mode", std::string("once")) != "always";
            faults.push_back(fault);
        }
    } catch (const std::exception& e) {
        throw LnsError(LNS_E_DATABASE, "The fault list " + path + " cannot be read: " + e.what());
    }
    return faults;
}

void Write(const std::string& path, const std::vector<Fault>& faults)
{
    json array = json::array();
    for (const Fault& f : faults) {
        char status[16];
        wsprintfA(status, "0x%08lX", static_cast<unsigned long>(f.status));
        array.push_back({{"call", f.call}, {"object", f.object}, {"hresult", status},
                         {"description", f.description}, {"mode", f.once ? "once" : "always"}});
    }
    // The list is written beside the real file and then moved over it, so CheckFault, which fills
    // its cache without the named lock, does not meet a half-written list.
    std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << array.dump(1, '\t') << "\n";
    }
    MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string Member(const std::string& call)
{
    std::string::size_type colon = call.rfind("::");
    return colon == std::string::npos ? call : call.substr(colon + 2);
}

std::string WithoutAccessor(const std::string& member)
{
    for (const char* prefix : {"get_", "putref_", "put_"})
        if (member.rfind(prefix, 0) == 0)
            return member.substr(std::string(prefix).size());
    return member;
}

// Unless the texts are equal, the interfaces must agree and the pattern's member must carry no
// accessor: "LcaExtension::Value" matches "LcaExtension::get_Value" because both come down to
// Value, while "LcaExtension::get_Value" does not match "LcaExtension::put_Value".
bool CallMatches(const std::string& pattern, const std::string& call)
{
    if (pattern == call)
        return true;
    std::string::size_type colon = pattern.rfind("::");
    std::string type = colon == std::string::npos ? std::string() : pattern.substr(0, colon);
    if (type != call.substr(0, call.rfind("::")))
        return false;
    std::string member = Member(pattern);
    return member == WithoutAccessor(Member(call)) && member == WithoutAccessor(member);
}

} // namespace

HRESULT ParseStatus(const std::string& text)
{
    std::optional<long long> value = ParseWholeNumber(text, 0, 0xFFFFFFFF);
    if (!value)
        throw LnsError(LNS_E_INVALID_VALUE, "\"" + text + "\" is not a status (a number such as 0x80004005)");
    // Going through unsigned long keeps the 32 bits: 0x80004005 is 2147500037 as a number and
    // becomes a negative HRESULT, a failure.
    return static_cast<HRESULT>(static_cast<unsigned long>(*value));
}

void AddFault(const Fault& fault)
{
    std::string path = FaultFile(DatabaseFolder());
    // The lock spans read, append and write; without it two processes adding at once could each
    // write a list lacking the other's fault.
    NamedLock lock(path);
    std::vector<Fault> faults = Read(path);
    faults.push_back(fault);
    Write(path, faults);
    ChangeCounter(path).Bump();
}

void ClearFaults()
{
    std::string path = FaultFile(DatabaseFolder());
    NamedLock lock(path);
    // Read takes a missing file for an empty list, so deleting is enough.
    DeleteFileA(path.c_str());
    ChangeCounter(path).Bump();
}

std::vector<Fault> ListFaults()
{
    return Read(FaultFile(DatabaseFolder()));
}

void CheckFault(const std::string& call, const std::function<std::vector<std::string>()>& objectNames)
{
    std::vector<Fault> faults;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_cache.mutex);
        unsigned generation = 0;
        const std::string& folder = CachedDatabaseFolder(generation);
        if (folder.empty())
            return;
        if (!g_cache.known || generation != g_cache.generation) {
            g_cache.path = FaultFile(folder);
            g_cache.counter = std::make_unique<ChangeCounter>(g_cache.path);
            g_cache.generation = generation;
            g_cache.known = true;
            g_cache.loaded = false;
        }
        // The counter is read before the file. If a change lands between the two, the older count
        // is kept and the next call reads again; the other way round a stale list would pass for
        // current.
        LONG now = g_cache.counter->Value();
        if (!g_cache.loaded || now != g_cache.seen) {
            g_cache.faults = Read(g_cache.path);
            g_cache.seen = now;
            g_cache.loaded = true;
        }
        if (g_cache.faults.empty())
            return;
        // Copied so that the mutex is free while the names are fetched and the file is changed.
        faults = g_cache.faults;
        path = g_cache.path;
    }
    std::vector<std::string> names;
    bool named = false;
    for (const Fault& f : faults) {
        if (!CallMatches(f.call, call))
            continue;
        if (f.object != "*") {
            if (!named) {
                names = objectNames();
                named = true;
            }
            bool hit = false;
            for (const std::string& name : names)
                hit = hit || SameName(name, f.object);
            if (!hit)
                continue;
        }
        if (f.once) {
            // Fires once across every process: taken out of the file under its lock, if still there.
            NamedLock lock(path);
            std::vector<Fault> stored = Read(path);
            auto same = std::find_if(stored.begin(), stored.end(), [&](const Fault& s) {
                return s.call == f.call && s.object == f.object && s.status == f.status && s.description == f.description && s.once;
            });
            // Another process or thread has used this fault up since the list was cached, so the
            // search goes on with the next one.
            if (same == stored.end())
                continue;
            stored.erase(same);
            Write(path, stored);
            ChangeCounter(path).Bump();
        }
        throw LnsError(f.status, f.description);
    }
}

} // namespace lnsdb
