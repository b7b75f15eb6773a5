#include "CallCountFolder.h"

#include "CallCounters.h"
#include "ChangeCounter.h"
#include "DatabaseFolder.h"
#include "LnsErrors.h"
#include "ProcessStamp.h"

#include <windows.h>

#include <fstream>
#include <set>
#include <vector>

namespace lnsdb {

namespace {

const char* const kTotalFile = "calls.txt";
const char* const kTempFile = "calls.tmp";
const std::string kProcessPrefix = "calls-";
const std::string kProcessSuffix = ".txt";

using Counts = std::map<std::string, long>;

// "call=count" lines; the total also names the process files already added to it ("folded NAME").
struct CountFile
{
    Counts counts;
    std::set<std::string> folded;
};

CountFile Read(const std::string& path)
{
    CountFile file;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string::size_type eq = line.find('=');
        if (line.rfind("folded ", 0) == 0)
            file.folded.insert(line.substr(7));
        else if (eq != std::string::npos)
            file.counts[line.substr(0, eq)] += std::strtol(line.c_str() + eq + 1, nullptr, 10);
    }
    return file;
}

// Written whole under a temporary name, then moved into place: no reader sees half a file.
void Write(const std::string& folder, const std::string& name, const CountFile& file)
{
    std::string temp = folder + "\\" + kTempFile;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const std::string& folded : file.folded)
            out << "folded " << folded << "\n";
        for (const auto& [call, count] : file.counts)
            out << call << "=" << count << "\n";
        out.flush();
        if (!out)
            throw LnsError(LNS_E_DATABASE, "The call counts cannot be written to " + temp);
    }
    if (!MoveFileExA(temp.c_str(), (folder + "\\" + name).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw LnsError(LNS_E_DATABASE, "The call counts cannot be written to " + folder + "\\" + name + " (error " +
                                           std::to_string(GetLastError()) + ")");
}

// The process files in the folder, by name, with their stamps.
std::map<std::string, std::string> ProcessFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : FilesIn(folder, kProcessPrefix + "*" + kProcessSuffix))
        if (name.size() > kProcessPrefix.size() + kProcessSuffix.size())
            files[name] = name.substr(kProcessPrefix.size(), name.size() - kProcessPrefix.size() - kProcessSuffix.size());
    return files;
}

// Adds the files of ended processes to the total, names them in it, then removes them; a name stays
// in the total while its file is there, so a fold cut short before the removal adds it only once.
CountFile Fold(const std::string& folder)
{
    CountFile total = Read(folder + "\\" + kTotalFile);
    CountFile next;
    next.counts = total.counts;
    std::vector<std::string> ended;
    bool added = false;
    for (const auto& [name, stamp] : ProcessFiles(folder)) {
        if (!ProcessEnded(stamp))
            continue;
        ended.push_back(name);
        next.folded.insert(name);
        if (total.folded.count(name))
            continue;
        for (const auto& [call, count] : Read(folder + "\\" + name).counts)
            next.counts[call] += count;
        added = true;
    }
    if (added || next.folded != total.folded)
        Write(folder, kTotalFile, next);
    for (const std::string& name : ended)
        DeleteFileA((folder + "\\" + name).c_str());
    return next;
}

std::string LockPath(const std::string& folder)
{
    return folder + "\\" + kTotalFile;
}

} // namespace

void SaveCallCounts(const std::string& folder)
{
    NamedLock lock(LockPath(folder));
    CountFile own;
    own.counts = CallCounts();
    Write(folder, kProcessPrefix + ProcessStamp() + kProcessSuffix, own);
    Fold(folder);
}

std::map<std::string, long> FolderCallCounts(const std::string& folder)
{
    NamedLock lock(LockPath(folder));
    CountFile total = Fold(folder);
    Counts counts = total.counts;
    for (const auto& [name, stamp] : ProcessFiles(folder))
        if (!total.folded.count(name))
            for (const auto& [call, count] : Read(folder + "\\" + name).counts)
                counts[call] += count;
    return counts;
}

void ClearFolderCallCounts(const std::string& folder)
{
    NamedLock lock(LockPath(folder));
    DeleteFileA(LockPath(folder).c_str());
    for (const auto& [name, stamp] : ProcessFiles(folder))
        DeleteFileA((folder + "\\" + name).c_str());
}

} // namespace lnsdb
