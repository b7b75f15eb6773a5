// COleTemplateServer: the class factory whose objects are documents of a document template.
#pragma once

#include "afx/COleObjectFactory.h"

class CDocTemplate;

class COleTemplateServer : public COleObjectFactory
{
public:
    COleTemplateServer();

    // Serves the template's documents under the class id; the ProgID and the type name
    // come from the template's registry strings.
    void ConnectTemplate(REFCLSID clsid, CDocTemplate* pDocTemplate, BOOL bMultiInstance);
    // The new document, created invisibly through the template.
    CCmdTarget* OnCreateObject() override;

protected:
    CDocTemplate* m_pDocTemplate = nullptr;
};
