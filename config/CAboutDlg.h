// CAboutDlg: the about box: the product picture with the program's version and its web address.
#pragma once

#include "AboutDlg_rc.h"
#include "CDib.h"
#include "CFlatButton.h"
#include "CLabelCtrl.h"

#include "afx/CDialog.h"

#include <functional>

class CAboutDlg : public CDialog
{
public:
    enum { IDD = IDD_ABOUTBOX };

    explicit CAboutDlg(CWnd* pParent = nullptr);
    ~CAboutDlg() override;

    // Whether the text is a web address (http or https) that may be handed to the shell.
    static BOOL IsWebAddress(LPCSTR lpszText);

    CLabelCtrl m_lblWebLink;
    CLabelCtrl m_lblVersion;
    CFlatButton m_btnOK;
    CDib m_dib;
    HBITMAP m_hBitmap = nullptr;
    // The picture file, looked for in the current folder, then the program's (tests name a missing one).
    LPCSTR m_pszPicture = "omb_splash.bmp";
    // Opens a web address; the shell's "open" unless replaced (tests watch it here).
    std::function<void(LPCSTR)> m_fnOpenLink;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void PostNcDestroy() override;
    void OnWebLink();
    DECLARE_MESSAGE_MAP()
};
