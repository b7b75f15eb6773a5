/*
 * Shows the version and a web link over a picture that sets the size of the box. OnInitDialog
 * loads the picture and attaches it to m_dib; from then on OnPaint and OnEraseBkgnd both look at
 * m_dib to choose between the picture and the plain dialog background. A click on the link reaches
 * m_fnOpenLink only after IsWebAddress has accepted the text.
 */
#include "CAboutDlg.h"

#include "CAppStrings.h"
#include "CSplashWnd.h"
#include "PictureFile.h"

#include <shellapi.h>

#include <cstring>

namespace {

const COLORREF kLabelBk = RGB(255, 255, 255);
const COLORREF kLabelText = RGB(0, 0, 220);
const COLORREF kLinkHover = RGB(255, 0, 0);
const UINT kHandCursor = 150;
const int kFontHeight = 18;

void ShellOpen(LPCSTR lpszAddress)
{
    ::ShellExecuteA(nullptr, "open", lpszAddress, nullptr, nullptr, SW_SHOWNORMAL);
}

// Characters a web address may hold as it is (RFC 3986, no blanks, quotes or controls).
bool IsAddressChar(unsigned char c)
{
    if (c <= 0x20 || c >= 0x7F)
        return false;
    // strchr would also find the terminating zero, but the test above has already turned a zero
    // byte away.
    return std::strchr("\"<>\\^`{|}", c) == nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_STN_CLICKED(IDC_ABOUT_WEB_LINK, OnWebLink)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD, pParent), m_fnOpenLink(ShellOpen)
{
}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::IsWebAddress(LPCSTR lpszText)
{
    if (!lpszText)
        return FALSE;
    size_t nScheme = 0;
    if (_strnicmp(lpszText, "http://", 7) == 0)
        nScheme = 7;
    else if (_strnicmp(lpszText, "https://", 8) == 0)
        nScheme = 8;
    else
        return FALSE;
    const size_t nLength = std::strlen(lpszText);
    if (nLength == nScheme)
        return FALSE;
    for (size_t i = 0; i < nLength; ++i) {
        if (!IsAddressChar(static_cast<unsigned char>(lpszText[i])))
            return FALSE;
    }
    return TRUE;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABOUT_WEB_LINK, m_lblWebLink);
    DDX_Control(pDX, IDC_ABOUT_VERSION, m_lblVersion);
    DDX_Control(pDX, IDOK, m_btnOK);
}

BOOL CAboutDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which binds the label and button members; their setters
    // below need that.
    CDialog::OnInitDialog();

    m_hBitmap = static_cast<HBITMAP>(
        LoadPictureFile(m_pszPicture, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // Without a picture the box keeps its template size.
    if (m_hBitmap) {
        m_dib.Attach(m_hBitmap);
        SetWindowPos(nullptr, 0, 0, m_dib.m_bm.bmWidth, m_dib.m_bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    }

    m_btnOK.SetText(g_AppStrings.m_strOk);

    m_lblVersion.SetText(VersionInfoText());
    m_lblVersion.SetBkColor(kLabelBk).SetTextColor(kLabelText).SetFontSize(kFontHeight);

    // The click opens the text through OnWebLink, and only a web address.
    m_lblWebLink.SetText(g_AppStrings.m_strWebLink);
    m_lblWebLink.SetBkColor(kLabelBk).SetTextColor(kLabelText);
    m_lblWebLink.SetLinkCursor(kHandCursor);
    m_lblWebLink.SetFontSize(kFontHeight);
    m_lblWebLink.SetHighlightColor(kLinkHover).SetHoverHighlight(TRUE);
    m_lblWebLink.SetFontUnderline(TRUE);

    UpdateData(FALSE);
    return TRUE;
}

void CAboutDlg::OnWebLink()
{
    const CString strText = m_lblWebLink.GetText();
    // An empty std::function would throw when called, hence the second test.
    if (IsWebAddress(strText) && m_fnOpenLink)
        m_fnOpenLink(strText);
}

void CAboutDlg::OnPaint()
{
    // Constructed before any return, because it validates the window; otherwise WM_PAINT would
    // keep coming.
    CPaintDC dc(this);
    if (!m_dib.m_hObject)
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(&dc))
        return;
    // The palette is realized before the copy so that a palette display maps the picture's
    // colours.
    dc.SelectPalette(&m_dib.m_pal, FALSE);
    dc.RealizePalette();
    memDC.SelectObject(&m_dib);
    dc.BitBlt(0, 0, m_dib.m_bm.bmWidth, m_dib.m_bm.bmHeight, &memDC, 0, 0, SRCCOPY);
}

BOOL CAboutDlg::OnEraseBkgnd(CDC* pDC)
{
    // The picture covers the whole box; without it the dialog's own background shows.
    if (m_dib.m_hObject)
        return TRUE;
    return CDialog::OnEraseBkgnd(pDC);
}

void CAboutDlg::OnDestroy()
{
    CDialog::OnDestroy();
    // The picture belongs to the bitmap object since it was attached: released once, with the palette.
    m_dib.DeleteObject();
    m_hBitmap = nullptr;
}

void CAboutDlg::OnTimer(UINT_PTR nIDEvent)
{
    // Passes this box on at each tick, whatever the timer's id.
    CSplashWnd::CloseOnceMainWindowExists(*this);
}

// Deletes nothing: the object outlives its window and stays with its creator.
void CAboutDlg::PostNcDestroy()
{
}
