// What a server DLL supplies to the standard entry points of InprocServerExports.cpp: its one
// creatable class, that class's object, its registration keys and its type library.
#pragma once

#include "InprocServerRegistration.h"

#include <unknwn.h>

namespace comserver {

struct InprocServer
{
    const CLSID& clsid;
    IClassFactory& factory;
    InprocServerKeys keys;
    const GUID& typeLib;
};

// Defined by the DLL.
const InprocServer& ThisServer();

} // namespace comserver
