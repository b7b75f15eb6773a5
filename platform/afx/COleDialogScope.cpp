/*
 * Lets a dialog template hold controls named by class id. The scope's constructor reads the
 * template and registers a window class for each such name; when the system then creates the
 * dialog's children, SiteWndProc makes the control, gives it the design that FindDesign looks up
 * through the thread's current scope, and keeps the site as a window property. The scope must
 * therefore live until the dialog's windows are created, while the sites live on until their own
 * windows go.
 */
#include "afx/COleDialogScope.h"

#include "afx/CControlSite.h"

#include <memory>
#include <string>

namespace {

const char kSiteProp[] = "OmbrelAfxDialogSite";
const WORD kDlgInitType = 240;

// Innermost scope of this thread; m_pOuter links the outer ones, so a dialog created while another
// is being made finds its own template.
thread_local COleDialogScope* t_pScope = nullptr;

LRESULT CALLBACK SiteWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CControlSite* pSite = COleDialogScope::SiteOf(hWnd);
    LRESULT lResult = 0;
    if (pSite && pSite->ForwardMouse(message, wParam, lParam, &lResult))
        return lResult;
    switch (message) {
    case WM_CREATE: {
        char name[64] = {};
        ::GetClassNameA(hWnd, name, int(sizeof name));
        wchar_t wide[64] = {};
        ::MultiByteToWideChar(CP_ACP, 0, name, -1, wide, 64);
        CLSID clsid;
        const UINT nID = UINT(::GetDlgCtrlID(hWnd));
        UINT nDesign = 0;
        const char* pDesign = COleDialogScope::FindDesign(nID, &nDesign);
        auto site = std::make_unique<CControlSite>(hWnd, nID);
        // A control that cannot be made leaves an empty site: the dialog still opens.
        if (FAILED(::CLSIDFromString(wide, &clsid)) || FAILED(site->CreateControl(clsid, pDesign, nDesign))) {
            ::OutputDebugStringA((std::string("Dialog control ") + name + " could not be created\n").c_str());
            // No property has been set, so SiteOf returns null for this window, and the unique_ptr
            // deletes the site.
            return 0;
        }
        ::SetPropA(hWnd, kSiteProp, site.release());
        return 0;
    }
    case WM_SIZE:
        if (pSite)
            pSite->OnSiteSize();
        break;
    case WM_ERASEBKGND:
        if (pSite)
            return 1;
        break;
    case WM_DESTROY:
        ::RemovePropA(hWnd, kSiteProp);
        // The property is gone by now, so SiteOf cannot return the site while it is being deleted.
        delete pSite;
        break;
    default:
        break;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// A name or ordinal of a template (sz_Or_Ord): its text, or empty for an ordinal.
const WORD* ReadSzOrOrd(const WORD* p, std::wstring* pText)
{
    // An ordinal is 0xFFFF plus one word; a lone 0 word is an empty name and ends at p + 1 below.
    if (*p == 0xFFFF)
        return p + 2;
    const WORD* start = p;
    while (*p)
        ++p;
    if (pText)
        pText->assign(reinterpret_cast<const wchar_t*>(start), std::size_t(p - start));
    return p + 1;
}

const WORD* AlignDword(const WORD* p, const void* base)
{
    const auto offset = reinterpret_cast<const BYTE*>(p) - static_cast<const BYTE*>(base);
    // Counts from the start of the resource: offset 22 becomes 24, and 24 stays 24.
    return reinterpret_cast<const WORD*>(static_cast<const BYTE*>(base) + ((offset + 3) & ~3));
}

} // namespace

COleDialogScope::COleDialogScope(HINSTANCE hInst, LPCSTR lpszTemplateName)
    : m_hInst(hInst), m_lpszTemplateName(lpszTemplateName), m_pOuter(t_pScope)
{
    t_pScope = this;
    RegisterSiteClasses();
}

COleDialogScope::~COleDialogScope()
{
    // Scopes must end in the reverse order of their start, as local objects do.
    t_pScope = m_pOuter;
}

CControlSite* COleDialogScope::SiteOf(HWND hWnd)
{
    return static_cast<CControlSite*>(::GetPropA(hWnd, kSiteProp));
}

void COleDialogScope::RegisterSiteClasses()
{
    HRSRC hRes = ::FindResourceA(m_hInst, m_lpszTemplateName, MAKEINTRESOURCEA(5));
    HGLOBAL hData = hRes ? ::LoadResource(m_hInst, hRes) : nullptr;
    const WORD* base = hData ? static_cast<const WORD*>(::LockResource(hData)) : nullptr;
    if (!base)
        return;
    const WORD* end = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(base) + ::SizeofResource(m_hInst, hRes));
    // An extended template starts with the words 1 and 0xFFFF; its fixed header takes 13 words, a
    // plain one 9, with style and control count at different places.
    const bool ex = base[0] == 1 && base[1] == 0xFFFF;
    const WORD* p = base;
    DWORD style;
    WORD count;
    if (ex) {
        style = *reinterpret_cast<const DWORD*>(p + 6);
        count = p[8];
        p += 13;
    } else {
        style = *reinterpret_cast<const DWORD*>(p);
        count = p[4];
        p += 9;
    }
    // Menu, window class and title, in this order.
    p = ReadSzOrOrd(p, nullptr);
    p = ReadSzOrOrd(p, nullptr);
    p = ReadSzOrOrd(p, nullptr);
    if (style & DS_SETFONT) {
        // Extended templates store point size, weight and italic with charset (3 words) before the
        // face name, plain ones only the size.
        p += ex ? 3 : 1;
        p = ReadSzOrOrd(p, nullptr);
    }
    for (WORD i = 0; i < count && p < end; ++i) {
        p = AlignDword(p, base);
        p += ex ? 12 : 9;
        std::wstring className;
        p = ReadSzOrOrd(p, &className);
        p = ReadSzOrOrd(p, nullptr);
        if (p >= end)
            break;
        const WORD extra = *p++;
        p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + extra);
        // Ordinals come back empty and ordinary class names do not start with a brace, so neither
        // gets a site class.
        if (className.empty() || className[0] != L'{' || className.size() > 60)
            continue;
        char name[64] = {};
        ::WideCharToMultiByte(CP_ACP, 0, className.c_str(), -1, name, int(sizeof name), nullptr, nullptr);
        // A name already registered for this module keeps its first class; the repeated
        // registration just fails.
        WNDCLASSA wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = SiteWndProc;
        wc.hInstance = m_hInst;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    }
}

const char* COleDialogScope::FindDesign(UINT nID, UINT* pnSize)
{
    *pnSize = 0;
    const COleDialogScope* pScope = t_pScope;
    if (!pScope)
        return nullptr;
    HRSRC hRes = ::FindResourceA(pScope->m_hInst, pScope->m_lpszTemplateName, MAKEINTRESOURCEA(kDlgInitType));
    HGLOBAL hData = hRes ? ::LoadResource(pScope->m_hInst, hRes) : nullptr;
    const BYTE* p = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    if (!p)
        return nullptr;
    const BYTE* end = p + ::SizeofResource(pScope->m_hInst, hRes);
    while (p + 2 <= end) {
        // For the bytes 05 04 'a' 'b' 00 the id is 0x0405 (1029), the size is 2 without the
        // terminator, and the next entry starts 5 bytes on.
        const WORD id = WORD(p[0] | (p[1] << 8));
        if (id == 0)
            break;
        const char* text = reinterpret_cast<const char*>(p + 2);
        const BYTE* q = p + 2;
        while (q < end && *q)
            ++q;
        if (id == nID) {
            *pnSize = UINT(q - (p + 2));
            // Points into the resource itself: nothing is copied, and the caller must not free it.
            return text;
        }
        p = q + 1;
    }
    return nullptr;
}
