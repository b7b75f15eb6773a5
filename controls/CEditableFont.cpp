/*
 * Keeps a LOGFONT and a text colour beside a GDI font so that single attributes can be changed. A
 * GDI font cannot be altered in place, so a change to m_lf takes effect when Recreate builds a new
 * font from it. The colour is not part of LOGFONT and is held separately. ContractFont and
 * ExtractFont turn both into one comma-separated text and back, and ChooseFont lets the user edit
 * them in the common dialog.
 */
#include "CEditableFont.h"

#include "afx/CDC.h"
#include "afx/CWnd.h"

#include <commdlg.h>

#include <cstdlib>

namespace {

LOGFONTA DefaultLogFont()
{
    LOGFONTA lf = {};
    // A negative height asks for a character height of 12 units; a positive one would mean the
    // cell height including internal leading.
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    lstrcpynA(lf.lfFaceName, "Times New Roman", LF_FACESIZE);
    return lf;
}

// The text up to the first comma, removed from the rest; without a comma an empty field and the rest unchanged.
CString NextField(CString& rest)
{
    const int comma = rest.Find(',');
    if (comma < 0)
        return CString();
    CString field = rest.Left(comma);
    rest = rest.Mid(comma + 1);
    return field;
}

} // namespace

CEditableFont::CEditableFont() : m_lf(DefaultLogFont())
{
    Recreate();
}

CEditableFont::CEditableFont(CString strFaceName) : m_lf(DefaultLogFont())
{
    lstrcpynA(m_lf.lfFaceName, strFaceName, LF_FACESIZE);
    Recreate();
}

CEditableFont::CEditableFont(const LOGFONTA* pLogFont) : m_lf(*pLogFont)
{
    Recreate();
}

// Here the flow is reversed: the existing font is attached and m_lf is read from it, so no new
// font is created.
CEditableFont::CEditableFont(HFONT hFont)
{
    Attach(hFont);
    GetLogFont(&m_lf);
}

CEditableFont::~CEditableFont()
{
    DeleteObject();
}

void CEditableFont::Recreate()
{
    // The old font has to go first, as the object holds one handle at a time.
    DeleteObject();
    CreateFontIndirect(&m_lf);
}

BOOL CEditableFont::SetBold(BOOL bBold)
{
    // The result tests the weight returned by SetWeight against 500, so 600 counts as bold and 400
    // does not.
    return SetWeight(bBold ? FW_BOLD : FW_NORMAL) >= FW_MEDIUM;
}

COLORREF CEditableFont::SetFontColor(COLORREF crColor)
{
    const COLORREF previous = m_crColor;
    m_crColor = crColor;
    // With a DC attached, the new colour applies at once; otherwise it is only remembered.
    if (m_hDC)
        ::SetTextColor(m_hDC, crColor);
    return previous;
}

LONG CEditableFont::SetHeight(LONG nHeight) { return Exchange(m_lf.lfHeight, nHeight); }
// Positive heights are negated to mean character height: 12 becomes -12, while -12 and 0 pass
// unchanged.
LONG CEditableFont::SetCharHeight(LONG nHeight) { return Exchange(m_lf.lfHeight, nHeight > 0 ? -nHeight : nHeight); }
LONG CEditableFont::SetWidth(LONG nWidth) { return Exchange(m_lf.lfWidth, nWidth); }
LONG CEditableFont::SetEscapement(LONG nEscapement) { return Exchange(m_lf.lfEscapement, nEscapement); }
LONG CEditableFont::SetOrientation(LONG nOrientation) { return Exchange(m_lf.lfOrientation, nOrientation); }
LONG CEditableFont::SetWeight(LONG nWeight) { return Exchange(m_lf.lfWeight, nWeight); }
BYTE CEditableFont::SetItalic(BYTE bItalic) { return Exchange(m_lf.lfItalic, bItalic); }
BYTE CEditableFont::SetUnderline(BYTE bUnderline) { return Exchange(m_lf.lfUnderline, bUnderline); }
BYTE CEditableFont::SetStrikeOut(BYTE bStrikeOut) { return Exchange(m_lf.lfStrikeOut, bStrikeOut); }
BYTE CEditableFont::SetCharSet(BYTE nCharSet) { return Exchange(m_lf.lfCharSet, nCharSet); }
BYTE CEditableFont::SetOutPrecision(BYTE nOutPrecision) { return Exchange(m_lf.lfOutPrecision, nOutPrecision); }
BYTE CEditableFont::SetClipPrecision(BYTE nClipPrecision) { return Exchange(m_lf.lfClipPrecision, nClipPrecision); }
BYTE CEditableFont::SetQuality(BYTE nQuality) { return Exchange(m_lf.lfQuality, nQuality); }
BYTE CEditableFont::SetPitchAndFamily(BYTE nPitchAndFamily) { return Exchange(m_lf.lfPitchAndFamily, nPitchAndFamily); }

CString CEditableFont::SetFaceName(LPCSTR lpszFaceName)
{
    // A null name becomes an empty one, and longer names are cut to 31 characters plus the
    // terminator.
    lstrcpynA(m_lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    Recreate();
    // This overload returns the name now stored, the CString overload the one stored before.
    return m_lf.lfFaceName;
}

CString CEditableFont::SetFaceName(CString strFaceName)
{
    const CString previous = m_lf.lfFaceName;
    // GetString selects the LPCSTR overload; passing the CString itself would call this method
    // again without end.
    SetFaceName(strFaceName.GetString());
    return previous;
}

void CEditableFont::SetLogFont(const LOGFONTA* pLogFont)
{
    m_lf = *pLogFont;
    Recreate();
}

CString CEditableFont::ContractFont() const
{
    CString strFont, strColor;
    // The order of the fields must match ExtractFont. The default font gives
    // "-12,0,0,0,400,0,0,0,0,0,0,2,18,Times New Roman", followed by a comma and the colour as a
    // decimal number.
    strFont.Format("%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%i,%s", int(m_lf.lfHeight), int(m_lf.lfWidth),
                   int(m_lf.lfEscapement), int(m_lf.lfOrientation), int(m_lf.lfWeight), m_lf.lfItalic, m_lf.lfUnderline,
                   m_lf.lfStrikeOut, m_lf.lfCharSet, m_lf.lfOutPrecision, m_lf.lfClipPrecision, m_lf.lfQuality,
                   m_lf.lfPitchAndFamily, m_lf.lfFaceName);
    strColor.Format("%u", unsigned(m_crColor));
    return strFont + "," + strColor;
}

// Reads the fields in the order ContractFont writes them. The face name must not contain a comma,
// since the name ends at the next one and the remainder is taken as the colour. Once the commas
// run out, the fields still to be read become 0 or empty: "-20,0" sets the height to -20 and
// everything else to 0.
void CEditableFont::ExtractFont(CString strText)
{
    LONG* const longs[] = {&m_lf.lfHeight, &m_lf.lfWidth, &m_lf.lfEscapement, &m_lf.lfOrientation, &m_lf.lfWeight};
    BYTE* const bytes[] = {&m_lf.lfItalic,        &m_lf.lfUnderline,    &m_lf.lfStrikeOut,
                           &m_lf.lfCharSet,       &m_lf.lfOutPrecision, &m_lf.lfClipPrecision,
                           &m_lf.lfQuality,       &m_lf.lfPitchAndFamily};
    for (LONG* pField : longs)
        *pField = LONG(std::atol(NextField(strText)));
    for (BYTE* pField : bytes)
        *pField = BYTE(std::atoi(NextField(strText)));
    lstrcpynA(m_lf.lfFaceName, NextField(strText), LF_FACESIZE);
    Recreate();
    // After fourteen fields have been removed, only the colour is left in the text.
    m_crColor = COLORREF(std::atol(strText));
}

BOOL CEditableFont::ChooseFont(CFont* pFont, CDC* pPrinterDC, CWnd* pParent)
{
    // The dialog edits a copy, so cancelling leaves this font unchanged. A given pFont supplies
    // only the starting values; the choice is stored in this object.
    LOGFONTA lf = m_lf;
    if (pFont)
        pFont->GetLogFont(&lf);
    CHOOSEFONTA cf = {};
    cf.lStructSize = sizeof(cf);
    cf.hwndOwner = pParent ? pParent->m_hWnd : nullptr;
    cf.hDC = pPrinterDC ? pPrinterDC->m_hDC : nullptr;
    cf.lpLogFont = &lf;
    // CF_INITTOLOGFONTSTRUCT preselects the values in lf, and CF_EFFECTS adds the colour choice
    // that comes back in rgbColors.
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = m_crColor;
    if (!::ChooseFontA(&cf))
        return FALSE;
    SetLogFont(&lf);
    SetFontColor(cf.rgbColors);
    return TRUE;
}
