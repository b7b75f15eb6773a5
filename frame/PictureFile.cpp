/*
 * Loads images by building a full path from a folder and a name, trying the current folder and
 * then the program's folder. Both public functions end in LoadFromFolder, and failure at any stage
 * comes back as a null handle.
 */
#include "PictureFile.h"

#include <string>

namespace {

HANDLE LoadFromFolder(const std::string& strFolder, LPCSTR pszName, UINT uType, int cx, int cy, UINT fuLoad)
{
    const std::string strPath = strFolder + "\\" + pszName;
    return ::LoadImageA(nullptr, strPath.c_str(), uType, cx, cy, fuLoad | LR_LOADFROMFILE);
}

// The folder of the running program, without the trailing backslash; empty when unknown.
std::string ProgramFolder()
{
    char szPath[MAX_PATH] = "";
    const DWORD nLength = ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    // A return value of MAX_PATH means the path was cut off, so it is treated like a failure.
    if (nLength == 0 || nLength >= MAX_PATH)
        return std::string();
    const std::string strPath(szPath, nLength);
    const size_t nSlash = strPath.find_last_of("\\/");
    // For C:\App\Tool.exe the last separator is at index 6, which gives C:\App.
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

} // namespace

HANDLE LoadImageFromCurrentFolder(LPCSTR pszName, UINT uType, int cx, int cy, UINT fuLoad)
{
    char szFolder[MAX_PATH] = "";
    const DWORD nLength = ::GetCurrentDirectoryA(MAX_PATH, szFolder);
    // When the buffer is too small the call returns the size it needs, which is at least MAX_PATH.
    if (nLength == 0 || nLength >= MAX_PATH)
        return nullptr;
    return LoadFromFolder(szFolder, pszName, uType, cx, cy, fuLoad);
}

HANDLE LoadPictureFile(LPCSTR pszName, UINT uType, int cx, int cy, UINT fuLoad)
{
    if (HANDLE hImage = LoadImageFromCurrentFolder(pszName, uType, cx, cy, fuLoad))
        return hImage;
    const std::string strProgramFolder = ProgramFolder();
    // An empty folder would turn the path into \name, the root of the current drive.
    if (strProgramFolder.empty())
        return nullptr;
    return LoadFromFolder(strProgramFolder, pszName, uType, cx, cy, fuLoad);
}
