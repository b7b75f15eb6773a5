// The process-wide objects of OmbrelPlugIn, constructed in this order and destroyed in reverse:
// the application, the log and the text table.
#include "CAppStrings.h"
#include "CLogFile.h"
#include "COmbrelPlugInApp.h"

COmbrelPlugInApp theApp;
CLogFile g_LogFile;
CAppStrings g_AppStrings;
