/*
 * Moves GDI handles in and out of their wrappers and holds the few creations and queries that are
 * kept out of the class definitions.
 */
#include "afx/CGdiObject.h"

#include "afx/CWinApp.h"

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle, as from a failed creation, leaves the object held so far in place.
    if (!hObject)
        return FALSE;
    DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detached first, so the wrapper is empty even if the system refuses the deletion.
    BOOL ok = ::DeleteObject(Detach());
    return ok;
}

BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, HDC hDC)
{
    HDC hScreen = hDC ? hDC : ::GetDC(nullptr);
    LOGFONTA lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    // 90 (9 points) at 96 dots per inch gives 90 * 96 / 720 = 12; the minus sign asks for
    // character height rather than cell height.
    lf.lfHeight = -MulDiv(nPointSize, ::GetDeviceCaps(hScreen, LOGPIXELSY), 720);
    lstrcpynA(lf.lfFaceName, lpszFaceName ? lpszFaceName : "", LF_FACESIZE);
    if (!hDC)
        ::ReleaseDC(nullptr, hScreen);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource)));
}

int CPalette::GetEntryCount() const
{
    WORD n = 0;
    return GetObject(sizeof(n), &n) ? int(n) : 0;
}
