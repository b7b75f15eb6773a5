// The process of an out-of-process automation server: found as the process of the server's program
// that was not running before the object was created; its windows.
#pragma once

#include <windows.h>

#include <set>
#include <string>

namespace lnshost {

class PluginProcess
{
public:
    // Reads the program of the class's LocalServer32 and notes the processes running it now.
    explicit PluginProcess(const CLSID& clsid);
    ~PluginProcess();
    PluginProcess(const PluginProcess&) = delete;
    PluginProcess& operator=(const PluginProcess&) = delete;

    // After the object was created: the new process of that program (0 when none is found).
    DWORD Find();
    DWORD Id() const { return m_id; }
    // The plug-in's main window: its top-level window with a menu, else its first visible one.
    HWND MainWindow() const;
    // Waits until the process has ended; its exit code (0 without a process).
    DWORD WaitForExit() const;

private:
    std::set<DWORD> Running() const;

    std::string m_program;      // file name, lower case
    std::set<DWORD> m_before;
    DWORD m_id = 0;
    HANDLE m_handle = nullptr;
};

} // namespace lnshost
