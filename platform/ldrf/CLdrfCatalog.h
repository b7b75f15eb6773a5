// CLdrfCatalog: one catalogue folder and the folder list of its catalogue file (format: Ldrf.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

class CLdrfCatalog
{
public:
    using Folders = std::vector<std::string>;

    explicit CLdrfCatalog(const std::string& catalogFolder);

    // Each gives an LdrfResult.
    int Open() const;
    int AddDir(const char* pszFolder) const;
    int RemoveDir(const char* pszFolder) const;
    int Refresh() const;

    // A full path with "\" separators and a trailing "\".
    static std::string NormalizeFolder(const char* pszFolder);

private:
    static bool SameFolder(const std::string& a, const std::string& b);
    // Under the catalogue's lock: reads the list, lets the change edit it and writes it when it gives 0.
    int Update(const std::function<int(Folders&)>& change) const;
    int Load(Folders& folders) const;
    int Save(const Folders& folders) const;
    std::string FilePath(const char* pszName) const;

    std::string m_catalogFolder;
};
