/*
 * Keeps one document per factory: the first request or CreateDefault makes it through the base
 * class, and later requests get the same pointer back.
 */
#include "CPlugInSingleOleTemplateServer.h"

#include "afx/CDocument.h"

#include "LogMessage.h"

CDocument* CPlugInSingleOleTemplateServer::CreateDocument()
{
    CCmdTarget* pTarget = COleTemplateServer::OnCreateObject();
    if (!pTarget)
        return nullptr;
    m_pDocument = static_cast<CDocument*>(pTarget);
    m_pDocument->SetModifiedFlag(FALSE);
    return m_pDocument;
}

CCmdTarget* CPlugInSingleOleTemplateServer::OnCreateObject()
{
    if (!m_pDocument)
        return CreateDocument();
    // The base class is bypassed here, so the new caller's reference has to be added by hand.
    m_pDocument->ExternalAddRef();
    return m_pDocument;
}

void CPlugInSingleOleTemplateServer::CreateDefault()
{
    if (m_pDocument || CreateDocument())
        return;
    CLogMessage log;
    LogMessage(log, "CPlugInSingleOleTemplateServer::CreateDefault - Could not create the document");
}
