// The chart DLL's module handle, its lock count and the type information of its interfaces.
#pragma once

#include <windows.h>
#include <oaidl.h>

namespace chart {

HMODULE ChartModule();
void SetChartModule(HMODULE module);
void LockModule();
void UnlockModule();
long ModuleLocks();
// Type information of one interface from the type library embedded in the DLL (cached; not AddRef'd).
ITypeInfo* ChartTypeInfo(REFIID iid);

} // namespace chart
