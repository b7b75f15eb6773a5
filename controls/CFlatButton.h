// CFlatButton: an owner-drawn push button in the flat grey style, with a caption of its own.
#pragma once

#include "afx/CButton.h"

class CFlatButton : public CButton
{
public:
    CFlatButton();
    ~CFlatButton() override;

    void SetText(CString strText) { m_strText = strText; }
    CString GetText() const { return m_strText; }

    CString m_strText;
    CBrush m_brPressed;
    CBrush m_brFace;
    CPen m_penShadow;
    CPen m_penLight;
    CPen m_penFocus;
    // The dialog's default push button (BS_DEFPUSHBUTTON as the dialog manager sets it).
    BOOL m_bDefault = FALSE;

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    UINT OnGetDlgCode();
    LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Switches a subclassed button to owner drawing.
void MakeOwnerDrawn(CButton& button);
