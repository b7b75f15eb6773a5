// Template 100 of the about box.
#pragma once

#include "TandrelIcons_rc.h"

#define IDD_ABOUTBOX 100
