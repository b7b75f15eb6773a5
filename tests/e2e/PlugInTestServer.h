// Class ids, ProgIDs and resource ids of the plug-in test servers.
#pragma once

#define IDR_TESTSERVER 200

// With a main frame: {5C1E8A40-3B7D-4E52-9F0A-61D2B7C4E0F1}
#define TESTSERVER_CLSID { 0x5c1e8a40, 0x3b7d, 0x4e52, { 0x9f, 0x0a, 0x61, 0xd2, 0xb7, 0xc4, 0xe0, 0xf1 } }
#define TESTSERVER_PROGID "OmbrelTest.PlugIn"
// Without any window of its own: {5C1E8A40-3B7D-4E52-9F0A-61D2B7C4E0F2}
#define TESTSERVER_NOFRAME_CLSID { 0x5c1e8a40, 0x3b7d, 0x4e52, { 0x9f, 0x0a, 0x61, 0xd2, 0xb7, 0xc4, 0xe0, 0xf2 } }
#define TESTSERVER_NOFRAME_PROGID "OmbrelTest.PlugInNoFrame"
