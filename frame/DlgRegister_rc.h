// Resource ids of the plug-in registration dialog template.
#pragma once

#define IDD_REGISTER 168
#define IDC_REGISTER 1073
#define IDC_DEREGISTER 1074
