// Picture files the programs show, each folder named by its full path (a bare name may be found in
// other folders too). LR_LOADFROMFILE is added; NULL when no loadable file of that name is found.
#pragma once

#include <windows.h>

// The file in the current folder only (the window icon).
HANDLE LoadImageFromCurrentFolder(LPCSTR pszName, UINT uType, int cx, int cy, UINT fuLoad);

// The file in the current folder, else in the program's own folder, where the installation lays it
// (the splash and about picture): a server started by COM gets its host's working folder.
HANDLE LoadPictureFile(LPCSTR pszName, UINT uType, int cx, int cy, UINT fuLoad);
