#include "MessageBoxAnswerer.h"

#include <cstdio>
#include <string>
#include <vector>

namespace lnshost {

namespace {

std::string ClassOf(HWND window)
{
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window)
{
    char text[4096] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

struct Boxes
{
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM context)
{
    Boxes* boxes = reinterpret_cast<Boxes*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == boxes->process && IsWindowVisible(window) && ClassOf(window) == "#32770")
        boxes->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK VisitChild(HWND child, LPARAM context)
{
    std::string* text = reinterpret_cast<std::string*>(context);
    LONG style = GetWindowLongA(child, GWL_STYLE);
    if (text->empty() && ClassOf(child) == "Static" && (style & SS_TYPEMASK) != SS_ICON)
        *text = TextOf(child);
    return TRUE;
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(DWORD process) : m_process(process), m_thread(&MessageBoxAnswerer::Watch, this) {}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    m_stop = true;
    m_thread.join();
}

void MessageBoxAnswerer::Watch()
{
    while (!m_stop) {
        AnswerAll();
        Sleep(50);
    }
    AnswerAll();
}

void MessageBoxAnswerer::AnswerAll()
{
    Boxes boxes{m_process, {}};
    EnumWindows(VisitTopLevel, reinterpret_cast<LPARAM>(&boxes));
    // A box is printed once and pressed at every look until it is gone (a press that comes before the
    // box is ready is lost).
    std::set<HWND> seen(boxes.found.begin(), boxes.found.end());
    for (HWND box : boxes.found) {
        if (!m_answered.count(box)) {
            std::string text;
            EnumChildWindows(box, VisitChild, reinterpret_cast<LPARAM>(&text));
            std::printf("messagebox %s: %s\n", TextOf(box).c_str(), text.c_str());
            std::fflush(stdout);
        }
        PostMessageA(box, WM_COMMAND, GetDlgItem(box, IDOK) ? IDOK : IDCANCEL, 0);
    }
    m_answered = seen;
}

} // namespace lnshost
