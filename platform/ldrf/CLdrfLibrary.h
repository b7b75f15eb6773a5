// CLdrfLibrary: LCADRF32.DLL bound by name (LoadLibrary, GetProcAddress), freed when the object goes.
#pragma once

#include "Ldrf.h"

class CLdrfLibrary
{
public:
    CLdrfLibrary() = default;
    ~CLdrfLibrary();
    CLdrfLibrary(const CLdrfLibrary&) = delete;
    CLdrfLibrary& operator=(const CLdrfLibrary&) = delete;

    // Loads the library and finds its five calls; FALSE when it or one of them is missing.
    BOOL Load(const char* pszLibrary = "LCADRF32.DLL");
    BOOL IsLoaded() const { return m_hLibrary != nullptr; }
    HMODULE Module() const { return m_hLibrary; }

    LdrfOpenCatalogFn OpenCatalog = nullptr;
    LdrfCatalogAddDirFn CatalogAddDir = nullptr;
    LdrfCatalogRefreshFn CatalogRefresh = nullptr;
    LdrfCatalogRmvDirFn CatalogRmvDir = nullptr;
    LdrfCloseCatalogFn CloseCatalog = nullptr;

private:
    void Free();

    HMODULE m_hLibrary = nullptr;
};
