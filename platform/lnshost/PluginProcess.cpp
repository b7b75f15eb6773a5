/*
 * Identifies the process that a COM activation started by comparing the processes of the server's
 * program before and after it. The constructor takes the first list, so it must run before the
 * object is created, and Find must run after. Find stores the ID that MainWindow filters by and
 * the handle that WaitForExit uses; when nothing new was found, these two return null and 0. The
 * handle stays open until destruction, so the exit code can still be read once the process has
 * ended.
 */
#include "PluginProcess.h"

#include <objbase.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cctype>

namespace lnshost {

namespace {

// The inner cast matters: tolower is undefined for negative values, which a signed char above 127
// would give.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// The file name of the program in a LocalServer32 command line ("\"C:\\x\\P.exe\" /Automation").
std::string ProgramName(const std::string& commandLine)
{
    // A quoted path ends at the second quote. An unquoted one is cut after ".exe", so "C:\My
    // Dir\P.exe /Automation" keeps its space and ends up as "p.exe"; without ".exe" the first
    // space ends it.
    std::string path = commandLine;
    if (!path.empty() && path[0] == '"')
        path = path.substr(1, path.find('"', 1) - 1);
    else
        path = path.substr(0, Lower(path).find(".exe") == std::string::npos ? path.find(' ') : Lower(path).find(".exe") + 4);
    std::string::size_type slash = path.find_last_of("\\/");
    return Lower(slash == std::string::npos ? path : path.substr(slash + 1));
}

struct WindowSearch
{
    DWORD process;
    HWND withMenu;
    HWND visible;
};

// Owned windows and those of class "#32770", the system's dialog class, are passed over, so a
// message box is not taken for the main window. Enumeration runs to the end because a later window
// with a menu beats an earlier visible one.
BOOL CALLBACK VisitWindow(HWND window, LPARAM context)
{
    WindowSearch* search = reinterpret_cast<WindowSearch*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (process != search->process || GetWindow(window, GW_OWNER) || std::string(className) == "#32770")
        return TRUE;
    if (!search->withMenu && GetMenu(window))
        search->withMenu = window;
    if (!search->visible && IsWindowVisible(window))
        search->visible = window;
    return TRUE;
}

} // namespace

PluginProcess::PluginProcess(const CLSID& clsid)
{
    LPOLESTR text = nullptr;
    if (SUCCEEDED(StringFromCLSID(clsid, &text))) {
        char clsidText[64] = {};
        WideCharToMultiByte(CP_ACP, 0, text, -1, clsidText, sizeof clsidText, nullptr, nullptr);
        CoTaskMemFree(text);
        char value[MAX_PATH * 2] = {};
        LONG size = sizeof value;
        if (RegQueryValueA(HKEY_CLASSES_ROOT, (std::string("CLSID\\") + clsidText + "\\LocalServer32").c_str(), value, &size) == ERROR_SUCCESS)
            m_program = ProgramName(value);
    }
    // Has to follow the registry lookup, since Running filters by m_program. If the lookup failed,
    // the name is empty and no process matches.
    m_before = Running();
}

PluginProcess::~PluginProcess()
{
    if (m_handle)
        CloseHandle(m_handle);
}

std::set<DWORD> PluginProcess::Running() const
{
    std::set<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32 entry{};
    // Process32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        if (!m_program.empty() && Lower(entry.szExeFile) == m_program)
            ids.insert(entry.th32ProcessID);
    CloseHandle(snapshot);
    return ids;
}

DWORD PluginProcess::Find()
{
    // The set is ordered, so the lowest of several new IDs wins. If a process that was already
    // running serves the object, nothing is new and the ID stays 0.
    for (DWORD id : Running())
        if (!m_before.count(id)) {
            m_id = id;
            // SYNCHRONIZE is needed for the wait, the query right for the exit code.
            m_handle = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
            break;
        }
    return m_id;
}

HWND PluginProcess::MainWindow() const
{
    WindowSearch search{m_id, nullptr, nullptr};
    if (m_id)
        EnumWindows(VisitWindow, reinterpret_cast<LPARAM>(&search));
    return search.withMenu ? search.withMenu : search.visible;
}

DWORD PluginProcess::WaitForExit() const
{
    DWORD code = 0;
    if (m_handle && WaitForSingleObject(m_handle, INFINITE) == WAIT_OBJECT_0)
        GetExitCodeProcess(m_handle, &code);
    return code;
}

} // namespace lnshost
