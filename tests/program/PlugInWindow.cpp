/*
 * Finds a process's main frame by its process id, walks down its child windows to the tab windows,
 * and drives those with window messages, so it works from another process. Showing a page selects
 * the main tab, then a chart tab if the page has one, then redraws. Pictures are copied from the
 * screen rather than from the window, so the frame must be visible and uncovered when one is
 * taken.
 */
#include "PlugInWindow.h"

#include <tlhelp32.h>

#include <cstdio>

namespace plugwin {

// The first four pages share main tab 0 and differ in the chart tab; -1 leaves the chart tabs
// alone.
const Page kPages[6] = {
    {"1-heating-cooling", 0, 0},     {"2-switching-difference", 0, 1}, {"3-setpoint-correction", 0, 2},
    {"4-outside-temperature", 0, 3}, {"5-fan-control", 1, -1},         {"6-configuration", 2, -1},
};

std::vector<DWORD> ProcessesNamed(const char* pszExeName)
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    // Process32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
        if (lstrcmpiA(entry.szExeFile, pszExeName) == 0)
            ids.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

HWND MainFrameOf(DWORD pid)
{
    struct Search { DWORD pid; HWND found; } search = {pid, nullptr};
    EnumWindows([](HWND h, LPARAM l) -> BOOL {
        Search* s = reinterpret_cast<Search*>(l);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        // The menu tells the frame from the process's other visible top-level windows, such as
        // message boxes. Returning FALSE ends the enumeration at the first match.
        if (owner == s->pid && IsWindowVisible(h) && GetMenu(h)) {
            s->found = h;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForMainFrame(DWORD pid, DWORD timeoutMs)
{
    // The look comes before the time check, so a timeout of 0 still looks once. With 120 it looks
    // at 0, 50, 100 and 150 ms, then gives up. Only the sleeps are counted.
    for (DWORD waited = 0;; waited += 50) {
        if (HWND h = MainFrameOf(pid))
            return h;
        if (waited >= timeoutMs)
            return nullptr;
        Sleep(50);
    }
}

HWND MainTabs(HWND hFrame)
{
    HWND hView = GetDlgItem(hFrame, 0xE900);
    return hView ? GetDlgItem(hView, 1) : nullptr;
}

HWND ChartTabs(HWND hFrame)
{
    HWND hMain = MainTabs(hFrame);
    HWND hFirst = hMain ? GetWindow(hMain, GW_CHILD) : nullptr;
    // The pages in z-order: the first created is the last child.
    for (HWND h = hFirst; h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (HWND hTabs = GetDlgItem(h, 1))
            return hTabs;
    }
    return nullptr;
}

HWND ActivePage(HWND hTabs)
{
    for (HWND h = GetWindow(hTabs, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsWindowVisible(h))
            return h;
    }
    return nullptr;
}

void SelectTab(HWND hTabs, bool bStripAtBottom, int n)
{
    RECT r;
    GetClientRect(hTabs, &r);
    // Near the left end of the strip: the first tab.
    const int y = bStripAtBottom ? r.bottom - 9 : 9;
    SendMessageA(hTabs, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(16, y));
    SendMessageA(hTabs, WM_LBUTTONUP, 0, MAKELPARAM(16, y));
    // Starting from the first tab makes the result independent of the tab that was active before:
    // n = 2 always means two steps right.
    for (int i = 0; i < n; ++i) {
        SendMessageA(hTabs, WM_KEYDOWN, VK_RIGHT, 1);
        // In a key-up message bits 30 and 31 are set, for the key having been down and now being
        // released; the low word is the repeat count 1.
        SendMessageA(hTabs, WM_KEYUP, VK_RIGHT, 0xC0000001);
    }
}

void ShowPage(HWND hFrame, const Page& page)
{
    // SendMessage returns after the window has handled the message, so the main page is switched
    // before the chart tabs are looked up and clicked.
    SelectTab(MainTabs(hFrame), false, page.nMainTab);
    if (page.nChartTab >= 0)
        SelectTab(ChartTabs(hFrame), true, page.nChartTab);
    RedrawWindow(hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
}

bool CaptureWindow(HWND hWnd, int& cx, int& cy, std::vector<DWORD>& pixels)
{
    RECT r;
    if (!GetWindowRect(hWnd, &r))
        return false;
    cx = r.right - r.left;
    cy = r.bottom - r.top;
    if (cx <= 0 || cy <= 0)
        return false;
    HDC hScreen = GetDC(nullptr);
    HDC hMem = CreateCompatibleDC(hScreen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = cx;
    // A negative height makes the bitmap top-down, so row 0 of the copied pixels is the window's
    // top row.
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HGDIOBJ hOld = SelectObject(hMem, hBitmap);
    BitBlt(hMem, 0, 0, cx, cy, hScreen, r.left, r.top, SRCCOPY);
    SelectObject(hMem, hOld);
    // GDI may batch drawing calls; the flush completes the BitBlt before the bitmap's memory is
    // read directly.
    GdiFlush();
    const DWORD* p = static_cast<const DWORD*>(pBits);
    // The memory belongs to the bitmap, so the pixels are copied out before DeleteObject.
    pixels.assign(p, p + std::size_t(cx) * std::size_t(cy));
    DeleteObject(hBitmap);
    DeleteDC(hMem);
    ReleaseDC(nullptr, hScreen);
    return true;
}

bool SaveWindowPicture(HWND hWnd, const std::string& path)
{
    int cx = 0, cy = 0;
    std::vector<DWORD> pixels;
    if (!CaptureWindow(hWnd, cx, cy, pixels))
        return false;
    // 24-bit rows, bottom row first.
    const DWORD stride = DWORD((cx * 3 + 3) & ~3);
    std::vector<BYTE> rows(std::size_t(stride) * std::size_t(cy));
    for (int y = 0; y < cy; ++y) {
        BYTE* pRow = &rows[std::size_t(cy - 1 - y) * stride];
        for (int x = 0; x < cx; ++x) {
            const DWORD v = pixels[std::size_t(y) * std::size_t(cx) + std::size_t(x)];
            // The low byte of 0x00RRGGBB is blue, so this writes blue, green, red, the order a
            // 24-bit BMP stores.
            pRow[x * 3] = BYTE(v);
            pRow[x * 3 + 1] = BYTE(v >> 8);
            pRow[x * 3 + 2] = BYTE(v >> 16);
        }
    }
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof(bih);
    bih.biWidth = cx;
    bih.biHeight = cy;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    BITMAPFILEHEADER fh = {};
    // Stored low byte first, this is "BM", the signature of a BMP file.
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(fh) + sizeof(bih);
    fh.bfSize = fh.bfOffBits + DWORD(rows.size());
    bool ok = false;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        // A short write of either header or of the rows makes the result false, as does a file
        // that cannot be opened.
        ok = std::fwrite(&fh, sizeof(fh), 1, f) == 1 && std::fwrite(&bih, sizeof(bih), 1, f) == 1 &&
             std::fwrite(rows.data(), rows.size(), 1, f) == 1;
        std::fclose(f);
    }
    return ok;
}

} // namespace plugwin
