// Template 136 of the progress dialog.
#pragma once

#define IDD_PROGRESS 136
#define IDC_STATIC_ACTION 1014
#define IDC_PROGRESS 1015
