/*
 * Formats a message into the caller's object and writes it to the current log; without a log it
 * does nothing.
 */
#include "LogMessage.h"

#include "CLogFile.h"

void LogMessage(CLogMessage& message, const char* pszFormat, ...)
{
    CLogFile* pLog = g_pCurrentLogFile;
    if (!pLog)
        return;
    try {
        va_list args;
        va_start(args, pszFormat);
        message.m_strText.FormatV(pszFormat, args);
        va_end(args);
        pLog->Write(message.m_strText);
    } catch (...) {
    }
}
