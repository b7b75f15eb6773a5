/*
 * Loads an image by its full path in the current folder.
 */
#include "CurrentFolderImage.h"

#include <string>

HANDLE LoadImageFromCurrentFolder(LPCSTR pszName, UINT uType, int cx, int cy, UINT fuLoad)
{
    char szFolder[MAX_PATH] = "";
    const DWORD nLength = ::GetCurrentDirectoryA(MAX_PATH, szFolder);
    // A result of MAX_PATH or more is the size needed, not a length.
    if (nLength == 0 || nLength >= MAX_PATH)
        return nullptr;
    const std::string strPath = std::string(szFolder) + "\\" + pszName;
    return ::LoadImageA(nullptr, strPath.c_str(), uType, cx, cy, fuLoad | LR_LOADFROMFILE);
}
