// CFlatCheckBox: an owner-drawn check box in the flat grey style; the owner reads and writes m_bChecked.
#pragma once

#include "afx/CButton.h"

class CFlatCheckBox : public CButton
{
public:
    CFlatCheckBox();
    ~CFlatCheckBox() override;

    void SetText(CString strText) { m_strText = strText; }
    CString GetText() const { return m_strText; }

    CString m_strText;
    CBrush m_brFace;
    CPen m_penShadow;
    CPen m_penLight;
    CPen m_penFocus;
    CPen m_penTick;
    BOOL m_bChecked = FALSE;

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Toggles the state; the parent receives the notification too.
    BOOL OnClicked();
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
