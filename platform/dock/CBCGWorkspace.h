// CBCGWorkspace: the application's side of the kit: the registry section below the application's
// key where the kit keeps its state, the managers' set-up and the kit's global clean-up.
#pragma once

#include "afx/CString.h"

#include <windows.h>

class CBCGWorkspace
{
public:
    CBCGWorkspace() = default;
    virtual ~CBCGWorkspace() = default;

    // The section below the application's registry key (CWinApp::SetRegistryKey) for the kit's state.
    void SetRegistryBase(LPCSTR lpszSectionName = nullptr);
    const CString& GetRegistryBase() const { return m_strRegSection; }

    // The kit's managers: nothing of them is needed beyond their set-up here.
    BOOL InitMouseManager() { return TRUE; }
    BOOL InitContextMenuManager() { return TRUE; }
    BOOL InitKeyboardManager() { return TRUE; }

    // Placement of a frame, kept under the section as values named after the frame.
    BOOL StoreWindowPlacement(LPCSTR lpszFrame, const WINDOWPLACEMENT& placement);
    BOOL LoadWindowPlacement(LPCSTR lpszFrame, WINDOWPLACEMENT& placement);

    // Hooks around loading and saving the state; empty by default.
    virtual void PreLoadState() {}
    virtual void LoadCustomState() {}
    virtual void SaveCustomState() {}

    // The workspace of the running application, when the application is one.
    static CBCGWorkspace* GetWorkspace();

private:
    CString m_strRegSection = "Settings";
};

// Releases what the kit holds for the whole process (its brushes, fonts and registered classes).
void BCGCBCleanUp();
