// Resource ids of the class-library tests.
#pragma once

#define IDD_TEST_DIALOG 100
#define IDC_TEST_BUTTON 101
#define IDC_TEST_SLIDER 102
#define IDC_TEST_LABEL 103
#define IDD_TEST_FORM 110
#define IDC_FORM_CHECK 111
#define IDR_TEST_FRAME 120
