// Pictures the programs read from the current folder: named by their full path there, since a bare
// name may be found in other folders too (the program's own, for one).
#pragma once

#include <windows.h>

// LoadImage of the file pszName in the current folder (LR_LOADFROMFILE is added); NULL when absent.
HANDLE LoadImageFromCurrentFolder(LPCSTR pszName, UINT uType, int cx, int cy, UINT fuLoad);
