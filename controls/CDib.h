// CDib: a bitmap that keeps its dimensions and a palette made from its colour table, drawn palette-aware.
#pragma once

#include "afx/CDC.h"
#include "afx/CObject.h"

#include <vfw.h>

class CDib : public CBitmap
{
public:
    static const CRuntimeClass classCDib;
    const CRuntimeClass* GetRuntimeClass() const { return &classCDib; }

    CDib();
    ~CDib() override;

    // Frees the palette, the DrawDib handle and the bitmap.
    BOOL DeleteObject();
    // Takes over the bitmap and builds its palette.
    BOOL Attach(HBITMAP hBitmap);
    BOOL Load(LPCSTR lpszFileName);
    BOOL Load(HINSTANCE hInstance, LPCSTR lpszResourceName);
    CSize GetSize(CBitmap* pBitmap) const;
    BOOL CreatePalette(CPalette* pPalette);
    BOOL DrawBitmap(CDC* pDC, CBitmap* pBitmap, CRect* pDest, CRect* pSrc);
    BOOL Draw(CDC* pDC, CRect* pDest, CRect* pSrc, BOOL bUseDrawDib, CPalette* pPalette, BOOL bForeground);

    BITMAP m_bm = {};
    CPalette m_pal;
    HDRAWDIB m_hDrawDib = nullptr;

private:
    BOOL DrawWithDrawDib(CDC* pDC, CRect* pDest, CRect* pSrc, BOOL bForeground);
};
