/*
 * Presents the automation class to COM and writes or removes its registry entries. Registration
 * runs the COM class step first and adds the plug-in key after it; removal deletes the program id
 * and class id keys with their sub-keys, then the plug-in key. A failed plug-in step is shown in a
 * message box as well as returned as FALSE.
 */
#include "CPluginFactory.h"

#include "afx/CWinApp.h"

#include "CPlugInRegistration.h"
#include "CPluginActions.h"
#include "CRegistry.h"
#include "CTandrelApp.h"
#include "TandrelRegistration.h"
#include "Tandrel_rc.h"

// {7A3D52C1-46B8-4F0E-9C27-5E81B0D4A602}
const CLSID CLSID_TandrelPlugin = { 0x7a3d52c1, 0x46b8, 0x4f0e, { 0x9c, 0x27, 0x5e, 0x81, 0xb0, 0xd4, 0xa6, 0x02 } };

namespace {

void ShowError(UINT nIdText)
{
    CString strText;
    AfxLoadString(nIdText, strText);
    ::MessageBoxA(nullptr, strText, AfxGetAppName(), MB_OK | MB_ICONERROR);
}

// Deletes a key of the local machine with its sub-keys, when it exists.
void DeleteMachineKey(const CString& strPath)
{
    CRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (registry.SetKey(strPath, FALSE))
        registry.DeleteKey();
}

} // namespace

// TRUE makes MFC run one application instance per object, which fits the single plug-in pointer
// kept by theApp.
CPluginFactory::CPluginFactory()
    : COleObjectFactory(CLSID_TandrelPlugin, RUNTIME_CLASS(CPluginActions), TRUE, g_RegistrationInfo[kRegProgId])
{
}

BOOL CPluginFactory::UpdateRegistryAll(BOOL bRegister)
{
    return g_pluginFactory.UpdateRegistry(bRegister);
}

BOOL CPluginFactory::UpdateRegistry(BOOL bRegister)
{
    const BOOL bClass = bRegister ? COleObjectFactory::UpdateRegistry() : COleObjectFactory::Unregister();
    // The plug-in key is left alone when the COM class step fails.
    if (!bClass)
        return FALSE;
    if (bRegister) {
        const char* const* r = g_RegistrationInfo;
        if (!CPlugInRegistration::Register(r[kRegKeyText], r[kRegProgId], r[kRegDescription], r[kRegLcaVersion],
                                           r[kRegManufacturer], r[kRegPlugInName], r[kRegScope])) {
            ShowError(IDS_REGISTER_FAILED);
            return FALSE;
        }
        return bClass;
    }
    DeleteMachineKey(CString("SOFTWARE\\classes\\") + m_strProgID);
    CString strClassId;
    if (GetClassIDString(strClassId))
        DeleteMachineKey(CString("SOFTWARE\\classes\\clsid\\") + strClassId);
    CPlugInRegistration registration;
    if (!registration.Unregister(g_RegistrationInfo[kRegKeyText])) {
        ShowError(IDS_UNREGISTER_FAILED);
        return FALSE;
    }
    return bClass;
}

bool CPluginFactory::GetClassIDString(CString& strClassId)
{
    strClassId.Empty();
    LPOLESTR pszText = nullptr;
    if (FAILED(::StringFromCLSID(m_clsid, &pszText)))
        return false;
    // The braced id has 38 characters, 39 with the terminator, so 64 bytes hold it. The length of
    // -1 below makes the conversion include the terminator.
    char szText[64] = {};
    const int n = ::WideCharToMultiByte(CP_ACP, 0, pszText, -1, szText, int(sizeof(szText)), nullptr, nullptr);
    ::CoTaskMemFree(pszText);
    // The text from StringFromCLSID is the caller's to free, so it is released before this test
    // and both outcomes are covered.
    if (n == 0)
        return false;
    strClassId = szText;
    return true;
}
