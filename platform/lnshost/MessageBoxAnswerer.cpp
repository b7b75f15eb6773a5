#include "MessageBoxAnswerer.h"

#include <cstdio>
#include <string>
#include <utility>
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

// The controls of a dialog, as far as they make it a message box: one text, icons, and buttons
// that give an answer (IDOK to IDCONTINUE); any other control makes it some other dialog.
struct BoxControls
{
    int texts = 0;
    int others = 0;
    std::string text;
};

BOOL CALLBACK VisitChild(HWND child, LPARAM context)
{
    BoxControls* controls = reinterpret_cast<BoxControls*>(context);
    const std::string className = ClassOf(child);
    const int id = GetDlgCtrlID(child);
    if (className == "Static" && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
        return TRUE;
    if (className == "Static") {
        controls->texts += 1;
        controls->text = TextOf(child);
    } else if (className != "Button" || id < IDOK || id > IDCONTINUE) {
        controls->others += 1;
    }
    return TRUE;
}

struct Boxes
{
    DWORD process;
    std::vector<std::pair<HWND, std::string>> found;    // box and its text
};

BOOL CALLBACK VisitTopLevel(HWND window, LPARAM context)
{
    Boxes* boxes = reinterpret_cast<Boxes*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != boxes->process || !IsWindowVisible(window) || ClassOf(window) != "#32770")
        return TRUE;
    BoxControls controls;
    EnumChildWindows(window, VisitChild, reinterpret_cast<LPARAM>(&controls));
    if (controls.texts == 1 && controls.others == 0)
        boxes->found.push_back({window, controls.text});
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
    std::set<HWND> seen;
    for (const auto& [box, text] : boxes.found) {
        seen.insert(box);
        if (!m_answered.count(box)) {
            std::printf("messagebox %s: %s\n", TextOf(box).c_str(), text.c_str());
            std::fflush(stdout);
        }
        PostMessageA(box, WM_COMMAND, GetDlgItem(box, IDOK) ? IDOK : IDCANCEL, 0);
    }
    m_answered = seen;
}

} // namespace lnshost
