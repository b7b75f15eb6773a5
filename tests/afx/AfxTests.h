// Resource ids of the class-library tests.
#pragma once

// Numbers the dialogs and their controls in groups: a dialog's controls follow its own id, as 131
// to 145 follow 130, and the tests look controls up by these numbers.
#define IDD_TEST_DIALOG 100
#define IDC_TEST_BUTTON 101
#define IDC_TEST_SLIDER 102
#define IDC_TEST_LABEL 103
#define IDD_TEST_FORM 110
#define IDC_FORM_CHECK 111
#define IDR_TEST_FRAME 120
#define IDD_MNEMONIC_DIALOG 130
#define IDC_MN_ADD 131
#define IDC_MN_REMOVE 132
#define IDC_MN_UP 133
#define IDC_MN_DOWN 134
#define IDC_MN_APPLY 135
#define IDC_MN_RESET 136
#define IDC_MN_RENAME 137
#define IDC_MN_KEEP 138
#define IDC_MN_KILL 139
#define IDC_MN_NAME_LABEL 140
#define IDC_MN_NAME 141
#define IDC_MN_NEW 142
#define IDC_MN_VALUE_LABEL 143
#define IDC_MN_VALUE 144
#define IDC_MN_LIST 145
