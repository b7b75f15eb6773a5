// Resource ids of the about box (template 100).
#pragma once

#define IDD_ABOUTBOX 100

#define IDC_ABOUT_VERSION 1070
#define IDC_ABOUT_WEB_LINK 1071
