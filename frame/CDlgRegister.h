// CDlgRegister: a small dialog that registers or deregisters the plug-in's LNS registry key.
#pragma once

#include "CFlatButton.h"
#include "DlgRegister_rc.h"

#include "afx/CDialog.h"

class CDlgRegister : public CDialog
{
public:
    explicit CDlgRegister(CWnd* pParent = nullptr);
    ~CDlgRegister() override;

    enum { IDD = IDD_REGISTER };

    // Registers and logs as the Register button does, without a message box.
    BOOL RegisterSilently();

    CFlatButton m_btnExit;
    CFlatButton m_btnRegister;
    CFlatButton m_btnDeregister;
    CString m_strKey;
    CString m_strProgId;
    CString m_strDescription;
    CString m_strLcaVersion;
    CString m_strManufacturerName;
    CString m_strName;
    CString m_strScope;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnRegister();
    void OnDeregister();
    DECLARE_MESSAGE_MAP()

    // Writes the key with the seven texts and logs the outcome.
    BOOL Register();
};
