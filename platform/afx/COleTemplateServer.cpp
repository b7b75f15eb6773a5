/*
 * Fills in a factory after its construction: ConnectTemplate supplies the class id, names and
 * template, and has to run before Register, which passes m_clsid to COM. Until then OnCreateObject
 * yields null.
 */
#include "afx/COleTemplateServer.h"

#include "afx/CDocTemplate.h"
#include "afx/CDocument.h"

COleTemplateServer::COleTemplateServer() : COleObjectFactory(CLSID_NULL, nullptr, FALSE, nullptr) {}

void COleTemplateServer::ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance)
{
    m_clsid = clsid;
    m_pDocTemplate = pDocTemplate;
    m_bMultiInstance = bMultiInstance;
    pDocTemplate->GetDocString(m_strProgID, CDocTemplate::regFileTypeId);
    pDocTemplate->GetDocString(m_strTypeName, CDocTemplate::regFileTypeName);
}

CCmdTarget* COleTemplateServer::OnCreateObject()
{
    return m_pDocTemplate ? m_pDocTemplate->OpenDocumentFile(nullptr, FALSE) : nullptr;
}
