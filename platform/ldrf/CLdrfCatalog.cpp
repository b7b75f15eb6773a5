/*
 * Keeps a list of folders in a text file that several callers may edit. No list stays in memory:
 * each operation goes through Update, which takes the lock file, loads the list, applies a change
 * and saves the result. Folders to add or remove are normalized first, since matching compares
 * whole texts. A non-zero code from any step ends the operation and is passed to the caller.
 */
#include "CLdrfCatalog.h"

#include "Ldrf.h"

#include <algorithm>
#include <sstream>

namespace {

const char kHeader[] = "LDRF-CATALOG 1";
const DWORD kLockWaitMs = 5000;

bool IsFolder(const std::string& path)
{
    const DWORD dwAttributes = GetFileAttributesA(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so it would pass the directory test without the
    // first comparison.
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// An open file handle, closed when it goes out of scope.
class FileHandle
{
public:
    explicit FileHandle(HANDLE hFile) : m_hFile(hFile) {}
    ~FileHandle()
    {
        if (IsOpen())
            CloseHandle(m_hFile);
    }
    // A copy would close the same handle a second time.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_hFile; }

private:
    HANDLE m_hFile;
};

// The lock file opened without sharing, so that one caller at a time reads and rewrites the catalogue.
HANDLE AcquireLock(const std::string& path)
{
    // Tries up to 250 times (5000 / 20), sleeping after each failure. Any failure to open counts
    // as a held lock, whatever its cause.
    for (DWORD dwWaited = 0; dwWaited < kLockWaitMs; dwWaited += 20)
    {
        // Share mode 0 makes this open fail while another handle to the file is open. The system
        // deletes the file when the handle closes, so a process that ends early leaves no lock
        // behind.
        const HANDLE hFile = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (hFile != INVALID_HANDLE_VALUE)
            return hFile;
        Sleep(20);
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace

CLdrfCatalog::CLdrfCatalog(const std::string& catalogFolder) : m_catalogFolder(NormalizeFolder(catalogFolder.c_str()))
{
}

std::string CLdrfCatalog::NormalizeFolder(const char* pszFolder)
{
    char szFull[MAX_PATH] = "";
    const DWORD dwLength = GetFullPathNameA(pszFolder, MAX_PATH, szFull, nullptr);
    // With a buffer that is too small the call returns the size needed, not 0, hence the upper
    // bound. The fallback keeps the given text, so pszFolder must not be null. "C:/types" ends up
    // as "C:\types\".
    std::string folder = dwLength > 0 && dwLength < MAX_PATH ? std::string(szFull) : std::string(pszFolder);
    std::replace(folder.begin(), folder.end(), '/', '\\');
    if (folder.empty() || folder.back() != '\\')
        folder += '\\';
    return folder;
}

bool CLdrfCatalog::SameFolder(const std::string& a, const std::string& b)
{
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
}

std::string CLdrfCatalog::FilePath(const char* pszName) const
{
    return m_catalogFolder + pszName;
}

int CLdrfCatalog::Open() const
{
    // Tested before the lock is tried, so a missing folder is reported at once and not as
    // LDRF_E_BUSY after the full wait.
    if (!IsFolder(m_catalogFolder))
        return LDRF_E_NO_CATALOG;
    return Refresh();
}

int CLdrfCatalog::Refresh() const
{
    return Update(nullptr);
}

int CLdrfCatalog::AddDir(const char* pszFolder) const
{
    const std::string folder = NormalizeFolder(pszFolder);
    if (!IsFolder(folder))
        return LDRF_E_NO_FOLDER;
    return Update([&](Folders& folders) {
        // The duplicate test runs inside the change, under the lock, so no other caller can add
        // the same folder between test and save. The int casts give both returns the one type the
        // lambda needs.
        if (std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return SameFolder(f, folder); }))
            return int(LDRF_E_LISTED);
        folders.push_back(folder);
        return int(LDRF_OK);
    });
}

int CLdrfCatalog::RemoveDir(const char* pszFolder) const
{
    // Whether the folder exists is not checked, so one already deleted from disk can still be
    // taken off the list.
    const std::string folder = NormalizeFolder(pszFolder);
    return Update([&](Folders& folders) {
        const auto it =
            std::find_if(folders.begin(), folders.end(), [&](const std::string& f) { return SameFolder(f, folder); });
        if (it == folders.end())
            return int(LDRF_E_NOT_LISTED);
        folders.erase(it);
        return int(LDRF_OK);
    });
}

int CLdrfCatalog::Update(const std::function<int(Folders&)>& change) const
{
    // Declared first, so it is released last: the lock covers loading, changing and saving.
    const FileHandle lock(AcquireLock(FilePath("ldrfcat.lck")));
    if (!lock.IsOpen())
        return LDRF_E_BUSY;
    Folders folders;
    if (const int nResult = Load(folders))
        return nResult;
    // Refresh passes no change: the file is read and its format checked, but not rewritten.
    if (!change)
        return LDRF_OK;
    if (const int nResult = change(folders))
        return nResult;
    return Save(folders);
}

int CLdrfCatalog::Load(Folders& folders) const
{
    folders.clear();
    const FileHandle file(CreateFileA(FilePath("ldrfcat.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return GetLastError() == ERROR_FILE_NOT_FOUND ? LDRF_OK : LDRF_E_CATALOG_FILE;  // none yet: lists nothing
    std::string text;
    char buffer[4096];
    DWORD dwRead = 0;
    while (ReadFile(file.Get(), buffer, sizeof buffer, &dwRead, nullptr) && dwRead > 0)
        text.append(buffer, dwRead);

    std::istringstream lines(text);
    std::string line;
    bool bHeader = true;
    while (std::getline(lines, line))
    {
        // The file is read as raw bytes, so getline leaves the "\r" of each CR LF on the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (bHeader && line != kHeader)
            return LDRF_E_CATALOG_FILE;
        if (!bHeader && !line.empty())
            folders.push_back(line);
        bHeader = false;
    }
    // Still true only when there was no line at all: an empty file is an error, while a missing
    // one is an empty list.
    return bHeader ? LDRF_E_CATALOG_FILE : LDRF_OK;
}

int CLdrfCatalog::Save(const Folders& folders) const
{
    std::string text = std::string(kHeader) + "\r\n";
    for (const std::string& folder : folders)
        text += folder + "\r\n";

    // Written beside the catalogue and then renamed over it, so a failed write leaves the old list
    // intact. The fixed name is free to use because Update holds the lock.
    const std::string temp = FilePath("ldrfcat.tmp");
    {
        const FileHandle file(
            CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD dwWritten = 0;
        if (!file.IsOpen() || !WriteFile(file.Get(), text.data(), DWORD(text.size()), &dwWritten, nullptr) ||
            dwWritten != text.size() || !FlushFileBuffers(file.Get()))
        {
            DeleteFileA(temp.c_str());
            return LDRF_E_WRITE;
        }
    }
    // The block above has closed the temporary file by now; its handle shares nothing and would
    // block the rename.
    if (!MoveFileExA(temp.c_str(), FilePath("ldrfcat.txt").c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        DeleteFileA(temp.c_str());
        return LDRF_E_WRITE;
    }
    return LDRF_OK;
}
