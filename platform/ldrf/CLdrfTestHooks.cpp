/*
 * Lets environment variables replace a call's result or log it. Both variables are read afresh on
 * each use, so a change within the process takes effect at the next call. An unset variable leaves
 * results as they are.
 */
#include "CLdrfTestHooks.h"

#include <windows.h>

#include <cstdlib>
#include <sstream>

namespace {

std::string Environment(const char* pszName)
{
    char szValue[2048] = "";
    const DWORD dwLength = GetEnvironmentVariableA(pszName, szValue, sizeof szValue);
    // A value too long for the buffer returns the size needed and counts as unset.
    return dwLength > 0 && dwLength < sizeof szValue ? std::string(szValue, dwLength) : std::string();
}

} // namespace

int CLdrfTestHooks::InjectedResult(const char* pszCall, int nCallNumber)
{
    std::istringstream entries(Environment("LDRF_FAULTS"));
    std::string entry;
    while (std::getline(entries, entry, ';'))
    {
        const size_t nEquals = entry.find('=');
        if (nEquals == std::string::npos)
            continue;
        std::string name = entry.substr(0, nEquals);
        const size_t nHash = name.find('#');
        const int nWanted = nHash == std::string::npos ? 0 : std::atoi(name.c_str() + nHash + 1);
        name = name.substr(0, nHash);
        // The first matching entry wins. "X#2=6" gives 6 for call 2 of X and is passed over for
        // call 1; without "#n", nWanted is 0 and any call matches.
        if (name == pszCall && (nWanted == 0 || nCallNumber == 0 || nWanted == nCallNumber))
            return std::atoi(entry.c_str() + nEquals + 1);
    }
    return -1;
}

int CLdrfTestHooks::Trace(const std::string& call, int nResult)
{
    const std::string path = Environment("LDRF_TRACE");
    if (path.empty())
        return nResult;
    const std::string line = call + " = " + std::to_string(nResult) + "\r\n";
    // Append access puts each line at the file's end, and write sharing lets others trace to it
    // too.
    const HANDLE hFile = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE)
    {
        DWORD dwWritten = 0;
        WriteFile(hFile, line.data(), DWORD(line.size()), &dwWritten, nullptr);
        CloseHandle(hFile);
    }
    return nResult;
}
