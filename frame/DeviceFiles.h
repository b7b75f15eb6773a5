// Device files and the resource catalogue: the LonWorks directory, writing the device files carried as
// "BINARY" resources, converting the interface file and adding resource folders to the catalogue.
// Each routine reports failure only through its result.
#pragma once

#include "afx/CString.h"

// The value "LonWorks Path" of HKLM "SOFTWARE\LonWorks"; FALSE only when that key is missing.
BOOL GetLonWorksPath(CString& strPath);
// Appends "\" unless the text ends with it; an empty text stays empty.
void EnsureTrailingBackslash(CString& strPath);
BOOL FileExists(const char* pszPath);
// Clears the file's attributes, then deletes it.
BOOL ForceDeleteFile(const char* pszPath);
// Deletes the base name's ".xif", ".xfb" and ".xfo" in the folder, stopping at the first that resists.
BOOL DeleteDeviceFiles(const char* pszFolder, const char* pszBaseName);
// Creates every missing level of a folder path ("\" or "/" separated).
BOOL CreateDirectoryPath(const char* pszPath);
// Writes a resource of the program's own file (its id taken as 16 bits) to a file, replacing it.
BOOL WriteResourceToFile(UINT nResourceId, const char* pszPath, const char* pszResourceType);
// Runs "<LonWorks>\bin\xif32bin.exe" on the base name's ".xif" into its ".xfb"; waits up to 10 s.
BOOL RunXifToBinary(const char* pszFolder, const char* pszBaseName);
// Writes the "BINARY" resource as the base name's ".xif" in the folder and converts it.
BOOL InstallXif(int nResourceId, const char* pszFolder, const char* pszBaseName);
// Writes a device's resource files below "<LonWorks>\types\" and adds their folder to the catalogue.
BOOL InstallResourceFiles(const char* pszSubFolder, const char* pszBaseName, const int* pnResourceIds,
                          const char* const* ppszExtensions, int nCount);
// Adds a folder to the catalogue of the catalogue folder through LCADRF32.DLL, bound here.
BOOL AddCatalogDirectory(const char* pszCatalogFolder, const char* pszFolder);
// Copies "<base>.<extension>" from one folder to another; fails when the target exists.
BOOL CopyDeviceFile(const char* pszSourceFolder, const char* pszTargetFolder, const char* pszBaseName,
                    const char* pszExtension);
