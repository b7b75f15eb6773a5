// CPlugInSingleOleTemplateServer: the class factory that creates the program's one document and
// hands that same document to every later request.
#pragma once

#include "afx/COleTemplateServer.h"

class CDocument;

class CPlugInSingleOleTemplateServer : public COleTemplateServer
{
public:
    CCmdTarget* OnCreateObject() override;
    void CreateDefault();

    CDocument* m_pDocument = nullptr;

private:
    CDocument* CreateDocument();
};
