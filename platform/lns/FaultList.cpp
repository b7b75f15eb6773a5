#include "FaultList.h"

#include "NetworkStore.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace lnsdb {

using nlohmann::json;

namespace {

std::string FaultFile()
{
    return DatabaseFolder() + "\\faults.json";
}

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
            fault.status = static_cast<HRESULT>(status.is_string() ? std::stoul(status.get<std::string>(), nullptr, 0)
                                                                   : status.get<unsigned long>());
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

void AddFault(const Fault& fault)
{
    std::string path = FaultFile();
    FileLock lock(path);
    std::vector<Fault> faults = Read(path);
    faults.push_back(fault);
    Write(path, faults);
}

void ClearFaults()
{
    DeleteFileA(FaultFile().c_str());
}

std::vector<Fault> ListFaults()
{
    return Read(FaultFile());
}

void CheckFault(const std::string& call, const std::function<std::vector<std::string>()>& objectNames)
{
    std::string path;
    try {
        path = FaultFile();
    } catch (const LnsError&) {
        return;
    }
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    FileLock lock(path);
    std::vector<Fault> faults = Read(path);
    std::vector<std::string> names;
    bool named = false;
    for (std::size_t i = 0; i < faults.size(); ++i) {
        const Fault& f = faults[i];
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
        Fault fired = f;
        if (fired.once) {
            faults.erase(faults.begin() + static_cast<std::ptrdiff_t>(i));
            Write(path, faults);
        }
        throw LnsError(fired.status, fired.description);
    }
}

} // namespace lnsdb
