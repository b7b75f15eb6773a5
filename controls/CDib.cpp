/*
 * Loads or takes over a bitmap, derives a palette from its colour table and draws it through that
 * palette. Both Load overloads end in Attach, which fills m_bm and builds m_pal. Draw selects and
 * realizes the palette, then hands over to plain GDI or to DrawDib, whose handle is opened on
 * first use and kept until DeleteObject. DeleteObject releases all three resources and can be
 * called again, since it resets what it frees.
 */
#include "CDib.h"

#include "FlatDraw.h"

#include <vector>

const CRuntimeClass CDib::classCDib = {"CDib", nullptr, nullptr};

CDib::CDib() = default;

CDib::~CDib()
{
    DeleteObject();
}

BOOL CDib::DeleteObject()
{
    m_pal.DeleteObject();
    if (m_hDrawDib) {
        ::DrawDibClose(m_hDrawDib);
        m_hDrawDib = nullptr;
    }
    m_bm = BITMAP{};
    return CBitmap::DeleteObject();
}

BOOL CDib::Attach(HBITMAP hBitmap)
{
    // A failed LoadImage arrives here as a null handle, which is why the Load overloads pass their
    // result on unchecked.
    if (!hBitmap || !CBitmap::Attach(hBitmap))
        return FALSE;
    if (!GetBitmap(&m_bm))
        return FALSE;
    return CreatePalette(&m_pal);
}

BOOL CDib::Load(LPCSTR lpszFileName)
{
    // The DIB section flag keeps the colour table and pixel memory accessible, which CreatePalette
    // and DrawWithDrawDib depend on.
    HANDLE h = ::LoadImageA(nullptr, lpszFileName, IMAGE_BITMAP, 0, 0,
                            LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE);
    return Attach(static_cast<HBITMAP>(h));
}

BOOL CDib::Load(HINSTANCE hInstance, LPCSTR lpszResourceName)
{
    HANDLE h = ::LoadImageA(hInstance, lpszResourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE);
    return Attach(static_cast<HBITMAP>(h));
}

CSize CDib::GetSize(CBitmap* pBitmap) const
{
    BITMAP bm = {};
    if (!pBitmap || !pBitmap->GetBitmap(&bm))
        return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

BOOL CDib::CreatePalette(CPalette* pPalette)
{
    if (!pPalette || !m_hObject)
        return FALSE;
    pPalette->DeleteObject();
    RGBQUAD table[256];
    UINT n = 0;
    {
        HDC hScreen = ::GetDC(nullptr);
        UniqueDC memDC(::CreateCompatibleDC(hScreen));
        ::ReleaseDC(nullptr, hScreen);
        if (!memDC)
            return FALSE;
        // GetDIBColorTable reads from the DIB section selected into a DC, so the bitmap is
        // selected into a temporary one.
        CSelectScope bitmap(memDC.get(), m_hObject);
        n = ::GetDIBColorTable(memDC.get(), 0, 256, table);
    }
    // Bitmaps without a colour table, such as 24-bit ones, get a halftone palette instead.
    if (n == 0) {
        HDC hScreen = ::GetDC(nullptr);
        const BOOL bResult = pPalette->CreateHalftonePalette(hScreen);
        ::ReleaseDC(nullptr, hScreen);
        return bResult;
    }
    // LOGPALETTE already contains one entry, so the buffer has room for one more than n.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * n);
    LOGPALETTE* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = WORD(n);
    // The fields are copied one by one because RGBQUAD stores blue first and PALETTEENTRY red
    // first.
    for (UINT i = 0; i < n; ++i)
        pLog->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
    return pPalette->CreatePalette(pLog);
}

BOOL CDib::DrawBitmap(CDC* pDC, CBitmap* pBitmap, CRect* pDest, CRect* pSrc)
{
    if (!pDC || !pBitmap || !pBitmap->m_hObject)
        return FALSE;
    const CSize size = GetSize(pBitmap);
    const CRect whole(0, 0, size.cx, size.cy);
    const CRect src = pSrc ? *pSrc : whole;
    // Without a destination the source rectangle is used, offset included: a source starting at
    // (10, 10) is drawn at (10, 10).
    const CRect dest = pDest ? *pDest : src;
    UniqueDC memDC(::CreateCompatibleDC(pDC->m_hDC));
    if (!memDC)
        return FALSE;
    CSelectScope bitmap(memDC.get(), pBitmap->m_hObject);
    if (dest.Width() == src.Width() && dest.Height() == src.Height())
        return ::BitBlt(pDC->m_hDC, dest.left, dest.top, dest.Width(), dest.Height(), memDC.get(), src.left, src.top, SRCCOPY);
    // COLORONCOLOR drops surplus rows and columns instead of combining their pixels. The mode
    // belongs to the caller's DC, so it is put back afterwards.
    const int nOldMode = ::SetStretchBltMode(pDC->m_hDC, COLORONCOLOR);
    const BOOL bResult = ::StretchBlt(pDC->m_hDC, dest.left, dest.top, dest.Width(), dest.Height(), memDC.get(), src.left,
                                      src.top, src.Width(), src.Height(), SRCCOPY);
    ::SetStretchBltMode(pDC->m_hDC, nOldMode);
    return bResult;
}

BOOL CDib::DrawWithDrawDib(CDC* pDC, CRect* pDest, CRect* pSrc, BOOL bForeground)
{
    DIBSECTION ds = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; a device-dependent bitmap returns
    // a smaller size and is refused.
    if (::GetObjectA(m_hObject, sizeof(ds), &ds) != sizeof(ds))
        return FALSE;
    if (!m_hDrawDib)
        m_hDrawDib = ::DrawDibOpen();
    if (!m_hDrawDib)
        return FALSE;
    // A width and height of -1 tell DrawDib to use the bitmap's own size.
    const CRect whole(0, 0, -1, -1);
    const CRect dest = pDest ? *pDest : pSrc ? *pSrc : whole;
    const CRect src = pSrc ? *pSrc : pDest ? *pDest : whole;
    // The colour table follows the header in the form DrawDib expects.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    BITMAPINFOHEADER* pHeader = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    *pHeader = ds.dsBmih;
    // Only depths up to 8 bits have a colour table to pass; it is written directly behind the
    // header.
    if (ds.dsBmih.biBitCount <= 8) {
        HDC hScreen = ::GetDC(nullptr);
        UniqueDC memDC(::CreateCompatibleDC(hScreen));
        ::ReleaseDC(nullptr, hScreen);
        CSelectScope bitmap(memDC.get(), m_hObject);
        pHeader->biClrUsed = ::GetDIBColorTable(memDC.get(), 0, 256, reinterpret_cast<RGBQUAD*>(pHeader + 1));
    }
    return ::DrawDibDraw(m_hDrawDib, pDC->m_hDC, dest.left, dest.top, dest.Width(), dest.Height(), pHeader,
                         ds.dsBm.bmBits, src.left, src.top, src.Width(), src.Height(),
                         bForeground ? 0 : DDF_BACKGROUNDPAL);
}

BOOL CDib::Draw(CDC* pDC, CRect* pDest, CRect* pSrc, BOOL bUseDrawDib, CPalette* pPalette, BOOL bForeground)
{
    if (!m_hObject || !pDC)
        return FALSE;
    // A palette given by the caller takes precedence over the bitmap's own.
    CPalette* pUse = pPalette ? pPalette : &m_pal;
    HPALETTE hOld = nullptr;
    if (pUse->m_hObject) {
        // The last argument asks for background mode, hence the negation. Realizing must come
        // before drawing so that the colours map to the selected palette.
        hOld = ::SelectPalette(pDC->m_hDC, static_cast<HPALETTE>(pUse->m_hObject), !bForeground);
        ::RealizePalette(pDC->m_hDC);
    }
    const BOOL bResult = bUseDrawDib ? DrawWithDrawDib(pDC, pDest, pSrc, bForeground) : DrawBitmap(pDC, this, pDest, pSrc);
    // hOld stays null when no palette was selected, and then there is nothing to restore.
    if (hOld)
        ::SelectPalette(pDC->m_hDC, hOld, TRUE);
    return bResult;
}
