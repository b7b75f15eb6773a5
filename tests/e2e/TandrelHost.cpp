/*
 * Runs lnshost.exe from the test's folder with its output going to a temporary file, and finds the
 * Tandrel process that appears after the start. The ids of Tandrel processes already running are
 * taken before lnshost starts, so an id missing from that list counts as the new plug-in.
 * WaitForPlugin stores this id, and the destructor needs it to end a plug-in left running.
 */
#include "TandrelHost.h"

#include "TestSupport.h"


#include <algorithm>

namespace tandreltest {

DWORD RunToEnd(const std::string& commandLine, DWORD timeoutMs)
{
    return testsupport::RunProgram(commandLine, nullptr, timeoutMs);
}

std::vector<DWORD> TandrelProcesses()
{
    return testsupport::ProcessIdsNamed("Tandrel.exe");
}

HostRun::HostRun(const std::string& args)
    : m_before(TandrelProcesses())
{
    char temp[MAX_PATH] = {}, file[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    GetTempFileNameA(temp, "lnh", 0, file);
    m_outputFile = file;
    // TRUE makes the file handle inheritable; without it the started program could not write
    // through the handle passed in si.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    HANDLE out = CreateFileA(file, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out;
    si.hStdError = out;
    si.hStdInput = nullptr;
    // Only the output file goes to lnshost and the plug-in it starts, never the test's own pipes.
    for (DWORD std : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
        SetHandleInformation(GetStdHandle(std), HANDLE_FLAG_INHERIT, 0);
    m_host.Start("\"" + testsupport::ModuleDir() + "lnshost.exe\" plugin Tandrel.LNSPluginAPI " + args, si, TRUE);
    CloseHandle(out);
}

HostRun::~HostRun()
{
    // A plug-in still running when the test ends is ended with it.
    if (m_plugin) {
        if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, m_plugin)) {
            if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT)
                TerminateProcess(h, 99);
            CloseHandle(h);
        }
    }
    m_host.End();
    // Comes last because the file was opened without delete sharing: it cannot be removed while a
    // process still holds the inherited handle.
    DeleteFileA(m_outputFile.c_str());
}

DWORD HostRun::WaitForPlugin(DWORD timeoutMs)
{
    // Looks at 0, 100, 200 ms and so on up to the limit itself: 30000 gives 301 looks, and 0 still
    // gives one.
    for (DWORD waited = 0; waited <= timeoutMs; waited += 100) {
        for (DWORD id : TandrelProcesses())
            if (std::find(m_before.begin(), m_before.end(), id) == m_before.end())
                return m_plugin = id;
        Sleep(100);
    }
    return 0;
}

int HostRun::Wait(DWORD timeoutMs)
{
    return m_host.WaitForEnd(timeoutMs) ? int(m_host.ExitCode()) : -1;
}

std::string HostRun::Output() const
{
    std::string text = testsupport::ReadFile(m_outputFile);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string DevicePath(const char* subsystem, const char* device)
{
    return std::string("\"LcaNetwork:Chain//LcaSystem:ChainSys//LcaSubsystem:") + subsystem + "//LcaAppDevice:" + device + "\"";
}

} // namespace tandreltest
