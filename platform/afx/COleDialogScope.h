// COleDialogScope: controls that a dialog template names by class id (a CONTROL entry whose window
// class is "{...}"). While a template is created inside the scope, each such class is a site
// window that creates the control, hands it the stored design of the template's DLGINIT resource
// (entries: control id, design text, "\0"; the resource ends with 0) and holds it until the window goes.
#pragma once

#include <windows.h>

class CControlSite;

class COleDialogScope
{
public:
    COleDialogScope(HINSTANCE hInst, LPCSTR lpszTemplateName);
    ~COleDialogScope();
    COleDialogScope(const COleDialogScope&) = delete;
    COleDialogScope& operator=(const COleDialogScope&) = delete;

    // The stored design of control nID in the template being created; nullptr when it has none.
    static const char* FindDesign(UINT nID, UINT* pnSize);
    // The control site held by a site window of a dialog template, or nullptr.
    static CControlSite* SiteOf(HWND hWnd);

private:
    void RegisterSiteClasses();

    HINSTANCE m_hInst;
    LPCSTR m_lpszTemplateName;
    COleDialogScope* m_pOuter;
};
