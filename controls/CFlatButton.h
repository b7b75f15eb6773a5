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

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    DECLARE_MESSAGE_MAP()
};

// Switches a subclassed button to owner drawing.
void MakeOwnerDrawn(CButton& button);
