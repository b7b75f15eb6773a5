#include "TestSupport.h"

#include <shellapi.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace testsupport {

std::string ModuleDir()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path);
    return dir.substr(0, dir.find_last_of("\\/") + 1);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> SplitCrLf(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t pos; (pos = bytes.find("\r\n", start)) != std::string::npos; start = pos + 2)
        lines.push_back(bytes.substr(start, pos - start));
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : m_name(name)
{
    SetEnvironmentVariableA(m_name.c_str(), value.c_str());
}

ScopedEnvironment::~ScopedEnvironment()
{
    SetEnvironmentVariableA(m_name.c_str(), nullptr);
}

TempDir::TempDir()
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    static int counter = 0;
    std::ostringstream name;
    name << temp << "ombrel-test-" << GetCurrentProcessId() << "-" << GetTickCount() << "-" << ++counter;
    m_path = name.str();
    CreateDirectoryA(m_path.c_str(), nullptr);
}

TempDir::~TempDir()
{
    // SHFileOperation wants a double-NUL-terminated list.
    std::string from = m_path + '\0';
    SHFILEOPSTRUCTA op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationA(&op);
}

} // namespace testsupport
