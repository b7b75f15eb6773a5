// CLogFile: the program's time-stamped text log, one line per write.
#pragma once

#include "afx/CCriticalSection.h"
#include "afx/CString.h"

#include <cstdio>

class CLogFile
{
public:
    CLogFile() = default;
    virtual ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    void Start(const char* pszFileName);

    virtual void Write(const char* pszText);
    virtual void Write(const CString& strText);
    virtual void Clear();
    virtual void WriteBanner(const char* pszTitle);
    virtual void WriteBanner(const CString& strTitle);

private:
    void FormatTime();

    CString m_strFileName;
    CString m_strTime;
    CString m_strLine;
    BOOL m_bEnabled = FALSE;
    BOOL m_bTimeStamp = FALSE;
    CCriticalSection m_csLock;
    FILE* m_file = nullptr;
};

// The log that LogMessage writes to: NULL until Start and again from the start of destruction.
extern CLogFile* g_pCurrentLogFile;
