// CTextProgressCtrl: a progress bar that writes a caption across itself.
#pragma once

#include "afx/CProgressCtrl.h"

class CTextProgressCtrl : public CProgressCtrl
{
public:
    CTextProgressCtrl();
    ~CTextProgressCtrl() override;

    // Only stores the caption; nothing is invalidated, so the new text appears at the next
    // repaint, which the caller has to request if it is wanted at once.
    void SetText(CString strText) { m_strText = strText; }
    CString GetText() const { return m_strText; }

    CString m_strText;
    CBrush m_brBar;
    CBrush m_brBackground;
    CPen m_penShadow;
    CPen m_penWhite;

protected:
    void OnPaint();
    void OnSetFocus(CWnd* pOldWnd);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    void DrawCaption(HDC hDC, const RECT& rcBar, COLORREF crText);
};
