// CPluginFactory: the class factory of the chain tool's automation object, and the tool's
// registration in the registry (COM class, plug-in key).
#pragma once

#include "afx/COleObjectFactory.h"

class CPluginFactory : public COleObjectFactory
{
public:
    CPluginFactory();

    BOOL UpdateRegistry(BOOL bRegister);
    // The class id in its registry form ("{...}", 38 characters); false when it cannot be made.
    bool GetClassIDString(CString& strClassId);
    // Every factory's registry entries written (TRUE) or removed (FALSE).
    static BOOL UpdateRegistryAll(BOOL bRegister);
};

// The automation class of the chain tool.
extern const CLSID CLSID_TandrelPlugin;
