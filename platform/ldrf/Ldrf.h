// LCADRF32.DLL: the LonWorks resource-file catalogue, as its callers bind it (LoadLibrary, GetProcAddress).
//
// A catalogue is the file "ldrfcat.txt" in a catalogue folder (the LonWorks types directory): the line
// "LDRF-CATALOG 1", then one listed folder per line, each a full path ending in "\" (CR LF lines).
// Folders compare without regard to case. Adding or removing a folder rewrites the file at once
// (temporary file, then replace); a refresh reads it again.
//
// For tests, two environment variables of the calling process:
//   LDRF_TRACE   a file that gets one line per call: "Name(arguments) = result"
//   LDRF_FAULTS  "Name=code" or "Name#n=code" entries separated by ";": the call (its n-th on one
//                handle) returns the code and does nothing else. Open ignores "#n".
#pragma once

#include <windows.h>

typedef int LdrfHandle;

enum LdrfResult
{
    LDRF_OK = 0,
    LDRF_E_ARGUMENT = 1,        // a null text or handle address
    LDRF_E_NO_CATALOG = 2,      // the catalogue folder does not exist
    LDRF_E_CATALOG_FILE = 3,    // the catalogue file cannot be read or is not a catalogue
    LDRF_E_HANDLE = 4,          // not an open catalogue
    LDRF_E_NO_FOLDER = 5,       // the folder to add does not exist
    LDRF_E_WRITE = 6,           // the catalogue file cannot be written
    LDRF_E_BUSY = 7,            // another caller holds the catalogue for too long
    LDRF_E_LISTED = 15,         // the folder is listed already
    LDRF_E_NOT_LISTED = 16,     // the folder to remove is not listed
};

extern "C" {
typedef int(WINAPI* LdrfOpenCatalogFn)(const char* pszCatalogFolder, int nFlags, LdrfHandle* phCatalog);
typedef int(WINAPI* LdrfCatalogAddDirFn)(LdrfHandle hCatalog, const char* pszFolder);
typedef int(WINAPI* LdrfCatalogRefreshFn)(LdrfHandle hCatalog);
typedef int(WINAPI* LdrfCatalogRmvDirFn)(LdrfHandle hCatalog, const char* pszFolder);
typedef int(WINAPI* LdrfCloseCatalogFn)(LdrfHandle hCatalog);
}
