/*
 * Puts device files on disk and enters their folders in the resource catalogue. InstallXif writes
 * an interface file from a resource and has the external converter make the binary form.
 * InstallResourceFiles finds the LonWorks directory through the registry, creates the target
 * folder, writes each resource into it and only then adds the folder to the catalogue. The steps
 * run in order and the first failure ends the routine, with files already written left in place.
 */
#include "DeviceFiles.h"

#include "CRegistry.h"
#include "CStringTokenizer.h"
#include "ldrf/CLdrfLibrary.h"

#include <vector>

namespace {

const DWORD kConverterWaitMs = 10000;

CString JoinPath(const char* pszFolder, const CString& strName)
{
    // "C:\A" and "b.xif" give "C:\A\b.xif"; an empty folder gives "b.xif" alone, which is relative
    // to the current directory.
    CString strPath(pszFolder);
    EnsureTrailingBackslash(strPath);
    return strPath + strName;
}

BOOL IsFolder(const char* pszPath)
{
    const DWORD dwAttributes = GetFileAttributesA(pszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

BOOL PathExists(const char* pszPath)
{
    return GetFileAttributesA(pszPath) != INVALID_FILE_ATTRIBUTES;
}

// A kernel handle, closed when it goes out of scope.
class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE hHandle = nullptr) : m_hHandle(hHandle) {}
    ~ScopedHandle()
    {
        // Win32 has two failure values: CreateFile returns INVALID_HANDLE_VALUE, many other calls
        // return null. Neither may be closed.
        if (m_hHandle && m_hHandle != INVALID_HANDLE_VALUE)
            CloseHandle(m_hHandle);
    }
    // A copy would close the same handle twice.
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    HANDLE Get() const { return m_hHandle; }
    bool IsValid() const { return m_hHandle && m_hHandle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_hHandle;
};

} // namespace

BOOL GetLonWorksPath(CString& strPath)
{
    strPath.Empty();
    CRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.SetKey("SOFTWARE\\LonWorks", FALSE))
        return FALSE;
    strPath = registry.ReadString("LonWorks Path", "");
    return TRUE;
}

void EnsureTrailingBackslash(CString& strPath)
{
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] != '\\')
        strPath += '\\';
}

BOOL FileExists(const char* pszPath)
{
    const DWORD dwAttributes = GetFileAttributesA(pszPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

BOOL ForceDeleteFile(const char* pszPath)
{
    // DeleteFile refuses a read-only file, so the attributes go first. The result can be ignored,
    // since the delete reports the failure that counts.
    SetFileAttributesA(pszPath, FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(pszPath);
}

BOOL DeleteDeviceFiles(const char* pszFolder, const char* pszBaseName)
{
    for (const char* pszExtension : {".xif", ".xfb", ".xfo"})
    {
        const CString strPath = JoinPath(pszFolder, CString(pszBaseName) + pszExtension);
        // A file that is not there counts as deleted.
        if (FileExists(strPath) && !ForceDeleteFile(strPath))
            return FALSE;
    }
    return TRUE;
}

BOOL CreateDirectoryPath(const char* pszPath)
{
    if (IsFolder(pszPath))
        return TRUE;
    CStringTokenizer tokenizer(pszPath, "\\/");
    std::vector<CString> parts;
    for (CString strPart; tokenizer.Next(strPart);)
        parts.push_back(strPart);
    // An empty path, or one made of separators only, has no level to create.
    if (parts.empty())
        return FALSE;

    // Walk to the first level that does not exist, or to the last one.
    size_t nPart = 0;
    CString strRunning = parts[0] + "\\";
    // For "C:\A\B\C" where only "C:\A" exists, the text grows from "C:\" to "C:\A\" and stops at
    // "C:\A\B\"; the loop below then creates B and C. The last level is not tested here, so nPart
    // stays inside the list.
    while (nPart + 1 < parts.size() && PathExists(strRunning))
        strRunning += parts[++nPart] + "\\";
    for (;;)
    {
        // A level that another process made in the meantime is as good as one made here.
        if (!CreateDirectoryA(strRunning, nullptr) && !(GetLastError() == ERROR_ALREADY_EXISTS && IsFolder(strRunning)))
            return FALSE;
        if (++nPart == parts.size())
            return TRUE;
        strRunning += parts[nPart] + "\\";
    }
}

BOOL WriteResourceToFile(UINT nResourceId, const char* pszPath, const char* pszResourceType)
{
    const HRSRC hResource = FindResourceA(nullptr, MAKEINTRESOURCEA(LOWORD(nResourceId)), pszResourceType);
    if (!hResource)
        return FALSE;
    const DWORD dwSize = SizeofResource(nullptr, hResource);
    // An empty resource ends in the FALSE below, before CREATE_ALWAYS can truncate an existing
    // file.
    const HGLOBAL hLoaded = dwSize ? LoadResource(nullptr, hResource) : nullptr;
    const void* pData = hLoaded ? LockResource(hLoaded) : nullptr;
    if (!pData)
        return FALSE;

    // Opened without sharing. The handle closes on return, so InstallXif can start the converter
    // on the finished file.
    const ScopedHandle file(
        CreateFileA(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return FALSE;
    DWORD dwWritten = 0;
    return WriteFile(file.Get(), pData, dwSize, &dwWritten, nullptr) && dwWritten == dwSize;
}

BOOL RunXifToBinary(const char* pszFolder, const char* pszBaseName)
{
    CString strLonWorks;
    if (!GetLonWorksPath(strLonWorks))
        return FALSE;
    const CString strInput = JoinPath(pszFolder, CString(pszBaseName) + ".xif");
    const CString strOutput = JoinPath(pszFolder, CString(pszBaseName) + ".xfb");
    const CString strTool = JoinPath(strLonWorks, "bin\\xif32bin.exe");
    // The quotes keep a path with spaces in one piece. CreateProcess gets no separate program name
    // and takes it from the first quoted part.
    CString strCommandLine = "\"" + strTool + "\" \"" + strInput + "\" \"" + strOutput + "\"";

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    // Keeps the converter's window from showing up.
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, strCommandLine.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return FALSE;
    const ScopedHandle hProcess(process.hProcess);
    const ScopedHandle hThread(process.hThread);

    // A converter still running after the wait is left running.
    DWORD dwExitCode = 1;
    // The exit code is read only once the process has ended, because a running one would report
    // STILL_ACTIVE. A timeout and a nonzero code both give FALSE.
    return WaitForSingleObject(hProcess.Get(), kConverterWaitMs) == WAIT_OBJECT_0 &&
           GetExitCodeProcess(hProcess.Get(), &dwExitCode) && dwExitCode == 0;
}

BOOL InstallXif(int nResourceId, const char* pszFolder, const char* pszBaseName)
{
    const CString strPath = JoinPath(pszFolder, CString(pszBaseName) + ".xif");
    // The converter reads the file written here, so it runs only when the write succeeded.
    return WriteResourceToFile(static_cast<UINT>(nResourceId), strPath, "BINARY") &&
           RunXifToBinary(pszFolder, pszBaseName);
}

BOOL InstallResourceFiles(const char* pszSubFolder, const char* pszBaseName, const int* pnResourceIds,
                          const char* const* ppszExtensions, int nCount)
{
    CString strLonWorks;
    if (!GetLonWorksPath(strLonWorks))
        return FALSE;
    // The trailing backslash lets the subfolder be appended directly: "C:\L\types\" and "Sub" give
    // "C:\L\types\Sub".
    const CString strCatalog = JoinPath(strLonWorks, "types\\");
    const CString strTarget = strCatalog + pszSubFolder;
    if (!CreateDirectoryPath(strTarget))
        return FALSE;
    for (int nIndex = 0; nIndex < nCount; ++nIndex)
    {
        // Ids and extensions are parallel arrays of nCount entries. An extension brings its own
        // dot here, unlike in CopyDeviceFile, which adds one.
        const CString strPath = JoinPath(strTarget, CString(pszBaseName) + ppszExtensions[nIndex]);
        if (!WriteResourceToFile(static_cast<UINT>(pnResourceIds[nIndex]), strPath, "BINARY"))
            return FALSE;
    }
    return AddCatalogDirectory(strCatalog, strTarget);
}

BOOL AddCatalogDirectory(const char* pszCatalogFolder, const char* pszFolder)
{
    CLdrfLibrary library;
    if (!library.Load())
        return FALSE;
    LdrfHandle hCatalog = 0;
    if (library.OpenCatalog(pszCatalogFolder, 0, &hCatalog) != LDRF_OK)
        return FALSE;

    BOOL bResult = FALSE;
    const int nAdded = library.CatalogAddDir(hCatalog, pszFolder);
    if (nAdded == LDRF_OK)
        bResult = library.CatalogRefresh(hCatalog) == LDRF_OK;
    else if (nAdded == LDRF_E_LISTED)
    {
        // Listed already: take it out and add it again.
        library.CatalogRmvDir(hCatalog, pszFolder);
        library.CatalogRefresh(hCatalog);
        // The results of the removal and the refresh before it are not tested; this second add and
        // its refresh decide the outcome.
        bResult = library.CatalogAddDir(hCatalog, pszFolder) == LDRF_OK && library.CatalogRefresh(hCatalog) == LDRF_OK;
    }
    // Every path after a successful open comes through here, so the catalogue is closed on failure
    // too.
    library.CloseCatalog(hCatalog);
    return bResult;
}

BOOL CopyDeviceFile(const char* pszSourceFolder, const char* pszTargetFolder, const char* pszBaseName,
                    const char* pszExtension)
{
    const CString strName = CString(pszBaseName) + "." + pszExtension;
    return CopyFileA(JoinPath(pszSourceFolder, strName), JoinPath(pszTargetFolder, strName), TRUE);
}
