/*
 * Enters a plug-in in the network database in a fixed order. InstallPlugIn removes old device
 * files, writes and converts the interface file, sees to a template for the program ID and then
 * puts the component application on that template. RegisterComponentApp looks the template up
 * again by program ID, so it depends on RegisterDeviceTemplate having succeeded. ComCall reports
 * failures as _com_error, which the Register and Set functions turn into FALSE; earlier steps are
 * not rolled back.
 */
#include "InstallPlugIn.h"

#include "DeviceFiles.h"

#include <cwchar>

namespace {

const char kNoProgramId[] = "0000000000000000";

// Exact comparison, case and length; a null text is the empty text.
bool IsSameText(const _bstr_t& bstrA, const _bstr_t& bstrB)
{
    const wchar_t* pszA = static_cast<const wchar_t*>(bstrA);
    const wchar_t* pszB = static_cast<const wchar_t*>(bstrB);
    // The length test also separates texts that differ only after an embedded zero, where wcscmp
    // stops.
    return bstrA.length() == bstrB.length() && std::wcscmp(pszA ? pszA : L"", pszB ? pszB : L"") == 0;
}

// The folder of the record's interface file: the import directory, or the LonWorks directory when that
// is empty, with the record's folder appended. FALSE when the LonWorks directory cannot be read; a
// failing read of the import directory raises its COM error.
BOOL GetXifFolder(const LcaSystemPtr& pSystem, const PlugInAction& action, CString& strFolder)
{
    _bstr_t bstrImport;
    ComCall(pSystem, &LcaSystem::get_ImportDirectory, bstrImport.GetAddress());
    const char* pszImport = static_cast<const char*>(bstrImport);
    strFolder = pszImport ? pszImport : "";
    if (strFolder.IsEmpty() && !GetLonWorksPath(strFolder))
        return FALSE;
    // A separator is added only when the record's folder has none of its own: "C:\L" with "imp" or
    // with "\imp" gives "C:\L\imp" both times.
    if (action.xifFolder && action.xifFolder[0] && action.xifFolder[0] != '\\')
        EnsureTrailingBackslash(strFolder);
    strFolder += action.xifFolder;
    return TRUE;
}

LcaDeviceTemplatesPtr GetDeviceTemplates(const LcaSystemPtr& pSystem)
{
    LcaTemplateLibraryPtr spLibrary;
    LcaDeviceTemplatesPtr spTemplates;
    ComCall(pSystem, &LcaSystem::get_TemplateLibrary, &spLibrary);
    ComCall(spLibrary, &LcaTemplateLibrary::get_DeviceTemplates, &spTemplates);
    return spTemplates;
}

// Takes an item by its position; the callers count from 1 up to and including the collection's
// count.
LcaComponentAppPtr GetComponentApp(const LcaComponentAppsPtr& spApps, long nIndex)
{
    LcaComponentAppPtr spApp;
    ComCall(spApps, &LcaComponentApps::get_Item, _variant_t(nIndex), &spApp);
    return spApp;
}

// Gives the name to another template, of another program ID, that holds it.
void FreeTemplateName(const LcaDeviceTemplatesPtr& spTemplates, const PlugInAction& action)
{
    LcaDeviceTemplatePtr spNamed;
    // Raises when no template has the name; RegisterDeviceTemplate catches that and goes on.
    ComCall(spTemplates, &LcaDeviceTemplates::get_Item, _variant_t(action.templateName), &spNamed);
    _bstr_t bstrProgramId;
    ComCall(spNamed, &LcaDeviceTemplate::get_ProgramId, bstrProgramId.GetAddress());
    // The holder of the name is the template wanted, so it keeps it.
    if (IsSameText(bstrProgramId, action.programId))
        return;
    // A new GUID serves as a name that no other template should have.
    ComCall(spNamed, &LcaDeviceTemplate::put_Name, _bstr_t(NewGuidString()));
    ComCall(spNamed, &LcaDeviceTemplate::get_ProgramId, bstrProgramId.GetAddress());
    if (!IsSameText(bstrProgramId, kNoProgramId))
        return;
    try
    {
        ComCall(spTemplates, &LcaDeviceTemplates::Remove, _variant_t(action.templateName));
    }
    catch (const _com_error&)
    {
    }
}

} // namespace

BOOL InstallPlugIn(LcaSystemPtr pSystem, const char* pszPlugInName, const char* pszProgId,
                   const PlugInAction* pAction)
{
    if (!pSystem)
        AfxThrowComError(E_POINTER, nullptr, IID_NULL);
    if (!pAction)
        return FALSE;
    CString strFolder;
    if (!GetXifFolder(pSystem, *pAction, strFolder))
        return FALSE;
    // The result is not tested, so a file that resists deletion does not end the installation
    // here.
    DeleteDeviceFiles(strFolder, pAction->xifName);
    if (!CreateDirectoryPath(strFolder))
        return FALSE;
    // An id of 0 or less skips writing and converting the interface file.
    if (pAction->xifResourceId > 0 && !InstallXif(pAction->xifResourceId, strFolder, pAction->xifName))
        return FALSE;
    if (!RegisterDeviceTemplate(pSystem, pAction))
        return FALSE;
    return RegisterComponentApp(pSystem, pszPlugInName, pszProgId, pAction);
}

BOOL RegisterDeviceTemplate(LcaSystemPtr pSystem, const PlugInAction* pAction)
{
    LcaDeviceTemplatesPtr spTemplates;
    LcaDeviceTemplatePtr spFound;
    bool bImport = false;
    try
    {
        spTemplates = GetDeviceTemplates(pSystem);
        ComCall(spTemplates, &LcaDeviceTemplates::ItemByProgramId, _bstr_t(pAction->programId), &spFound);
    }
    catch (const _com_error&)
    {
        bImport = true;  // the usual answer when the database has no template of the program ID
    }

    // Comes before the rename and the Add below, both of which use this name, so that a template
    // of another program ID no longer holds it.
    try
    {
        FreeTemplateName(spTemplates, *pAction);
    }
    catch (const _com_error&)
    {
        // No template of that name (the usual answer), or it could not be renamed.
    }

    try
    {
        if (!bImport)
        {
            _bstr_t bstrName;
            ComCall(spFound, &LcaDeviceTemplate::get_Name, bstrName.GetAddress());
            // An exact match saves the write; a difference in case alone is enough to rename.
            if (!IsSameText(bstrName, pAction->templateName))
                ComCall(spFound, &LcaDeviceTemplate::put_Name, _bstr_t(pAction->templateName));
            return TRUE;
        }
        LcaDeviceTemplatePtr spNew;
        // Import is called on the template that Add returns, so the entry has to exist first.
        ComCall(spTemplates, &LcaDeviceTemplates::Add, _bstr_t(pAction->templateName), 1L, &spNew);
        CString strFile;
        if (!GetXifFolder(pSystem, *pAction, strFile))
            return FALSE;
        EnsureTrailingBackslash(strFile);
        // Folder "C:\L\imp" and name "dev" give "C:\L\imp\dev.xif", the same file that InstallXif
        // writes.
        strFile += CString(pAction->xifName) + ".xif";
        ComCall(spNew, &LcaDeviceTemplate::Import, _bstr_t(strFile));
        return TRUE;
    }
    catch (const _com_error&)
    {
        return FALSE;
    }
}

BOOL RegisterComponentApp(LcaSystemPtr pSystem, const char* pszPlugInName, const char* pszProgId,
                          const PlugInAction* pAction)
{
    LcaDeviceTemplatePtr spTemplate;
    try
    {
        ComCall(GetDeviceTemplates(pSystem), &LcaDeviceTemplates::ItemByProgramId, _bstr_t(pAction->programId),
                &spTemplate);
    }
    catch (const _com_error&)
    {
        return FALSE;
    }

    try
    {
        LcaComponentAppsPtr spApps;
        ComCall(spTemplate, &LcaDeviceTemplate::get_ComponentApps, &spApps);
        const _bstr_t bstrPlugInName(pszPlugInName);
        long nCount = 0;
        ComCall(spApps, &LcaComponentApps::get_Count, &nCount);
        for (long nIndex = 1; nIndex <= nCount; ++nIndex)
        {
            _bstr_t bstrName;
            ComCall(GetComponentApp(spApps, nIndex), &LcaComponentApp::get_Name, bstrName.GetAddress());
            if (IsSameText(bstrName, bstrPlugInName))
            {
                ComCall(spApps, &LcaComponentApps::Remove, _variant_t(pszPlugInName));
                // Leaving at once matters: the removal makes nCount stale, and counting on could
                // ask for a position past the end.
                break;
            }
        }
        // A new default takes the flag from the applications already on the template, so that it
        // is the only one. The count is read again because the removal above may have lowered it.
        if (pAction->isDefault)
        {
            ComCall(spApps, &LcaComponentApps::get_Count, &nCount);
            for (long nIndex = 1; nIndex <= nCount; ++nIndex)
                ComCall(GetComponentApp(spApps, nIndex), &LcaComponentApp::put_Default, short(0));
        }
        LcaComponentAppPtr spNew;
        ComCall(spApps, &LcaComponentApps::Add, bstrPlugInName, _bstr_t(pszProgId),
                static_cast<short>(pAction->objectType), &spNew);
        // Sets the program ID and object type again, along with the properties that Add does not
        // take.
        return SetComponentAppProperties(spNew, pszProgId, pAction);
    }
    catch (const _com_error&)
    {
        return FALSE;
    }
}

BOOL SetComponentAppProperties(LcaComponentAppPtr pComponentApp, const char* pszProgId, const PlugInAction* pAction)
{
    // The properties are written one at a time, so a failure midway leaves the earlier ones set.
    try
    {
        ComCall(pComponentApp, &LcaComponentApp::put_ProgId, _bstr_t(pszProgId));
        ComCall(pComponentApp, &LcaComponentApp::put_ObjectType, static_cast<short>(pAction->objectType));
        ComCall(pComponentApp, &LcaComponentApp::put_Default, static_cast<short>(pAction->isDefault ? 1 : 0));
        ComCall(pComponentApp, &LcaComponentApp::put_Command, static_cast<long>(pAction->command));
        ComCall(pComponentApp, &LcaComponentApp::put_Description, _bstr_t(pAction->description));
        return TRUE;
    }
    catch (const _com_error&)
    {
        return FALSE;
    }
}

CString NewGuidString()
{
    GUID guid = {};
    if (FAILED(CoCreateGuid(&guid)))
        return CString();
    // The text form has 38 characters with its braces, 39 with the terminator, so 40 is enough.
    wchar_t szWide[40] = L"";
    char szText[40] = "";
    // The length -1 has the terminating zero converted as well, so szText is a complete string.
    if (!StringFromGUID2(guid, szWide, 40) ||
        !WideCharToMultiByte(CP_ACP, 0, szWide, -1, szText, sizeof szText, nullptr, nullptr))
        return CString();
    return szText;
}
