// Closes every message box a process shows, printing "messagebox CAPTION: TEXT" for each; the
// process's other dialogs are left alone.
#pragma once

#include <windows.h>

#include <atomic>
#include <set>
#include <thread>

namespace lnshost {

class MessageBoxAnswerer
{
public:
    explicit MessageBoxAnswerer(DWORD process);
    ~MessageBoxAnswerer();                 // one last look, then stops
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

private:
    void Watch();
    void AnswerAll();

    DWORD m_process;
    std::set<HWND> m_answered;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace lnshost
