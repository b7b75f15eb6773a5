// CSplashWnd: the splash screen's window: the product picture with the program's version over it.
// It closes itself once the application's main window exists and its time is up, or on a key or
// mouse press.
#pragma once

#include "CDib.h"
#include "CEditableFont.h"

#include "afx/CWnd.h"

class CSplashWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplashWnd)
public:
    CSplashWnd();
    ~CSplashWnd() override;

    // A visible tool window at (0,0) of the picture's size, centred by its creation; takes the picture.
    virtual BOOL CreateFromBitmap(HBITMAP hBitmap, int nTimeout);
    // The same with a bitmap of the program's resources; FALSE when it cannot be loaded.
    virtual BOOL CreateFromResource(UINT nResourceId, int nTimeout);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The time-out step shared with the about box: closes the window when the application's main
    // window exists, else asks again in 100 ms.
    static void CloseOnceMainWindowExists(CWnd& wnd);

    CDib m_dib;
    // Display time in ms; -1 for none.
    int m_nTimeout = -1;
    CEditableFont m_font;

protected:
    int OnCreate(LPCREATESTRUCTA lpCreateStruct);
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    void OnDestroy();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};

// The product version of the running program in the text-table form "version_info".
CString VersionInfoText();
