/*
 * Locates the databases folder, maps network names to files in it, and lists or cleans up those
 * files. DatabaseFolder reads the setting afresh on each call and records the result in globals
 * under one mutex; CachedDatabaseFolder answers from that record. Network names pass
 * InvalidNetworkName before NetworkFile returns a path or NetworkNames lists them. Temporary files
 * carry a process stamp, by which RemoveLeftovers tells those of ended processes from those in
 * use.
 */
#include "DatabaseFolder.h"

#include "NetworkModel.h"
#include "ProcessStamp.h"

#include <windows.h>

#include <algorithm>
#include <mutex>

namespace lnsdb {

namespace {

const std::size_t kMaxNameLength = 128;

std::mutex g_folderMutex;
std::string g_folder;
// Rises when DatabaseFolder records a new folder or a first cached read fails, so a caller can
// compare it with the value it last saw.
unsigned g_generation = 0;
// Also set after a failed first read through CachedDatabaseFolder, in which case g_folder can
// still be empty.
bool g_folderRead = false;

std::string ReadRegistryLonWorksPath()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\LonWorks", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char value[MAX_PATH] = {};
    // One byte is held back because registry text may be stored without a terminator; the zeroed
    // buffer then supplies it.
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    LONG status = RegQueryValueExA(key, "LonWorks Path", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

bool ReservedDeviceName(const std::string& name)
{
    // Windows reserves these names with an extension too, so \"NUL.old\" is reduced to \"nul\" and
    // refused.
    std::string stem = Lower(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    static const char* const reserved[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    for (const char* r : reserved)
        if (stem == r)
            return true;
    // Matches com or lpt followed by one digit: \"COM1\" is reserved, while \"COM10\" has five
    // characters and passes.
    return stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0) && stem[3] >= '0' && stem[3] <= '9';
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The ending must be given in lower case. The text must be longer than it, so a file named
    // just \".db\" never yields an empty network name.
    return text.size() > end.size() && Lower(text.substr(text.size() - end.size())) == end;
}

// The stamp of a temporary database or of one of its journals, or empty when the name is none.
std::string TempStamp(std::string name)
{
    // A journal's suffix comes off first: \"plant.db.S.tmp-wal\" becomes \"plant.db.S.tmp\", then
    // \"plant.db.S\", and the stamp is \"S\". \"calls.tmp\" has no \".db\" part and gives an empty
    // stamp.
    for (const char* journal : {"-journal", "-wal", "-shm"})
        if (EndsWith(name, journal))
            name.erase(name.size() - std::string(journal).size());
    if (!EndsWith(name, ".tmp"))
        return {};
    name.erase(name.size() - 4);
    std::string::size_type dot = name.find_last_of('.');
    return dot != std::string::npos && EndsWith(name.substr(0, dot), ".db") ? name.substr(dot + 1) : std::string();
}

} // namespace

std::string DatabaseFolder()
{
    std::string folder;
    char value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA("LNS_DATABASE_DIR", value, sizeof value);
    // For a value that does not fit, the call returns the size needed, so an overlong setting
    // falls through to the registry just like an unset one.
    if (length > 0 && length < sizeof value) {
        folder = value;
    } else {
        std::string lonWorks = ReadRegistryLonWorksPath();
        if (lonWorks.empty())
            throw LnsError(LNS_E_DATABASE, "The LonWorks directory is not set (HKLM\\SOFTWARE\\LonWorks, \"LonWorks Path\")");
        if (lonWorks.back() == '\\')
            lonWorks.pop_back();
        folder = lonWorks + "\\Databases";
    }
    // Taken only now, so the registry is not read under the lock.
    std::lock_guard<std::mutex> lock(g_folderMutex);
    // After a failed cached read g_folder is empty, so the first folder found later differs from
    // it and still raises the generation.
    if (!g_folderRead || folder != g_folder) {
        g_folder = folder;
        ++g_generation;
    }
    g_folderRead = true;
    return folder;
}

const std::string& CachedDatabaseFolder(unsigned& generation)
{
    bool read = false;
    {
        std::lock_guard<std::mutex> lock(g_folderMutex);
        read = g_folderRead;
    }
    // The lock above is already released, because DatabaseFolder takes the same non-recursive
    // mutex and would otherwise deadlock.
    if (!read) {
        try {
            DatabaseFolder();
        } catch (const LnsError&) {
            std::lock_guard<std::mutex> lock(g_folderMutex);
            g_folderRead = true;     // none: read again only when DatabaseFolder is called
            ++g_generation;
        }
    }
    std::lock_guard<std::mutex> lock(g_folderMutex);
    generation = g_generation;
    return g_folder;
}

// Returns the reason as the end of a sentence, which NetworkFile puts into its message; an empty
// result means that the name is valid.
std::string InvalidNetworkName(const std::string& name)
{
    if (name.empty())
        return "it is empty";
    if (name.size() > kMaxNameLength)
        return "it is longer than " + std::to_string(kMaxNameLength) + " characters";
    // The cast keeps bytes from 0x80 up, which are negative in a signed char, from being taken for
    // control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "it holds a control character";
    if (name.find_first_of("\\/:*?\"<>|") != std::string::npos)
        return "it holds one of \\ / : * ? \" < > |";
    // Windows drops trailing dots and spaces from file names, so \"plant.\" and \"plant\" would
    // otherwise meet in one file.
    if (name.back() == '.' || name.back() == ' ' || name.front() == ' ')
        return "it begins with a space or ends with a space or a dot";
    if (ReservedDeviceName(name))
        return "it is a reserved device name";
    return {};
}

std::string NetworkFile(const std::string& name, long statusWhenInvalid)
{
    std::string reason = InvalidNetworkName(name);
    std::string printable;
    // The masked and shortened text is only for the message; the path returned at the end uses the
    // name as given.
    for (char c : name)
        printable += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    if (printable.size() > 40)
        printable = printable.substr(0, 40) + "...";
    if (!reason.empty()) {
        std::string file;
        // A missing folder must not replace the invalid-name status that the caller chose, so the
        // message just goes without the path.
        try {
            file = " (" + DatabaseFolder() + "\\" + printable + ".db)";
        } catch (const LnsError&) {
        }
        throw LnsError(static_cast<HRESULT>(statusWhenInvalid), "\"" + printable + "\" is not a valid network name: " + reason + file);
    }
    return DatabaseFolder() + "\\" + name + ".db";
}

// Does not validate the name, so the caller has to do that first.
std::string OldNetworkFile(const std::string& name)
{
    return DatabaseFolder() + "\\" + name + ".json";
}

void RequireFolderOf(const std::string& file)
{
    // Tests only the parent folder; the file itself need not exist yet.
    std::string folder = file.substr(0, file.find_last_of('\\'));
    DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw LnsError(LNS_E_DATABASE, "The databases folder " + folder + " does not exist (for " + file + ")");
}

std::string TempDatabaseFile(const std::string& file)
{
    // TempStamp takes this form apart, \"plant.db\" becoming \"plant.db.<stamp>.tmp\", so the two
    // must change together.
    return file + "." + ProcessStamp() + ".tmp";
}

void RemoveLeftovers(const std::string& folder)
{
    // The trailing star also catches the journals, whose suffix follows \".tmp\". A file that
    // cannot be deleted stays for a later sweep.
    for (const std::string& name : FilesIn(folder, "*.tmp*")) {
        const std::string stamp = TempStamp(name);
        if (!stamp.empty() && ProcessEnded(stamp))
            DeleteFileA((folder + "\\" + name).c_str());
    }
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    // A missing folder and a folder without matches look the same to the caller: an empty list.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

std::vector<std::string> NetworkNames()
{
    std::vector<std::string> names;
    // Temporary databases end in \".tmp\" and journals in suffixes such as \"-wal\", so neither
    // passes the tests below.
    for (const std::string& file : FilesIn(DatabaseFolder(), "*")) {
        std::string name;
        if (EndsWith(file, ".db"))
            name = file.substr(0, file.size() - 3);
        else if (EndsWith(file, ".json") && Lower(file) != "faults.json")
            name = file.substr(0, file.size() - 5);
        // A network with both a .db and a .json file is listed once, and files whose names could
        // not be opened as networks are left out.
        if (!name.empty() && InvalidNetworkName(name).empty() &&
            std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); }))
            names.push_back(name);
    }
    // Sorted without regard to case, since the order in which Windows returns files depends on the
    // file system.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return names;
}

} // namespace lnsdb
