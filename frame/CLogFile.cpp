/*
 * Appends lines to a text file that is open only during a write. Start names the file, makes this
 * object the current log and switches writing on; before that, Write drops its text. Banners and
 * plain lines all end in Write(const char*), which does the locking, opening and closing. If the
 * file can't be opened, the line is lost without a report, so logging does not hold up the
 * program.
 */
#include "CLogFile.h"

#include "CVersionInfo.h"

#include <ctime>

CLogFile* g_pCurrentLogFile = nullptr;

// The current-log pointer is cleared first, so that LogMessage no longer finds an object that is
// going away. The closing banner still gets through because it calls Write directly.
CLogFile::~CLogFile()
{
    if (g_pCurrentLogFile == this)
        g_pCurrentLogFile = nullptr;
    if (!m_strFileName.IsEmpty())
        WriteBanner("Log Stopped");
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void CLogFile::Start(const char* pszFileName)
{
    // The name and m_bEnabled have to be set before the banner, since Write returns at once
    // without them.
    m_strFileName = pszFileName;
    g_pCurrentLogFile = this;
    m_bEnabled = TRUE;
    m_bTimeStamp = TRUE;
    WriteBanner("Log Started");
    // The version line is optional: an exception while it is being made leaves the log running
    // without it.
    try {
        CVersionInfo version;
        version.LoadModule(nullptr);
        CString strVersion, strLine;
        version.GetProductVersionString(strVersion);
        strLine.Format("Version information: %s", strVersion.GetString());
        Write(strLine);
    } catch (...) {
    }
}

void CLogFile::FormatTime()
{
    char buffer[64] = "";
    std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now))
        std::strftime(buffer, sizeof buffer, "%Y/%m/%d %H:%M:%S", local);
    m_strTime = buffer;
}

void CLogFile::Write(const char* pszText)
{
    // Guards m_file and m_strLine, which all writers share.
    CSingleLock lock(m_csLock);
    if (!m_bEnabled || m_strFileName.IsEmpty())
        return;
    try {
        // Text mode: "\n" reaches the file as CR LF.
        m_file = std::fopen(m_strFileName, "a");
        if (!m_file)
            return;
        std::fseek(m_file, 0, SEEK_END);
        if (m_bTimeStamp) {
            FormatTime();
            m_strLine.Format("[%s]\t", m_strTime.GetString());
        } else {
            m_strLine.Empty();
        }
        m_strLine += pszText;
        m_strLine += "\n";
        std::fputs(m_strLine, m_file);
        // Closing after each line hands it to the system at once, so lines already written survive
        // a later crash of the program.
        std::fclose(m_file);
        m_file = nullptr;
    } catch (...) {
        // Still set only if the exception came between opening and closing.
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
    }
}

void CLogFile::Write(const CString& strText)
{
    Write(strText.GetString());
}

void CLogFile::Clear()
{
    CSingleLock lock(m_csLock);
    if (m_strFileName.IsEmpty())
        return;
    // Mode "w" cuts the file to zero length; the name and the settings stay, so the next Write
    // starts it afresh.
    if (FILE* file = std::fopen(m_strFileName, "w"))
        std::fclose(file);
}

void CLogFile::WriteBanner(const char* pszTitle)
{
    FormatTime();
    // The first rule already shows the time, so stamps are switched off for the three lines and
    // the earlier setting is put back afterwards.
    const BOOL bTimeStamp = m_bTimeStamp;
    m_bTimeStamp = FALSE;
    CString strLine;
    // The time format gives 19 characters, which together with the dashes make 74, the length of
    // the closing rule.
    strLine.Format("--------------------------%.32s-----------------------------", m_strTime.GetString());
    Write(strLine);
    Write(pszTitle);
    Write(CString('-', 74));
    m_bTimeStamp = bTimeStamp;
}

void CLogFile::WriteBanner(const CString& strTitle)
{
    WriteBanner(strTitle.GetString());
}
