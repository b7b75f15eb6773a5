// Program-wide resources of the chain tool: start-up and registration texts, the device files.
#pragma once

#define IDP_OLE_INIT_FAILED 104
#define IDS_REGISTER_FAILED 105
#define IDS_UNREGISTER_FAILED 111

// Device files carried as "BINARY" resources.
#define IDR_PELL7_ENU 137
#define IDR_PELL7_FPT 138
#define IDR_PELL7_TYP 139
#define IDR_PELL7_FMT 140
#define IDR_PELL7_XIF 141
#define IDR_PELL8_ENU 142
#define IDR_PELL8_FPT 143
#define IDR_PELL8_TYP 144
#define IDR_PELL8_FMT 145
#define IDR_PELL8_XIF 146
#define IDR_OMBREL1_XIF 147
#define IDR_OMBREL1_ENU 148
#define IDR_OMBREL1_FMT 149
#define IDR_OMBREL1_FPT 150
#define IDR_OMBREL1_TYP 151
