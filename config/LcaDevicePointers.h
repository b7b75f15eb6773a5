// Reference-counted pointers of the LNS objects inside an app device (the rest come with the
// plug-in document base).
#pragma once

#include "LcaPointers.h"

_COM_SMARTPTR_TYPEDEF(LcaInterface, __uuidof(LcaInterface));
_COM_SMARTPTR_TYPEDEF(LcaFunctionalBlocks, __uuidof(LcaFunctionalBlocks));
_COM_SMARTPTR_TYPEDEF(LcaFunctionalBlock, __uuidof(LcaFunctionalBlock));
_COM_SMARTPTR_TYPEDEF(LcaConfigProperties, __uuidof(LcaConfigProperties));
_COM_SMARTPTR_TYPEDEF(LcaConfigProperty, __uuidof(LcaConfigProperty));
