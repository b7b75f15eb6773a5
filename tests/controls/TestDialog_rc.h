// Resource ids of the test dialog that hosts the controls.
#pragma once

#define IDD_TEST_CONTROLS 900
#define IDC_LABEL_LEFT 901
#define IDC_LABEL_CENTER 902
#define IDC_LABEL_RIGHT 903
#define IDC_LABEL_LINK 904
#define IDC_FLAT_BUTTON 910
#define IDC_FLAT_CHECK 911
#define IDC_RADIO_1 912
#define IDC_RADIO_2 913
#define IDC_RADIO_3 914
#define IDC_AFTER_GROUP 915
#define IDC_SLIDER 920
#define IDC_SLIDER_VERT 921
#define IDB_LABEL_BACKGROUND 960
