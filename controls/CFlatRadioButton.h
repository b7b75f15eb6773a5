// CFlatRadioButton: an owner-drawn radio button in the flat style; checking one unchecks its group.
#pragma once

#include "afx/CButton.h"

class CFlatRadioButton : public CButton
{
public:
    CFlatRadioButton();
    ~CFlatRadioButton() override;

    void SetText(CString strText) { m_strText = strText; }
    CString GetText() const { return m_strText; }
    BOOL GetCheck() const { return m_bChecked; }
    void SetCheck(BOOL bCheck);

    BOOL m_bChecked = FALSE;
    CString m_strText;
    CBrush m_brFace;
    CBrush m_brDot;
    CPen m_penShadow;
    CPen m_penLight;
    CPen m_penFocus;

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    BOOL OnClicked();
    void UncheckGroup();
    DECLARE_MESSAGE_MAP()
};
