// CDialog: a dialog box from a .rc template, modal or modeless.
#pragma once

#include "afx/CDataExchange.h"
#include "afx/CWnd.h"

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_pParentWnd(pParentWnd), m_lpszTemplateName(MAKEINTRESOURCEA(nIDTemplate)) {}

    // Modeless: the window stays until DestroyWindow.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Modal: runs until EndDialog; the owner is disabled meanwhile. Returns the EndDialog result, -1 on failure.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CWnd* m_pParentWnd = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Creates the template's window as a child or pop-up of hWndParent, this object taking its messages.
    BOOL CreateFromTemplate(LPCSTR lpszTemplateName, HWND hWndParent);
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }
    DECLARE_MESSAGE_MAP()

    LPCSTR m_lpszTemplateName = nullptr;

private:
    // Makes the focused push button the default one, or with the focus elsewhere the dialog's own.
    void MoveDefaultToFocus();
    // A mnemonic (Alt+letter, or a letter the focused control does not take) that several controls
    // share: the focus moves on to the next of them. FALSE for the dialog manager to handle the key.
    BOOL FocusSharedMnemonic(const MSG* pMsg);

    bool m_bModal = false;
    bool m_bEnded = false;
    int m_nModalResult = -1;
};
