/*
 * Fills a map from the lines of a text file and answers lookups from it. Load passes each line to
 * ParseLine, which skips blank lines and those starting with '#'.
 */
#include "CStringTable.h"

#include "CStringTokenizer.h"
#include "LogMessage.h"

#include <fstream>
#include <string>

BOOL CStringTable::Load(const char* pszPath)
{
    // Cleared before the file is opened, so a failed load leaves an empty table.
    m_map.clear();
    CLogMessage msg;
    LogMessage(msg, "Trying to load string file: %s", pszPath);
    std::ifstream file(pszPath);
    if (!file) {
        LogMessage(msg, "Failed to load string file");
        return FALSE;
    }
    std::string line;
    while (std::getline(file, line))
        ParseLine(line.c_str());
    return TRUE;
}

void CStringTable::ParseLine(const char* pszLine)
{
    CString strLine(pszLine);
    strLine.TrimLeft();
    if (strLine.IsEmpty() || strLine[0] == '#')
        return;

    CStringTokenizer tokenizer(strLine, "=");
    CString strKey;
    if (!tokenizer.Next(strKey))
        return;
    CString strValue = tokenizer.Tail();
    strKey.TrimRight();
    strValue.Trim();
    // emplace keeps an existing entry, so the first of two lines with the same key wins.
    m_map.emplace(strKey, strValue);
}

BOOL CStringTable::Lookup(const char* pszKey, const char* pszDefault, CString& strValue) const
{
    auto it = m_map.find(CString(pszKey));
    if (it == m_map.end()) {
        strValue = pszDefault;
        return FALSE;
    }
    strValue = it->second;
    return TRUE;
}
