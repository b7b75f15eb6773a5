/*
 * Drives the windows of another process through window messages and injected input. List and tree
 * queries place a request structure in memory allocated inside the target process, send the
 * message with that remote address and read the answer back, because the control can only follow
 * pointers of its own process. Item rectangles are then mapped to screen coordinates, and Center
 * turns them into the points that the mouse functions take. The input functions return after fixed
 * pauses, not on proof of an effect, so a caller polls with WaitFor for the state it expects.
 */
#include "RemoteUi.h"

#include "InjectedMouseOnly.h"
#include "PlugInWindow.h"
#include "TestSupport.h"

#include <commctrl.h>

#include <cstring>
#include <initializer_list>

namespace remoteui {

namespace {

// A block of memory in another process, freed with the object.
class RemoteBlock
{
public:
    // The window only serves to find the process. If that cannot be opened or the allocation
    // fails, m_address stays null, which shows through Address().
    RemoteBlock(HWND hWnd, size_t size) : m_size(size)
    {
        DWORD pid = 0;
        GetWindowThreadProcessId(hWnd, &pid);
        m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (m_process)
            m_address = static_cast<char*>(VirtualAllocEx(m_process, nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    }
    ~RemoteBlock()
    {
        // The memory goes first, while the handle needed to free it is still open. MEM_RELEASE
        // requires a size of 0 and gives back the whole allocation.
        if (m_address)
            VirtualFreeEx(m_process, m_address, 0, MEM_RELEASE);
        if (m_process)
            CloseHandle(m_process);
    }
    // A copy would free the same remote memory and close the same handle a second time.
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    char* Address() const { return m_address; }
    // Offsets are bytes from the start of the block; the caller keeps offset plus size within what
    // it allocated.
    void Write(size_t offset, const void* data, size_t size) { WriteProcessMemory(m_process, m_address + offset, data, size, nullptr); }
    void Read(size_t offset, void* data, size_t size) const { ReadProcessMemory(m_process, m_address + offset, data, size, nullptr); }

private:
    HANDLE m_process = nullptr;
    char* m_address = nullptr;
    size_t m_size;
};

// In blocks that carry text, the item structure lies at 0 and its text at 512 to 767, so the
// structure must stay below 512 bytes and the block must hold at least 768.
const size_t kTextOffset = 512;
const int kTextMax = 256;

INPUT MouseInput(DWORD flags, POINT screen)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    // Absolute positions run from 0 to 65535 across the primary screen, and adding half the
    // divisor rounds to the nearest step. On a screen 1920 wide cx is 1919: x = 0 gives 0, x = 960
    // gives 32785 and x = 1919 gives 65535.
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int cx = GetSystemMetrics(SM_CXSCREEN) - 1;
        const int cy = GetSystemMetrics(SM_CYSCREEN) - 1;
        input.mi.dx = LONG((screen.x * 65535LL + cx / 2) / cx);
        input.mi.dy = LONG((screen.y * 65535LL + cy / 2) / cy);
    }
    return input;
}

// Without MOUSEEVENTF_ABSOLUTE in the flags the point is ignored, hence its default.
void SendMouse(DWORD flags, POINT screen = {0, 0})
{
    testsupport::InjectedMouseOnly::Ensure();
    INPUT input = MouseInput(flags, screen);
    SendInput(1, &input, sizeof(input));
}

// A button goes down or up at the point itself: a window that appeared under the display's pointer
// reports that older position to its program, which may move the cursor there meanwhile.
void ButtonAt(DWORD buttonFlags, POINT screen)
{
    SendMouse(buttonFlags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
}

} // namespace

bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs)
{
    // With 100 ms the condition is tested at 0 and 50 and once more after the loop, so even a
    // timeout of 0 tests it once. Only the sleeps are counted: a slow condition makes the wait
    // longer than timeoutMs.
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (condition())
            return true;
        Sleep(50);
    }
    return condition();
}

std::string WindowText(HWND hWnd)
{
    // Text beyond 511 characters is cut, and a failed call leaves the empty string.
    char text[512] = {};
    GetWindowTextA(hWnd, text, sizeof(text));
    return text;
}

HWND FindProcessWindow(DWORD pid, const char* caption, bool bHiddenToo)
{
    struct Search { DWORD pid; const char* caption; bool hidden; HWND found; } search = {pid, caption, bHiddenToo, nullptr};
    // A lambda used as a system callback cannot capture, so the criteria and the result travel
    // through the LPARAM. Returning FALSE ends the enumeration at the first match; the caption
    // must match exactly, including case.
    EnumWindows([](HWND h, LPARAM l) -> BOOL {
        Search* s = reinterpret_cast<Search*>(l);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == s->pid && (s->hidden || IsWindowVisible(h)) && WindowText(h) == s->caption) {
            s->found = h;
            return FALSE;
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {
// The first visible top-level window of the process with the class that `accept` takes.
HWND FindVisibleOfClass(DWORD pid, const char* className, const std::function<bool(HWND)>& accept)
{
    // Keeping a pointer to accept is enough because EnumWindows returns only after its last
    // callback. accept itself is asked last, for visible windows of the right process and class
    // only.
    struct Search { DWORD pid; const char* cls; const std::function<bool(HWND)>* accept; HWND found; } search = {
        pid, className, &accept, nullptr};
    EnumWindows([](HWND h, LPARAM l) -> BOOL {
        Search* s = reinterpret_cast<Search*>(l);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        char cls[64] = {};
        GetClassNameA(h, cls, sizeof(cls));
        if (owner != s->pid || !IsWindowVisible(h) || std::strcmp(cls, s->cls) != 0 || !(*s->accept)(h))
            return TRUE;
        s->found = h;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
}

std::string MessageBoxText(DWORD pid, HWND* pBox)
{
    // A message box has its text in the static control 0xFFFF.
    HWND hBox = FindVisibleOfClass(pid, "#32770", [](HWND h) { return GetDlgItem(h, 0xFFFF) != nullptr; });
    // Ordinary dialogs share the class #32770, so the presence of the text control is what singles
    // out a message box. Without one, *pBox becomes null and the text is empty.
    if (pBox)
        *pBox = hBox;
    return hBox ? WindowText(GetDlgItem(hBox, 0xFFFF)) : std::string();
}

std::vector<ListRow> ListRows(HWND hList)
{
    std::vector<ListRow> rows;
    RemoteBlock block(hList, 4096);
    // An empty result therefore means either a list without rows or a process whose memory could
    // not be allocated.
    if (!block.Address())
        return rows;
    const int count = int(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        ListRow row;
        for (int column = 0; column < 2; ++column) {
            LVITEMA item = {};
            // Image and lParam belong to the row as a whole, so they are requested with column 0
            // only.
            item.mask = LVIF_TEXT | (column == 0 ? LVIF_IMAGE | LVIF_PARAM : 0);
            item.iItem = i;
            item.iSubItem = column;
            // This address is valid only in the control's process; here the text must be fetched
            // through the block and never through pszText.
            item.pszText = block.Address() + kTextOffset;
            item.cchTextMax = kTextMax;
            // The control reads these bytes with its own layout of LVITEMA, so both programs need
            // the same pointer size.
            block.Write(0, &item, sizeof(item));
            SendMessageA(hList, LVM_GETITEMA, 0, LPARAM(block.Address()));
            block.Read(0, &item, sizeof(item));
            char text[kTextMax] = {};
            // Reading one byte less than the zeroed buffer holds keeps the text terminated.
            block.Read(kTextOffset, text, kTextMax - 1);
            if (column == 0) {
                row.text = text;
                row.image = item.iImage;
                row.data = item.lParam;
            } else {
                row.column1 = text;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> ListTexts(HWND hList)
{
    std::vector<std::string> texts;
    for (const ListRow& row : ListRows(hList))
        texts.push_back(row.text);
    return texts;
}

RECT ListRowScreenRect(HWND hList, int row)
{
    RECT r = {};
    // LVM_GETITEMRECT takes the wanted part of the row from the left member, so the rectangle has
    // to be written to the block before the message is sent.
    r.left = LVIR_LABEL;
    RemoteBlock block(hList, sizeof(r));
    block.Write(0, &r, sizeof(r));
    SendMessageA(hList, LVM_GETITEMRECT, WPARAM(row), LPARAM(block.Address()));
    block.Read(0, &r, sizeof(r));
    // A RECT is laid out as two POINTs, so a count of 2 maps both corners.
    MapWindowPoints(hList, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::vector<HTREEITEM> TreeChildren(HWND hTree, HTREEITEM hParent)
{
    std::vector<HTREEITEM> items;
    // The top level has its own query because TVI_ROOT is a special constant and not the handle of
    // an item. Only direct children are collected, in sibling order, whether or not the parent is
    // expanded.
    HTREEITEM h = hParent == TVI_ROOT ? HTREEITEM(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_ROOT, 0))
                                      : HTREEITEM(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(hParent)));
    for (; h; h = HTREEITEM(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(h))))
        items.push_back(h);
    return items;
}

namespace {
// The pszText of the returned item points into remote memory that is already freed on return;
// callers use the plain values and get the text through pText.
TVITEMA GetTreeItem(HWND hTree, HTREEITEM hItem, std::string* pText)
{
    RemoteBlock block(hTree, 4096);
    TVITEMA item = {};
    item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = block.Address() + kTextOffset;
    item.cchTextMax = kTextMax;
    block.Write(0, &item, sizeof(item));
    SendMessageA(hTree, TVM_GETITEMA, 0, LPARAM(block.Address()));
    block.Read(0, &item, sizeof(item));
    if (pText) {
        char text[kTextMax] = {};
        block.Read(kTextOffset, text, kTextMax - 1);
        *pText = text;
    }
    return item;
}
}

std::string TreeItemText(HWND hTree, HTREEITEM hItem)
{
    std::string text;
    GetTreeItem(hTree, hItem, &text);
    return text;
}

LPARAM TreeItemData(HWND hTree, HTREEITEM hItem) { return GetTreeItem(hTree, hItem, nullptr).lParam; }
// This is the control's own child flag, not a count, and can differ from what TreeChildren finds.
int TreeItemChildrenFlag(HWND hTree, HTREEITEM hItem) { return GetTreeItem(hTree, hItem, nullptr).cChildren; }

RECT TreeItemScreenRect(HWND hTree, HTREEITEM hItem)
{
    RECT r = {};
    RemoteBlock block(hTree, sizeof(r));
    block.Write(0, &r, sizeof(r));
    // TVM_GETITEMRECT expects the item handle in the first bytes of the same rectangle that it
    // fills, so the handle is laid over the start of the zeroed RECT. The TRUE below limits the
    // answer to the item's text, which puts its centre on the label.
    block.Write(0, &hItem, sizeof(hItem));
    if (!SendMessageA(hTree, TVM_GETITEMRECT, TRUE, LPARAM(block.Address())))
        return RECT{};
    block.Read(0, &r, sizeof(r));
    MapWindowPoints(hTree, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Compares the direct children only; among equal texts the first wins, and null means no match.
HTREEITEM TreeFind(HWND hTree, HTREEITEM hParent, const std::string& text)
{
    for (HTREEITEM h : TreeChildren(hTree, hParent))
        if (TreeItemText(hTree, h) == text)
            return h;
    return nullptr;
}

HWND FocusOf(HWND hWnd)
{
    // GetFocus would only see the calling thread's queue, so the other thread is asked by its id.
    // cbSize must be set or the call fails.
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(hWnd, nullptr), &info) ? info.hwndFocus : nullptr;
}

bool ClickTreeItem(HWND hTree, HTREEITEM hItem)
{
    // The item must be in view: otherwise its rectangle is empty and the click would land at (0,
    // 0).
    Click(Center(TreeItemScreenRect(hTree, hItem)));
    return WaitFor([&] {
        return HTREEITEM(SendMessageA(hTree, TVM_GETNEXTITEM, TVGN_CARET, 0)) == hItem && FocusOf(hTree) == hTree;
    });
}

std::vector<std::string> TreeTexts(HWND hTree, HTREEITEM hParent)
{
    std::vector<std::string> texts;
    for (HTREEITEM h : TreeChildren(hTree, hParent))
        texts.push_back(TreeItemText(hTree, h));
    return texts;
}

namespace {
// Each screen rectangle lies in the control's client area and shows more than one colour there:
// at least a few pixels differ from its top-left one, as a text's do from its background.
bool AreasDrawn(HWND hControl, const std::vector<RECT>& screenRects)
{
    const int kDrawnPixels = 8;
    RECT window = {}, client = {};
    int cx = 0, cy = 0;
    std::vector<DWORD> pixels;
    // An empty set counts as not drawn, so a list without rows is never reported as shown.
    if (screenRects.empty() || !GetWindowRect(hControl, &window) || !GetClientRect(hControl, &client) ||
        !plugwin::CaptureWindow(hControl, cx, cy, pixels))
        return false;
    MapWindowPoints(hControl, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (const RECT& r : screenRects) {
        if (r.left >= r.right || r.top >= r.bottom || r.left < client.left || r.top < client.top ||
            r.right > client.right || r.bottom > client.bottom)
            return false;
        // The captured pixels are indexed from the window's corner, borders included. With the
        // window at 100, a text starting at screen x 130 begins in column 30.
        const int left = r.left - window.left, top = r.top - window.top;
        const int right = r.right - window.left, bottom = r.bottom - window.top;
        if (right > cx || bottom > cy)
            return false;
        // The mask drops the top byte so that only the 24 colour bits are compared.
        const DWORD background = pixels[std::size_t(top) * std::size_t(cx) + std::size_t(left)] & 0xFFFFFF;
        int drawn = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                drawn += (pixels[std::size_t(y) * std::size_t(cx) + std::size_t(x)] & 0xFFFFFF) != background ? 1 : 0;
        if (drawn < kDrawnPixels)
            return false;
    }
    return true;
}
}

bool TreeItemsShown(HWND hTree, HTREEITEM hParent)
{
    const std::vector<HTREEITEM> children = TreeChildren(hTree, hParent);
    // Children exist in a collapsed item too, so the expanded state is checked separately.
    if (children.empty() || !(SendMessageA(hTree, TVM_GETITEMSTATE, WPARAM(hParent), TVIS_EXPANDED) & TVIS_EXPANDED))
        return false;
    UpdateWindow(hTree);
    std::vector<RECT> rects;
    for (HTREEITEM h : children)
        rects.push_back(TreeItemScreenRect(hTree, h));
    return AreasDrawn(hTree, rects);
}

bool ListRowsShown(HWND hList)
{
    UpdateWindow(hList);
    std::vector<RECT> rects;
    const int count = int(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        rects.push_back(ListRowScreenRect(hList, i));
    return AreasDrawn(hList, rects);
}

bool ReadRemote(DWORD pid, const void* address, void* buffer, size_t size)
{
    HANDLE process = OpenProcess(PROCESS_VM_READ, FALSE, pid);
    if (!process)
        return false;
    SIZE_T read = 0;
    const BOOL ok = ReadProcessMemory(process, address, buffer, size, &read);
    CloseHandle(process);
    // A partial read counts as failure, and the buffer must not be used then.
    return ok && read == size;
}

POINT Center(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void MoveMouse(POINT screen)
{
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    Sleep(30);
}

// Two calls at one point press about 160 ms apart, within the default double-click time of 500 ms,
// so a caller that means two single clicks must wait between them.
void Click(POINT screen)
{
    MoveMouse(screen);
    ButtonAt(MOUSEEVENTF_LEFTDOWN, screen);
    Sleep(30);
    ButtonAt(MOUSEEVENTF_LEFTUP, screen);
    Sleep(100);
}

void RightClick(POINT screen)
{
    MoveMouse(screen);
    ButtonAt(MOUSEEVENTF_RIGHTDOWN, screen);
    Sleep(30);
    ButtonAt(MOUSEEVENTF_RIGHTUP, screen);
    Sleep(200);
}

bool PopupMenuShown(DWORD pid)
{
    return FindVisibleOfClass(pid, "#32768", [](HWND) { return true; }) != nullptr;
}

void DoubleClick(POINT screen)
{
    MoveMouse(screen);
    // The four presses go in one batch: a busy machine may hold this program longer between two
    // calls than the double-click time, and two single clicks would be all that arrives.
    const DWORD presses[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    INPUT inputs[4] = {};
    for (int i = 0; i < 4; ++i)
        inputs[i] = MouseInput(presses[i] | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, screen);
    SendInput(4, inputs, sizeof(INPUT));
    Sleep(200);
}

void Drag(POINT from, POINT to, const std::function<void()>& beforeRelease)
{
    MoveMouse(from);
    ButtonAt(MOUSEEVENTF_LEFTDOWN, from);
    Sleep(100);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps short drags moving and ends exactly on the target:
        // from 100 to 220 gives 110, 120 and so on up to 220.
        POINT p = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        MoveMouse(p);
        Sleep(40);
    }
    Sleep(200);
    if (beforeRelease)
        beforeRelease();
    ButtonAt(MOUSEEVENTF_LEFTUP, to);
    Sleep(300);
}

namespace {
// Presses the keys in order and releases them in the reverse order.
void PressKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        inputs.push_back(input);
    }
    // For {VK_MENU, 'X'} the batch is Menu down, X down, X up, Menu up, so the modifier is held
    // around the whole key press.
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--it;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    Sleep(150);
}
}

// The key goes to whichever window has the focus, so the caller sets that first.
void PressKey(WORD vk)
{
    PressKeys({vk});
}

void PressKeyWith(WORD modifier, WORD vk)
{
    PressKeys({modifier, vk});
}

void WaitUntilIdle(HWND hWnd)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid)) {
        ::WaitForInputIdle(process, 15000);
        CloseHandle(process);
    }
}

void ClickButton(HWND hDialog, int id)
{
    // The press goes to the window at the point: wait until that is the button, shown and uncovered,
    // and until its program has taken what came before.
    HWND hButton = GetDlgItem(hDialog, id);
    RECT r = {};
    // The rectangle is read anew at each poll, so the click uses the button's latest position. The
    // result of the wait is not checked: after the timeout the click is still made.
    WaitFor([&] {
        GetWindowRect(hButton, &r);
        return WindowFromPoint(Center(r)) == hButton;
    });
    WaitUntilIdle(hButton);
    Click(Center(r));
}

bool SaveScreenPng(HWND hWnd, const std::string& unixPath)
{
    RECT r = {};
    GetWindowRect(hWnd, &r);
    char geometry[64];
    // A window from (100, 50) to (740, 530) gives 640x480+100+50.
    wsprintfA(geometry, "%dx%d+%d+%d", int(r.right - r.left), int(r.bottom - r.top), int(r.left), int(r.top));
    // ImageMagick on the X display reads what is really on the screen, drag images included. It runs
    // outside Wine, where start.exe cannot wait for it: the picture is there once the file ends with
    // the PNG end chunk, and an older one goes first.
    std::string dosPath = "Z:" + unixPath;
    for (char& c : dosPath)
        c = c == '/' ? '\\' : c;
    DeleteFileA(dosPath.c_str());
    // A leftover file would already satisfy the end check below and pass for the new picture.
    if (testsupport::FileExists(dosPath))
        return false;
    std::string line = "start.exe /unix /usr/bin/import -window root -crop " + std::string(geometry) + " +repage \"" + unixPath + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    testsupport::StartedProgram grab;
    if (!grab.Start(line, si, FALSE, CREATE_NO_WINDOW))
        return false;
    grab.WaitForEnd(30000);
    // The zero bytes are the chunk's length, which would end a C string early; the comparison
    // therefore passes the length 12 explicitly.
    static const char kEnd[] = "\0\0\0\0IEND\xAE\x42\x60\x82";
    return WaitFor([&] {
        const std::string bytes = testsupport::ReadFile(dosPath);
        return bytes.size() > 12 && bytes.compare(bytes.size() - 12, 12, kEnd, 12) == 0;
    }, 30000);
}

} // namespace remoteui
