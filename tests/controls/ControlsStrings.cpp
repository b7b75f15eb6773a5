// The text table of the control tests (the GUI helpers load it).
#include "CAppStrings.h"

CAppStrings g_AppStrings;
