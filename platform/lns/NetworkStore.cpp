#include "NetworkStore.h"

#include "NetworkJson.h"

#include <algorithm>
#include <map>

namespace lnsdb {

namespace {

std::string ReadRegistryLonWorksPath()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\LonWorks", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char value[MAX_PATH] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    LONG status = RegQueryValueExA(key, "LonWorks Path", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

bool ValidName(const std::string& name)
{
    return !name.empty() && name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

std::string FilePath(const std::string& name)
{
    if (!ValidName(name))
        throw LnsError(LNS_E_NOT_FOUND, "\"" + name + "\" is not a network name");
    return DatabaseFolder() + "\\" + name + ".json";
}

// What tells a landed change: its time stamp and size. Every landing stamps its file later than the
// one it replaces (see WriteFileAtomically), even where the file system's clock is coarse.
bool FileStamp(const std::string& path, FileVersion& version)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return false;
    version.time = data.ftLastWriteTime;
    version.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

// Another process replacing the file holds it for a moment: such opens and moves are tried again.
bool Transient(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

} // namespace

std::string ReadDatabaseFile(const std::string& path)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 500 && file == INVALID_HANDLE_VALUE; ++attempt) {
        file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && !Transient(GetLastError()))
            break;
        if (file == INVALID_HANDLE_VALUE)
            Sleep(10);
    }
    if (file == INVALID_HANDLE_VALUE)
        throw LnsError(LNS_E_DATABASE, "Cannot read the network database " + path);
    std::string text;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

namespace {

// Temp file beside the target, flushed, stamped later than notBefore, then moved over it in one step.
void WriteFileAtomically(const std::string& path, const std::string& text, const FILETIME* notBefore)
{
    std::string temp = path + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
    HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw LnsError(LNS_E_DATABASE, "Cannot write " + temp);
    DWORD written = 0;
    FILETIME stamp;
    GetSystemTimeAsFileTime(&stamp);
    if (notBefore && CompareFileTime(&stamp, notBefore) <= 0) {
        ULARGE_INTEGER later{};
        later.LowPart = notBefore->dwLowDateTime;
        later.HighPart = notBefore->dwHighDateTime;
        later.QuadPart += 10;   // one microsecond
        stamp.dwLowDateTime = later.LowPart;
        stamp.dwHighDateTime = later.HighPart;
    }
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
              written == text.size() && FlushFileBuffers(file) && SetFileTime(file, nullptr, nullptr, &stamp);
    CloseHandle(file);
    bool moved = false;
    for (int attempt = 0; ok && !moved && attempt < 500; ++attempt) {
        moved = MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        if (!moved && !Transient(GetLastError()))
            break;
        if (!moved)
            Sleep(10);
    }
    if (!ok || !moved) {
        DeleteFileA(temp.c_str());
        throw LnsError(LNS_E_DATABASE, "Cannot write the network database " + path);
    }
}

} // namespace

std::string DatabaseFolder()
{
    char value[MAX_PATH] = {};
    if (GetEnvironmentVariableA("LNS_DATABASE_DIR", value, sizeof value) > 0)
        return value;
    std::string lonWorks = ReadRegistryLonWorksPath();
    if (lonWorks.empty())
        throw LnsError(LNS_E_DATABASE, "The LonWorks directory is not set (HKLM\\SOFTWARE\\LonWorks, \"LonWorks Path\")");
    if (lonWorks.back() == '\\')
        lonWorks.pop_back();
    return lonWorks + "\\Databases";
}

std::vector<std::string> NetworkNames()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((DatabaseFolder() + "\\*.json").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string file = found.cFileName;
        if (file.size() > 5 && Lower(file.substr(file.size() - 5)) == ".json" && file != "faults.json")
            names.push_back(file.substr(0, file.size() - 5));
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return names;
}

void CreateNetwork(Network network, bool overwrite)
{
    std::string path = FilePath(network.name);
    CreateDirectoryA(DatabaseFolder().c_str(), nullptr);
    FileLock lock(path);
    if (!overwrite && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        throw LnsError(LNS_E_EXISTS, "The network database " + path + " exists already");
    WriteFileAtomically(path, NetworkToJson(network), nullptr);
}

FileLock::FileLock(const std::string& databasePath)
{
    std::string lockPath = databasePath + ".lock";
    for (int attempt = 0;; ++attempt) {
        m_handle = CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_handle != INVALID_HANDLE_VALUE)
            return;
        if (attempt == 1000)
            throw LnsError(LNS_E_DATABASE, "The network database " + databasePath + " is locked by another process");
        Sleep(10);
    }
}

FileLock::~FileLock()
{
    CloseHandle(m_handle);
}

std::shared_ptr<NetworkStore> NetworkStore::Open(const std::string& name)
{
    static std::map<std::string, std::weak_ptr<NetworkStore>> stores;
    std::string path = FilePath(name);
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw LnsError(LNS_E_NOT_FOUND, "The network \"" + name + "\" does not exist (" + path + ")");
    std::shared_ptr<NetworkStore> store = stores[Lower(path)].lock();
    if (!store) {
        store = std::make_shared<NetworkStore>(path);
        stores[Lower(path)] = store;
    }
    store->Current();
    return store;
}

NetworkStore::NetworkStore(const std::string& path) : m_path(path) {}

bool NetworkStore::Changed() const
{
    FileVersion now;
    if (!FileStamp(m_path, now))
        return true;
    return CompareFileTime(&now.time, &m_version.time) != 0 || now.size != m_version.size;
}

void NetworkStore::Load()
{
    FileVersion version;
    if (!FileStamp(m_path, version))
        throw LnsError(LNS_E_DATABASE, "Cannot read the network database " + m_path);
    try {
        m_network = NetworkFromJson(ReadDatabaseFile(m_path));
    } catch (const LnsError& e) {
        m_loaded = false;
        throw LnsError(LNS_E_DATABASE, "The network database " + m_path + " cannot be read: " + e.what());
    }
    m_version = version;
    m_loaded = true;
}

Network& NetworkStore::Current()
{
    if (!InTransaction() && (!m_loaded || Changed()))
        Load();
    return m_network;
}

void NetworkStore::Land()
{
    WriteFileAtomically(m_path, NetworkToJson(m_network), &m_version.time);
    FileStamp(m_path, m_version);
}

void NetworkStore::Write(const std::function<void(Network&)>& change)
{
    if (InTransaction()) {
        change(m_network);
        return;
    }
    FileLock lock(m_path);
    Current();
    try {
        change(m_network);
        Land();
    } catch (...) {
        m_loaded = false;    // what landed is read again at the next use
        throw;
    }
}

void NetworkStore::StartTransaction()
{
    if (InTransaction())
        throw LnsError(LNS_E_TRANSACTION, "A transaction is already open");
    auto lock = std::make_unique<FileLock>(m_path);
    Current();
    m_lock = std::move(lock);
}

void NetworkStore::CommitTransaction()
{
    if (!InTransaction())
        throw LnsError(LNS_E_TRANSACTION, "No transaction is open");
    try {
        Land();
    } catch (...) {
        m_lock.reset();
        m_loaded = false;
        throw;
    }
    m_lock.reset();
}

void NetworkStore::CancelTransaction()
{
    if (!InTransaction())
        throw LnsError(LNS_E_TRANSACTION, "No transaction is open");
    m_lock.reset();
    m_loaded = false;
}

} // namespace lnsdb
