/*
 * Loads a library at run time and fills a set of function pointers from its exports by name. Load
 * succeeds with all of them or leaves none set, and Free clears them together with the module
 * handle, so the pointers are usable only between the two.
 */
#include "CLdrfLibrary.h"

namespace {

template <class Function> bool Bind(HMODULE hLibrary, const char* pszName, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(hLibrary, pszName)));
    return function != nullptr;
}

} // namespace

CLdrfLibrary::~CLdrfLibrary()
{
    Free();
}

BOOL CLdrfLibrary::Load(const char* pszLibrary)
{
    // Drops an earlier library first, so Load may be called again.
    Free();
    m_hLibrary = LoadLibraryA(pszLibrary);
    if (!m_hLibrary)
        return FALSE;
    if (Bind(m_hLibrary, "LdrfOpenCatalog", OpenCatalog) && Bind(m_hLibrary, "LdrfCatalogAddDir", CatalogAddDir) &&
        Bind(m_hLibrary, "LdrfCatalogRefresh", CatalogRefresh) && Bind(m_hLibrary, "LdrfCatalogRmvDir", CatalogRmvDir) &&
        Bind(m_hLibrary, "LdrfCloseCatalog", CloseCatalog))
        return TRUE;
    Free();
    return FALSE;
}

void CLdrfLibrary::Free()
{
    if (m_hLibrary)
        FreeLibrary(m_hLibrary);
    m_hLibrary = nullptr;
    OpenCatalog = nullptr;
    CatalogAddDir = nullptr;
    CatalogRefresh = nullptr;
    CatalogRmvDir = nullptr;
    CloseCatalog = nullptr;
}
