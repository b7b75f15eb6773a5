// CControlToolTip: a small popup that shows a text beside its owner control while the pointer rests on it.
#pragma once

#include "afx/CWnd.h"

class CControlToolTip : public CWnd
{
public:
    CControlToolTip();
    ~CControlToolTip() override;

    BOOL Create(CWnd* pOwner);
    BOOL Destroy();
    void SetText(LPCSTR lpszText);
    void SetPosition(int nPosition);
    void SetNeedsButton(BOOL bNeedsButton) { m_bNeedsButton = bNeedsButton; }
    void SetButton(BOOL bLeftButton) { m_bLeftButton = bLeftButton; }
    void SetBkColor(BOOL bCustom, COLORREF crBk);
    void SetTextColor(COLORREF crText);
    const CString& GetText() const { return m_strText; }

    CWnd* m_pOwner = nullptr;
    CString m_strText;
    RECT m_rcText = {};
    int m_nPosition = 0;
    COLORREF m_crText;
    COLORREF m_crBk;
    BOOL m_bCustomColors = FALSE;
    BOOL m_bNeedsButton = TRUE;
    BOOL m_bLeftButton = TRUE;

protected:
    void OnTimer(UINT_PTR nIDEvent);
    void OnPaint();
    // Moves the tip beside its owner and shows it; an empty text hides it.
    void Place();
    SIZE MeasureText(HDC hDC) const;
    DECLARE_MESSAGE_MAP()
};

// The window class of the tip.
extern const char kControlToolTipClass[];
