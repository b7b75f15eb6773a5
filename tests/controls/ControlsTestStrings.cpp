// The program's text table, defined by the program itself; the GUI helpers load it.
#include "CAppStrings.h"

CAppStrings g_AppStrings;
