// CEditableFont: a font that keeps its LOGFONT and a text colour, recreated whenever a property changes.
#pragma once

#include "afx/CGdiObject.h"
#include "afx/CString.h"

#include <commdlg.h>

class CDC;
class CWnd;

class CEditableFont : public CFont
{
public:
    CEditableFont();
    explicit CEditableFont(CString strFaceName);
    explicit CEditableFont(const LOGFONTA* pLogFont);
    explicit CEditableFont(HFONT hFont);
    ~CEditableFont() override;

    BOOL SetBold(BOOL bBold);
    COLORREF SetFontColor(COLORREF crColor);
    COLORREF GetFontColor() const { return m_crColor; }
    void SetDC(HDC hDC) { m_hDC = hDC; }

    LONG SetHeight(LONG nHeight);
    LONG SetCharHeight(LONG nHeight);
    LONG SetWidth(LONG nWidth);
    LONG SetEscapement(LONG nEscapement);
    LONG SetOrientation(LONG nOrientation);
    LONG SetWeight(LONG nWeight);
    BYTE SetItalic(BYTE bItalic);
    BYTE SetUnderline(BYTE bUnderline);
    BYTE SetStrikeOut(BYTE bStrikeOut);
    BYTE SetCharSet(BYTE nCharSet);
    BYTE SetOutPrecision(BYTE nOutPrecision);
    BYTE SetClipPrecision(BYTE nClipPrecision);
    BYTE SetQuality(BYTE nQuality);
    BYTE SetPitchAndFamily(BYTE nPitchAndFamily);
    // Keeps at most 31 characters; returns the face name now stored.
    CString SetFaceName(LPCSTR lpszFaceName);
    // Returns the previous face name.
    CString SetFaceName(CString strFaceName);
    void SetLogFont(const LOGFONTA* pLogFont);

    LONG GetHeight() const { return m_lf.lfHeight; }
    LONG GetWidth() const { return m_lf.lfWidth; }
    LONG GetEscapement() const { return m_lf.lfEscapement; }
    LONG GetOrientation() const { return m_lf.lfOrientation; }
    LONG GetWeight() const { return m_lf.lfWeight; }
    BYTE GetCharSet() const { return m_lf.lfCharSet; }
    BYTE GetOutPrecision() const { return m_lf.lfOutPrecision; }
    BYTE GetClipPrecision() const { return m_lf.lfClipPrecision; }
    BYTE GetQuality() const { return m_lf.lfQuality; }
    BYTE GetPitchAndFamily() const { return m_lf.lfPitchAndFamily; }
    CString GetFaceName() const { return m_lf.lfFaceName; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_MEDIUM; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }

    // The whole font as one line of text, and back.
    CString ContractFont() const;
    void ExtractFont(CString strText);

    // The common font dialog, started from pFont's description (this font's when NULL).
    BOOL ChooseFont(CFont* pFont, CDC* pPrinterDC, CWnd* pParent);

    LOGFONTA m_lf = {};
    COLORREF m_crColor = 0;
    HDC m_hDC = nullptr;

private:
    void Recreate();
    template <class T> T Exchange(T& field, T value)
    {
        const T previous = field;
        field = value;
        Recreate();
        return previous;
    }
};
