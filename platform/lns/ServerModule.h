// The object server DLL's module handle, its lock count and the type information of its interfaces.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace lnscom {

HMODULE ServerModule();
void SetServerModule(HMODULE module);
void LockServer();
void UnlockServer();
long ServerLocks();
// Type information of one interface from the type library embedded in the DLL (cached; not AddRef'd).
ITypeInfo* TypeInfoOf(REFIID iid);

} // namespace lnscom
